// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quarn2D {

// The per-user data directory ($HOME/.local/share/<application>) and its
// font, temporary font and backup sub-directories, created on first use.
class StandardLocations
{
public:
    StandardLocations() = delete;

    // Set before the first path is asked for; paths are not recomputed.
    static void setApplicationName(std::string name);
    static void setOrganisationName(std::string name);

    static void init();
    static std::string dataPath();
    static std::string userFontPath();
    static std::string tempFontPath();
    static std::string quarnFontPath();
    static std::string backupPath();

private:
    static std::string mApplicationName;
    static std::string mOrganisationName;
    static std::string mDataPath;
    static std::string mUserFontPath;
    static std::string mTempFontPath;
    static std::string mBackupPath;
    static std::string mQuarnFontPath;
    static bool mInitDone;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Font.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quarn2D {

// The process-wide font store: TrueType files found below the registered
// directories, filed by family name and style code.
class FontContainer
{
public:
    struct FontFamily
    {
        std::map<int, Font> styles;
    };

    struct FontFile
    {
        std::string family;
        std::string file;
        int style = 0;
    };

    static FontContainer& instance();

    FontContainer(const FontContainer&) = delete;
    FontContainer& operator=(const FontContainer&) = delete;

    // Registers a directory (as written, no scan).
    void addPath(std::string dir);
    void scanFonts();
    // Registers the ".ttf" and ".TTF" files below dir; the first file of a
    // family and style wins.
    void scanFonts(const std::string& dir);

    // The font of that family and style (-1: the family's lowest style); the
    // product font (DejaVu Sans, regular) for a family or style not held, the
    // empty font when that is missing too.
    Font& font(const std::string& family, int style);
    FontRender& renderer(const std::string& family, int style, unsigned size);
    bool monoSpaced(const std::string& family) const;
    // The OR of the family's style codes; 0 for a family not held.
    int styles(const std::string& family) const;
    std::vector<std::string> families() const;
    std::vector<FontFile> files() const;
    // Forgets every font read so far; the registered directories stay, so
    // scanFonts() reads them again.
    void clear();

private:
    FontContainer() = default;
    Font* find(const std::string& family, int style);

    std::set<std::string> mPaths;
    Font mDefaultFont;
    std::map<std::string, FontFamily> mFamilies;
    std::map<std::string, FontFile> mFiles;
    // Files already read, with what stat said of them then: views install
    // their fonts and rescan at every load, and an unchanged file reads the
    // same again.
    struct FileStamp
    {
        unsigned long long device, inode;
        long long size, seconds, nanoseconds;
        bool operator==(const FileStamp& other) const;
    };
    std::map<std::string, FileStamp> mScanned;
    // The last answer of font(): the texts of a frame ask for the same font
    // again and again. Forgotten whenever fonts are read or dropped.
    std::string mLastFamily;
    int mLastStyle = 0;
    Font* mLastFont = nullptr;
};

} // namespace Quarn2D

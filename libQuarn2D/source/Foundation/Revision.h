// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quarn2D {

// The library's name, version and release date.
class Revision
{
public:
    Revision() = delete;

    static void init();
    static std::string getName();
    // "Quarn2D 4.0.17"
    static std::string getRevisionString();
    // "4.0.17"
    static std::string getRevisionNumber();
    // " 9.4.2026": the leading blank is part of the value stored in files.
    static std::string revisionDate();
    // Build date and time, "Apr 10 2026 18:53:51".
    static std::string compileTime();
    static void printHeader();

    static const char* const PRG;
    static int MAJOR;
    static int MINOR;
    static int RELEASE;
    static int DAY;
    static int MONTH;
    static int YEAR;
};

} // namespace Quarn2D

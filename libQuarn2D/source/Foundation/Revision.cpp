// SPDX-License-Identifier: GPL-3.0-or-later
#include "Revision.h"

#include <cstdio>

namespace Quarn2D {

const char* const Revision::PRG = "Quarn2D";
// These fields stay 0 until init runs, so code that reads MAJOR or DATE fields directly before any
// getter has been called sees 0; each getter except printHeader calls init first.
int Revision::MAJOR = 0;
int Revision::MINOR = 0;
int Revision::RELEASE = 0;
int Revision::DAY = 0;
int Revision::MONTH = 0;
int Revision::YEAR = 0;

void Revision::init()
{
    // Assigns the same constants on every call, so calling init repeatedly from the getters
    // changes nothing after the first time.
    MAJOR = 4;
    MINOR = 0;
    RELEASE = 17;
    DAY = 9;
    MONTH = 4;
    YEAR = 2026;
}

std::string Revision::getName()
{
    init();
    return PRG;
}

std::string Revision::getRevisionString()
{
    // Both callees run init, giving the name, one blank and the dotted number.
    return getName() + " " + getRevisionNumber();
}

std::string Revision::getRevisionNumber()
{
    init();
    return std::to_string(MAJOR) + "." + std::to_string(MINOR) + "." + std::to_string(RELEASE);
}

std::string Revision::revisionDate()
{
    init();
    // Each field is printed as a plain integer with no zero padding, so a one-digit day or month
    // stays one digit.
    return " " + std::to_string(DAY) + "." + std::to_string(MONTH) + "." + std::to_string(YEAR);
}

std::string Revision::compileTime()
{
    init();
    // The preprocessor fixes __DATE__ and __TIME__ when this file is compiled, so init has no
    // bearing on the result.
    return std::string(__DATE__) + " " + __TIME__;
}

void Revision::printHeader()
{
    // The 49-dash rule frames the banner above and below.
    const std::string rule(49, '-');
    std::printf("%s\n\n", rule.c_str());
    std::printf("       ____                        ___  ____\n"
                "      / __ \\__  ______ __________ |__ \\/ __ \\\n"
                "     / / / / / / / __ `/ ___/ __ \\__/ / / / /\n"
                "    / /_/ / /_/ / /_/ / /  / / / / __/ /_/ /\n"
                "    \\___\\_\\__,_/\\__,_/_/  /_/ /_/____/_____/\n\n"
                "          Animated displays for live data\n\n");
    std::printf("                Version  : %s\n", getRevisionString().c_str());
    std::printf("                Compiled : %s\n", compileTime().c_str());
    std::printf("%s\n", rule.c_str());
}

} // namespace Quarn2D

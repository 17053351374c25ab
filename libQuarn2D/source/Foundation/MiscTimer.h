// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quarn2D {
namespace Misc {

// Wall clock and a scoped stopwatch that prints its elapsed milliseconds.
class Timer
{
public:
    explicit Timer(const std::string& name);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Seconds since the epoch, microsecond resolution.
    static double getTime();

private:
    double mStart;
    double mStop = 0;
    std::string mName;
};

} // namespace Misc
} // namespace Quarn2D

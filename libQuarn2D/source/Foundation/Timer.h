// SPDX-License-Identifier: GPL-3.0-or-later
// Debugging stopwatch in the global namespace; prints milliseconds and
// microseconds when it goes out of scope.
#pragma once

#include <string>

class Timer
{
public:
    explicit Timer(const std::string& name);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    double mStart;
    double mStop = 0;
    std::string mName;
};

// Seconds since the epoch from the system clock, microsecond resolution.
double getTime();

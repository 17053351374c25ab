// SPDX-License-Identifier: GPL-3.0-or-later
#include "Timer.h"

#include <chrono>
#include <iostream>

double getTime()
{
    const long long ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The nanosecond count is split into whole seconds and microseconds, so sub-microsecond digits
    // are dropped: 1500001999 ns gives 1 s and 500001 us, returned as 1.500001.
    const long long seconds = ns / 1000000000LL;
    const long long micros = (ns % 1000000000LL) / 1000LL;
    return static_cast<double>(seconds) + static_cast<double>(micros) * 1e-6;
}

Timer::Timer(const std::string& name) : mStart(getTime()), mName(name) {}

Timer::~Timer()
{
    mStop = getTime();
    // Seconds times 1000 gives milliseconds, and a further factor of 1000 gives microseconds.
    const double ms = (mStop - mStart) * 1000.0;
    std::cout << mName << " : " << ms << " ms " << ms * 1000.0 << " us\n";
}

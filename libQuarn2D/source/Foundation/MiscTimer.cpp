// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiscTimer.h"

#include <iostream>
#include <sys/time.h>

namespace Quarn2D {
namespace Misc {

// The start time is taken at construction, so the printed time covers the object's whole scope.
Timer::Timer(const std::string& name) : mStart(getTime()), mName(name) {}

Timer::~Timer()
{
    mStop = getTime();
    // Converts seconds to milliseconds, so 0.0025 s prints as 2.5 ms.
    std::cout << mName << " : " << (mStop - mStart) * 1000.0 << " ms\n";
}

double Timer::getTime()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

} // namespace Misc
} // namespace Quarn2D

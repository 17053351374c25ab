// SPDX-License-Identifier: GPL-3.0-or-later
// Loads one view file and exits: the first load in a process of its own,
// with nothing loaded or set up before it. Prints the milliseconds the load
// took, the processor milliseconds of the whole process and its peak
// resident size in kilobytes, as the last line of the output (the loader
// prints lines of its own).
#include "View/View.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ViewLoadOnce <file.q2d>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Quarn2D::View view;
    if (!view.loadView(argv[1]))
        return 1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::printf("%.3f %.3f %ld\n", ms, cpuMs, usage.ru_maxrss);
    return 0;
}

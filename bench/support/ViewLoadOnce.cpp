// SPDX-License-Identifier: GPL-3.0-or-later
// Loads one view file and exits: the first load in a process of its own,
// with nothing loaded or set up before it. Prints the milliseconds the load
// took and the process's peak resident size in kilobytes.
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
    std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
    return 0;
}

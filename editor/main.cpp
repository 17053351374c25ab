// SPDX-License-Identifier: GPL-3.0-or-later
// The editor program.
#include "App/Quarn.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // Diagnostics go to standard output; redirected it would hold them back
    // until exit, and lose them in a crash.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Quarn2D::Quarn quarn;
    quarn.init(argc, argv);
    quarn.execute();
    return 0;
}

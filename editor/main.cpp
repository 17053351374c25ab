// SPDX-License-Identifier: GPL-3.0-or-later
// The editor program.
#include "App/Quarn.h"

int main(int argc, char* argv[])
{
    Quarn2D::Quarn quarn;
    quarn.init(argc, argv);
    quarn.execute();
    return 0;
}

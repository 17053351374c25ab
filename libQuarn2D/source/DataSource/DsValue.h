// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quarn2D {

// One value of a data-source variable or setting, as text and as number.
// Writers decide which of the two they set.
struct DsValue
{
    std::string text = "0";
    double number = 0.0;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quarn2D {

// The mapping of the driving variable, common to all action types.
struct ActionParameter
{
    // "Source.variable" or the bare variable name; "None" binds nothing.
    std::string variable = "None";
    double input1 = 0.0;
    double input2 = 1.0;
    double output1 = 0.0;
    double output2 = 1.0;
    // Clamp the mapped value to the output range.
    bool limit = false;
};

} // namespace Quarn2D

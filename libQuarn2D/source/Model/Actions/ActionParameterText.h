// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Model/TextFormat.h"

#include <string>

namespace Quarn2D {

struct ActionParameterText
{
    // A printf format with one conversion for the value.
    std::string text = "%f";
    // Recomputed from text at every run start.
    TextFormat textFormat = TextFormatNone;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

// Attributes handed to Object::draw. Drawing is the renderer's and nothing
// calls draw, so the record carries nothing yet.
struct TAttributes
{
};

} // namespace Quarn2D

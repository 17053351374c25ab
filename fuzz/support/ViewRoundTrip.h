// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quarn2D {
class View;
}

namespace QuarnFuzz {

// Saves the view to path as a backup and loads that file into a new view.
// A view that does not save, or whose file does not load back with as many
// objects and data sources, is a fault: one line on standard error naming
// the target, then abort, so that the fuzzer keeps the input.
void expectSavesAndLoadsBack(const char* target, Quarn2D::View& view, const std::string& path);

} // namespace QuarnFuzz

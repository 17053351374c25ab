// SPDX-License-Identifier: GPL-3.0-or-later
// A thin layer over the dynamic loader.
#pragma once

#include <string>

namespace Quarn2D {
namespace Misc {

// Global symbols, lazy binding; null (and the loader's message) on failure.
void* dllOpen(const std::string& path);
const void* dllGetSymbol(void* handle, const std::string& name);
int dllClose(void* handle);

} // namespace Misc
} // namespace Quarn2D

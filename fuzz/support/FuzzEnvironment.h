// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace QuarnFuzz {

// Points HOME and the XDG folders at a fresh folder under $TMPDIR (or /tmp),
// removed again at exit, so that nothing an input makes the library write
// (user fonts, backups, settings) reaches the real account or outlives the
// run. Call it once from LLVMFuzzerInitialize, before the library is used.
void isolateProcess();

// The throw-away HOME, empty before isolateProcess.
const std::string& scratchHome();

} // namespace QuarnFuzz

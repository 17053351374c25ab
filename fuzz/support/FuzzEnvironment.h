// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace QuarnFuzz {

// Points HOME and the XDG folders at a fresh folder under $TMPDIR (or /tmp),
// removed again at exit, so that nothing an input makes the library write
// (user fonts, backups, settings) reaches the real account or outlives the
// run. Call it once from LLVMFuzzerInitialize, before the library is used.
void isolateProcess();

// The throw-away HOME, empty before isolateProcess.
const std::string& scratchHome();

// Writes the input to <scratch HOME>/<name>, replacing the previous one,
// for readers that only open paths; stops the run when it cannot.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

// Removes what lies inside the folder, keeping the folder itself.
void emptyFolder(const std::string& folder);

} // namespace QuarnFuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace QuarnFuzz {

// A fault a harness found: one line where it is seen (the sanitizers'
// report channel under libFuzzer, else standard error), then abort, so that
// the fuzzer keeps the input.
[[noreturn]] void fail(const char* line);

} // namespace QuarnFuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzFailure.h"

#include <cstdio>
#include <cstdlib>

// The sanitizers' own report channel: libFuzzer points it at the output it
// keeps when it closes the target's standard error (-close_fd_mask).
extern "C" void __sanitizer_report_error_summary(const char* summary) __attribute__((weak));

namespace QuarnFuzz {

void fail(const char* line)
{
    if (&__sanitizer_report_error_summary) {
        __sanitizer_report_error_summary(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
    std::abort();
}

} // namespace QuarnFuzz

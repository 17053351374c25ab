// SPDX-License-Identifier: GPL-3.0-or-later
#include "Message.h"

#include <cstdarg>
#include <cstdio>

namespace Quarn2D {

namespace {

void vlog(const char* format, va_list args)
{
    char buffer[1024];
    // vsnprintf cuts the text at 1023 characters plus the terminator. No newline is added, so the
    // format must carry its own.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::fputs(buffer, stdout);
}

} // namespace

void logMsg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

// Gives the same output as the form without a type.
void logMsg(Message::EMsgType, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

} // namespace Quarn2D

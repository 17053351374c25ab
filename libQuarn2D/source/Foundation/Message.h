// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

class Message
{
public:
    enum EMsgType { EInfo, EWarning, EError };
};

// printf-style line to standard output, cut at 1024 bytes; the type is ignored.
void logMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logMsg(Message::EMsgType type, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace Quarn2D

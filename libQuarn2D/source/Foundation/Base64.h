// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

// Base64 with the standard alphabet and "=" padding.
class Base64
{
public:
    // Four characters per three bytes, a line feed after every `groups`
    // full groups (0: none); returns the number of characters written.
    static int encode(const unsigned char* data, char* out, int length, int groups);
    // Skips characters outside the alphabet, ends at a padded group; the
    // number of bytes written, or -1 when the input ends inside a group.
    static int decode(const char* data, unsigned char* out, int length);
    // 4 * ceil(n / 3), line feeds not counted.
    static int getSize(int n);
    // Removes in place everything that is neither alphabet nor "=".
    static int strip(char* buffer, int length);
};

} // namespace Quarn2D

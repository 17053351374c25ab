// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DsProperty.h"

#include <cstdint>

namespace Quarn2D {

class DataSource;
class DsVariable;

// Reads variables from fixed offsets of an untrusted block of bytes (a
// datagram, a shared-memory segment): ten number types and a text, in
// either byte order. Every field is checked against the block's size.
class DsFieldDecoder
{
public:
    enum EParameter { ParamOffset = 0, ParamType = 1, ParamStringSize = 2 };
    enum EFieldType { Float = 0, Double, Char, UChar, Short, UShort, Int, UInt, Long, ULong, String };

    // Adds the variables' "Offset", "Type" and "Size(String)" descriptions.
    static void addParameterProperties(DataSource& source);
    // The "Endian" choice: "Little Endian" 0, "Big Endian" 1.
    static DsProperty endianProperty(int id);

    // Reverses the first n bytes when 1 <= n <= 8.
    static void swap(char* bytes, unsigned n);

    // A setting number rounded half away from zero, when it is finite and
    // the result lies in lo..hi; false (and out untouched) otherwise.
    static bool settingInteger(double number, int64_t lo, int64_t hi, int64_t& out);

    // Sets the variable from its field of the size bytes at block. A field
    // that does not lie wholly inside, an unknown type or a text size below 1
    // leaves the variable as it was.
    static void decode(DsVariable& variable, const char* block, int64_t size, bool swapBytes);
};

} // namespace Quarn2D

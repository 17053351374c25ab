// SPDX-License-Identifier: GPL-3.0-or-later
#include "DsFieldDecoder.h"

#include "DataSource.h"
#include "DsVariable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Quarn2D {

namespace {

// Byte widths of the number types, indexed by type.
constexpr int FieldWidth[] = {4, 8, 1, 1, 2, 2, 4, 4, 8, 8};

// memcpy into a T of its own avoids unaligned reads; the bytes are in host order once the caller
// has swapped them.
template <class T>
double readField(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<double>(value);
}

} // namespace

void DsFieldDecoder::addParameterProperties(DataSource& source)
{
    DsProperty p;
    p.setId(ParamOffset);
    p.setName("Offset");
    p.setType(DsTextLine);
    source.addParameterProperty(p);

    p.clear();
    p.setId(ParamType);
    p.setName("Type");
    p.setType(DsComboBox);
    // The names are indexed by the EFieldType value, so their order must follow the enumeration;
    // the combo values 0..10 are those numbers.
    const char* const names[] = {"Float", "Double", "Char", "UChar", "Short", "UShort",
                                 "Int",   "UInt",   "Long", "ULong", "String"};
    for (int value = Float; value <= String; ++value)
        p.addComboEntry(names[value], value, nullptr);
    source.addParameterProperty(p);

    p.clear();
    p.setId(ParamStringSize);
    p.setName("Size(String)");
    p.setType(DsTextLine);
    source.addParameterProperty(p);
}

DsProperty DsFieldDecoder::endianProperty(int id)
{
    DsProperty p;
    p.setId(id);
    p.setName("Endian");
    p.setType(DsComboBox);
    p.addComboEntry("Little Endian", 0, nullptr);
    p.addComboEntry("Big Endian", 1, nullptr);
    return p;
}

void DsFieldDecoder::swap(char* bytes, unsigned n)
{
    // Any n outside 1..8 leaves the bytes unchanged.
    if (n < 1 || n > 8)
        return;
    std::reverse(bytes, bytes + n);
}

bool DsFieldDecoder::settingInteger(double number, int64_t lo, int64_t hi, int64_t& out)
{
    // Compared as doubles before the conversion: NaN, infinities and 1e30
    // have no integer value.
    const double rounded = std::round(number);
    if (!std::isfinite(rounded) || rounded < static_cast<double>(lo) || rounded > static_cast<double>(hi))
        return false;
    out = static_cast<int64_t>(rounded);
    return true;
}

void DsFieldDecoder::decode(DsVariable& variable, const char* block, int64_t size, bool swapBytes)
{
    int64_t offset = 0;
    int64_t kind = 0;
    // A variable without these properties gets them inserted as 0, which means offset 0 and type
    // Float.
    if (!settingInteger(variable.dsProperty(ParamOffset).number, 0, INT_MAX, offset) ||
        !settingInteger(variable.dsProperty(ParamType).number, Float, String, kind))
        return;

    // All in 64 bits: an offset near INT_MAX plus a width must not wrap.
    if (kind == String) {
        int64_t length = 0;
        // With size 16, length 8: offset 8 is taken (bytes 8..15) and offset 10 is rejected since
        // 10 > 16 - 8.
        if (!settingInteger(variable.dsProperty(ParamStringSize).number, 1, INT_MAX, length) ||
            offset > size - length)
            return;
        // The field's last byte stands for the terminator: at most length - 1 characters.
        const char* field = block + offset;
        // strnlen stops at the first zero byte or after length - 1 bytes, so a length of 1 always
        // gives empty text.
        variable.value().text.assign(field, strnlen(field, static_cast<size_t>(length - 1)));
        return;
    }

    const int width = FieldWidth[kind];
    // With size 16, a Short (width 2) at offset 14 is read and at offset 15 is rejected.
    if (offset > size - width)
        return;
    // Copied out first: the block may change under us, and it need not be aligned.
    char bytes[8];
    std::memcpy(bytes, block + offset, static_cast<size_t>(width));
    // A one-byte field has no order to reverse, so only wider fields are swapped.
    if (swapBytes && width > 1)
        swap(bytes, static_cast<unsigned>(width));

    double value = 0.0;
    switch (kind) {
    case Float: value = readField<float>(bytes); break;
    case Double: value = readField<double>(bytes); break;
    case Char: value = readField<int8_t>(bytes); break;
    case UChar: value = readField<uint8_t>(bytes); break;
    case Short: value = readField<int16_t>(bytes); break;
    case UShort: value = readField<uint16_t>(bytes); break;
    case Int: value = readField<int32_t>(bytes); break;
    case UInt: value = readField<uint32_t>(bytes); break;
    case Long: value = readField<int64_t>(bytes); break;
    case ULong: value = readField<uint64_t>(bytes); break;
    }
    variable.value().number = value;
    // The text is refreshed together with the number, so readers of either see the same value.
    variable.value().text = DataSource::numberText(value);
}

} // namespace Quarn2D

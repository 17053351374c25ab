// SPDX-License-Identifier: GPL-3.0-or-later
// The field decoder of the UDP and shared-memory sources, on blocks of bytes
// built here: every field kind, both byte orders, texts, and the fields whose
// place or settings do not fit.
#include "DataSource/DataSource.h"
#include "DataSource/DsFieldDecoder.h"
#include "DataSource/DsVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

using Field = DsFieldDecoder;

// Pairs a number with its numberText form, as decoded values carry it.
DsValue number(double n)
{
    return DsValue{DataSource::numberText(n), n};
}

// A value no decode produces, so that an unchanged variable shows.
const DsValue Untouched{"untouched", -12345.0};

// Builds a variable carrying offset, type and string size, whose value starts as Untouched.
DsVariable field(double offset, double type, double stringSize = 0)
{
    DsVariable variable;
    variable.setDsProperty(Field::ParamOffset, number(offset));
    variable.setDsProperty(Field::ParamType, number(type));
    variable.setDsProperty(Field::ParamStringSize, number(stringSize));
    variable.value() = Untouched;
    return variable;
}

// Decodes into a copy, so the same config can serve many blocks. The block length is passed as
// int64_t.
DsValue decoded(const DsVariable& config, const std::string& block, bool swapBytes = false)
{
    DsVariable variable = config;
    Field::decode(variable, block.data(), static_cast<int64_t>(block.size()), swapBytes);
    return variable.value();
}

} // namespace

TEST(DsFieldDecoderTest, EveryNumberKindInBothByteOrders)
{
    // Each value in little-endian bytes, placed at the odd offset 3.
    const struct
    {
        const char* name;
        int kind;
        std::string little;
        double value;
    } cases[] = {
        {"Float", Field::Float, std::string("\x00\x00\xc0\x3f", 4), 1.5},
        {"Double", Field::Double, std::string("\x00\x00\x00\x00\x00\x00\x04\xc0", 8), -2.5},
        {"Char", Field::Char, "\xfe", -2},
        {"UChar", Field::UChar, "\xfe", 254},
        {"Short", Field::Short, "\xfe\xff", -2},
        {"UShort", Field::UShort, "\xfe\xff", 65534},
        {"Int", Field::Int, std::string("\x00\x01\x00\x00", 4), 256},
        {"Int -2", Field::Int, "\xfe\xff\xff\xff", -2},
        {"UInt", Field::UInt, "\xfe\xff\xff\xff", 4294967294.0},
        {"Long", Field::Long, "\xfe\xff\xff\xff\xff\xff\xff\xff", -2},
        {"Long minimum", Field::Long, std::string("\x00\x00\x00\x00\x00\x00\x00\x80", 8), -9223372036854775808.0},
        {"ULong", Field::ULong, std::string("\x00\x00\x00\x00\x00\x00\x00\x80", 8), 9223372036854775808.0},
    };
    for (const auto& c : cases) {
        for (bool big : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (big ? " big" : " little"));
            std::string bytes = c.little;
            if (big)
                std::reverse(bytes.begin(), bytes.end());
            // "xyz" puts the field at offset 3 and "tail" leaves bytes after it, so a read must
            // use the exact offset and width. For big-endian the bytes are reversed and swapping
            // is requested, so both orders must give the same value.
            const DsValue got = decoded(field(3, c.kind), "xyz" + bytes + "tail", big);
            EXPECT_EQ(got.number, c.value);
            // The text must match numberText of the decoded number.
            EXPECT_EQ(got.text, DataSource::numberText(c.value));
        }
    }
}

// A field is read only when offset plus width is at most 64. A Double at 56 ends at 64 but one at
// 57 ends at 65; Float and Int at 60 end at 64 but at 61 end at 65; a UChar at 63 is the last
// byte, at 64 past it. Offsets near or past INT_MAX, huge, NaN or infinite, and types outside
// 0..10, must all be refused rather than wrap.
TEST(DsFieldDecoderTest, FieldsOutsideTheBlockOrWithBadSettingsLeaveTheVariable)
{
    // A 64-byte block of 0x01 bytes.
    const std::string block(64, '\x01');
    const struct
    {
        const char* name;
        double offset;
        double kind;
        bool read;
    } cases[] = {
        {"Double at 56", 56, Field::Double, true},
        {"Double at 57", 57, Field::Double, false},
        {"Float at 60", 60, Field::Float, true},
        {"Float at 61", 61, Field::Float, false},
        {"Int at 60", 60, Field::Int, true},
        {"Int at 61", 61, Field::Int, false},
        {"UChar at 63", 63, Field::UChar, true},
        {"UChar at 64", 64, Field::UChar, false},
        {"negative offset", -1, Field::UChar, false},
        {"offset near INT_MAX", 2147483647.0, Field::Double, false},
        {"offset past INT_MAX", 4294967296.0 + 8, Field::Double, false},
        {"offset 1e30", 1e30, Field::UChar, false},
        {"offset NaN", NAN, Field::UChar, false},
        {"offset -inf", -INFINITY, Field::UChar, false},
        {"type 11", 0, 11, false},
        {"type -1", 0, -1, false},
        {"type NaN", 0, NAN, false},
        {"type 1e30", 0, 1e30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded(field(c.offset, c.kind), block).text != Untouched.text, c.read);
    }

    // Settings are rounded half away from zero: offset 0.5 is 1, type 4.5 UShort.
    EXPECT_EQ(decoded(field(0.5, 4.5), std::string("\x00\x01\x02\x03", 4)).number, 0x0201);
    // An empty block holds no field.
    EXPECT_EQ(decoded(field(0, Field::UChar), std::string()).text, Untouched.text);
}

TEST(DsFieldDecoderTest, TextFieldsEndBeforeTheirLastByte)
{
    // The block is 64 bytes: "ABCDA\0CD", then 52 'x', with "WXYZ" at offsets 60 to 63.
    std::string block = std::string("ABCDA\0CD", 8) + std::string(52, 'x') + "WXYZ";
    const struct
    {
        const char* name;
        double offset;
        double size;
        const char* text; // null: left as it was
    } cases[] = {
        {"ABCD", 0, 4, "ABC"},
        {"a zero inside", 4, 4, "A"},
        {"one byte", 0, 1, ""},
        {"at the end", 60, 4, "WXY"},
        {"past the end", 61, 4, nullptr},
        {"longer than the rest", 4, 61, nullptr},
        {"size 0", 0, 0, nullptr},
        {"negative size", 0, -3, nullptr},
        {"size -0.4", 0, -0.4, nullptr},
        {"size NaN", 0, NAN, nullptr},
        {"size 1e30", 0, 1e30, nullptr},
        {"negative offset", -1, 4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DsValue got = decoded(field(c.offset, Field::String, c.size), block, true);
        EXPECT_EQ(got.text, c.text ? c.text : Untouched.text);
        // A text never changes the number, and byte order does not touch it.
        EXPECT_EQ(got.number, Untouched.number);
    }
}

// swap reverses the first n bytes in place: 3 turns 01 02 03 into 03 02 01, and 8 reverses eight
// bytes. Counts 0, 1 and 9 leave every byte as it was. Byte 9 is never touched.
TEST(DsFieldDecoderTest, SwapReversesOneToEightBytes)
{
    const struct
    {
        unsigned n;
        std::string after;
    } cases[] = {
        {0, "\x01\x02\x03\x04\x05\x06\x07\x08\x09"},
        {1, "\x01\x02\x03\x04\x05\x06\x07\x08\x09"},
        {3, "\x03\x02\x01\x04\x05\x06\x07\x08\x09"},
        {8, "\x08\x07\x06\x05\x04\x03\x02\x01\x09"},
        {9, "\x01\x02\x03\x04\x05\x06\x07\x08\x09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        char bytes[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09";
        Field::swap(bytes, c.n);
        EXPECT_EQ(std::string(bytes, 9), c.after);
    }
}

// The value is rounded half away from zero, then accepted only within [lo, hi]. 10.5 becomes 11
// and -10.6 becomes -11, both refused. On refusal, out keeps its prior 99.
TEST(DsFieldDecoderTest, SettingIntegerRoundsAndRefusesWhatDoesNotFit)
{
    const struct
    {
        double number;
        bool ok;
        int64_t out;
    } cases[] = {
        {2.5, true, 3},          {-2.5, true, -3},        {-0.4, true, 0},        {10, true, 10},
        {10.5, false, 99},       {-10.6, false, 99},      {NAN, false, 99},       {INFINITY, false, 99},
        {-INFINITY, false, 99},  {1e30, false, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        int64_t out = 99;
        EXPECT_EQ(Field::settingInteger(c.number, -10, 10, out), c.ok);
        EXPECT_EQ(out, c.out);
    }
    int64_t out = 0;
    // Limits are int64_t, so 4294967295, beyond a 32-bit int, is accepted as the upper bound.
    EXPECT_TRUE(Field::settingInteger(4294967295.0, 0, 4294967295LL, out));
    EXPECT_EQ(out, 4294967295LL);
}

TEST(DsFieldDecoderTest, DescribesTheVariableSettingsAndTheByteOrder)
{
    DataSource source;
    // Registers Offset, Type and Size(String) as parameters 0 to 2 of the source, each defaulting
    // to "0".
    Field::addParameterProperties(source);
    const std::vector<DsProperty>& parameters = source.info()->parameterProperties;
    const struct
    {
        const char* name;
        EDataPropertyType type;
    } expected[] = {{"Offset", DsTextLine}, {"Type", DsComboBox}, {"Size(String)", DsTextLine}};
    ASSERT_EQ(parameters.size(), std::size(expected));
    for (size_t i = 0; i < parameters.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(parameters[i].id(), static_cast<int>(i));
        EXPECT_EQ(parameters[i].name(), expected[i].name);
        EXPECT_EQ(parameters[i].type(), expected[i].type);
        EXPECT_EQ(parameters[i].dsDefault().text, "0");
    }
    const std::vector<std::string> typeNames = {"Float", "Double", "Char", "UChar", "Short", "UShort",
                                                "Int",   "UInt",   "Long", "ULong", "String"};
    const auto types = parameters[1].comboBoxEntries();
    ASSERT_EQ(types.size(), typeNames.size());
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(types[i].name, typeNames[i]);
        // Entry values 0 to 10 follow the order of the kinds, from Float to String.
        EXPECT_EQ(types[i].value, static_cast<int>(i));
    }

    // endianProperty builds the byte-order setting under the given id. Entry 1 (Big Endian) is the
    // setting value that the UDP tests use to request swapping.
    const DsProperty endian = Field::endianProperty(7);
    EXPECT_EQ(endian.id(), 7);
    EXPECT_EQ(endian.name(), "Endian");
    EXPECT_EQ(endian.type(), DsComboBox);
    const auto orders = endian.comboBoxEntries();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].name, "Little Endian");
    EXPECT_EQ(orders[0].value, 0);
    EXPECT_EQ(orders[1].name, "Big Endian");
    EXPECT_EQ(orders[1].value, 1);
}

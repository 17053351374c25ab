// SPDX-License-Identifier: GPL-3.0-or-later
// The formula language on any text: the scanner alone (as the editor's
// highlighter runs it), then parse and evaluate with a variable lookup that
// hands out awkward numbers. Formulas come from view files.
#include "FuzzEnvironment.h"
#include "DataSource/T_Parser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Values that have broken arithmetic before: NaN, infinities, -0, the edges
// of the int conversions.
double awkwardValue(void*, const std::string& name)
{
    static const double values[] = {0.0, 1.0, -1.0, 0.5, -0.0, std::numeric_limits<double>::quiet_NaN(),
                                    HUGE_VAL, -HUGE_VAL, 1e308, -2147483648.0, 2147483648.0, 4.9e-324};
    size_t h = name.size();
    for (unsigned char c : name)
        h = h * 31 + c;
    return values[h % (sizeof values / sizeof values[0])];
}

bool sameResult(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void scanOnly(const char* text, size_t length)
{
    T_Parser parser;
    parser.text = text;
    parser.token.type = T_Token::NONE;
    // Every token but the last moves on by at least one character.
    for (size_t calls = 0;; ++calls) {
        parser.token = scanner(&parser);
        if (parser.pos < 0 || static_cast<size_t>(parser.pos) > length || calls > length + 1)
            __builtin_trap();
        if (parser.token.type == T_Token::DONE)
            break;
    }
    if (static_cast<size_t>(parser.pos) != length)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The formula ends at its first NUL, as a C string read from a file would.
    const std::string text(reinterpret_cast<const char*>(data), size);
    scanOnly(text.c_str(), std::strlen(text.c_str()));

    T_Parser parser;
    parser.text = text.c_str();
    parse(&parser);
    for (const std::string& name : parser.names)
        if (name.empty() || name.size() > size_t(T_Token::NameLength))
            __builtin_trap();
    setVarFunc(&parser, awkwardValue);
    const double first = evaluate(&parser);
    // Evaluation walks the compiled stack without consuming it.
    if (!sameResult(first, evaluate(&parser)))
        __builtin_trap();
    // A second parse of the same parser releases the first stack.
    parse(&parser);
    evaluate(&parser);
    cleanup(&parser);
    return 0;
}

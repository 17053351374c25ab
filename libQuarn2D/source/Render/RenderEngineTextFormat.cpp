// SPDX-License-Identifier: GPL-3.0-or-later
// The displayed text of a Text action: its printf format applied to the value.
#include "RenderEngine.h"

#include "Foundation/MathConvert.h"
#include "Foundation/MiscString.h"

#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>

namespace Quarn2D {

namespace {

// The format comes from a view file and runs every frame: the text it makes
// is cut at this length, and a field width or precision above it is lowered
// to it, so "%999999999d" neither allocates nor writes a gigabyte.
constexpr size_t kMaxText = 1024;
constexpr long kMaxField = 1024;

// One "%" directive as printf reads it.
struct Spec
{
    size_t end = 0;           // one past the conversion character
    std::string flags;
    long width = -1;          // -1: none written
    long precision = -1;      // -1: none written
    bool star = false;        // a "*" or "$" form: takes arguments of its own
    std::string length;
    char conversion = '\0';   // '\0': the format ends inside the directive
};

bool isFlag(char c)
{
    return c != '\0' && std::strchr("-+ #0'I", c) != nullptr;
}

bool isLength(char c)
{
    return c != '\0' && std::strchr("hlLqjzZt", c) != nullptr;
}

// A run of digits, saturating well above the cap.
long number(const std::string& f, size_t& i)
{
    long n = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        n = std::min(n * 10 + (f[i] - '0'), 100L * kMaxField);
        ++i;
    }
    return n;
}

// Reads the directive whose "%" is at f[at].
Spec scanSpec(const std::string& f, size_t at)
{
    Spec s;
    size_t i = at + 1;
    while (i < f.size() && isFlag(f[i]))
        s.flags += f[i++];
    auto field = [&](long& value) {
        if (i < f.size() && f[i] == '*') {
            s.star = true;
            ++i;
        }
        const size_t digits = i;
        const long n = number(f, i);
        if (i < f.size() && f[i] == '$') {
            s.star = true;
            ++i;
        }
        if (i > digits)
            value = n;
    };
    field(s.width);
    if (i < f.size() && f[i] == '.') {
        ++i;
        s.precision = 0;
        field(s.precision);
    }
    while (i < f.size() && isLength(f[i]))
        s.length += f[i++];
    if (i < f.size()) {
        s.conversion = f[i];
        ++i;
    }
    s.end = i;
    return s;
}

// Text outside the conversion as printf prints it: a "%" directive of
// the conversion "%" ("%%", "%5%") gives one "%"; anything else stands as written.
void appendLiteral(std::string& out, const std::string& f, size_t from, size_t to)
{
    size_t i = from;
    // Whatever lies beyond the cap is cut anyway.
    while (i < to && out.size() <= kMaxText) {
        if (f[i] == '%') {
            const Spec s = scanSpec(f, i);
            if (s.conversion == '%' && s.end <= to) {
                out += '%';
                i = s.end;
                continue;
            }
        }
        out += f[i++];
    }
}

// The C type a conversion with its written length modifier reads.
enum class Arg {
    None, Int, UInt, Long, ULong, LongLong, ULongLong, IntMax, UIntMax, SSize, Size, PtrDiff,
    UPtrDiff, WInt, String, WString, Double, LongDouble
};

Arg argumentType(char conversion, const std::string& length)
{
    struct Row
    {
        const char* conversions;
        const char* length;
        Arg arg;
    };
    // Only the combinations that C gives a type; the rest is shown as text.
    static const Row rows[] = {
        {"di", "", Arg::Int},         {"di", "hh", Arg::Int},       {"di", "h", Arg::Int},
        {"di", "l", Arg::Long},       {"di", "ll", Arg::LongLong},  {"di", "j", Arg::IntMax},
        {"di", "z", Arg::SSize},      {"di", "t", Arg::PtrDiff},    {"uox", "", Arg::UInt},
        {"uox", "hh", Arg::UInt},     {"uox", "h", Arg::UInt},      {"uox", "l", Arg::ULong},
        {"uox", "ll", Arg::ULongLong}, {"uox", "j", Arg::UIntMax},  {"uox", "z", Arg::Size},
        {"uox", "t", Arg::UPtrDiff},  {"c", "", Arg::Int},          {"c", "l", Arg::WInt},
        {"s", "", Arg::String},       {"s", "l", Arg::WString},     {"fFeEgG", "", Arg::Double},
        {"fFeEgG", "l", Arg::Double}, {"fFeEgG", "L", Arg::LongDouble},
    };
    for (const Row& row : rows) {
        if (std::strchr(row.conversions, conversion) && length == row.length)
            return row.arg;
    }
    return Arg::None;
}

// The rounded value of an integer code, narrowed to the code's type by its low bits.
struct Integer
{
    long long s = 0;
    unsigned long long u = 0;
};

Integer integerValue(TextFormat code, double v)
{
    const int64_t r = Math::roundToInt64(v);
    Integer n;
    switch (code) {
    case TextFormatChar:
    case TextFormatSignedChar: n.s = static_cast<signed char>(r); break;
    case TextFormatUnsignedChar: n.s = static_cast<unsigned char>(r); break;
    case TextFormatShort: n.s = static_cast<short>(r); break;
    case TextFormatUnsignedShort: n.s = static_cast<unsigned short>(r); break;
    case TextFormatInt: n.s = static_cast<int>(r); break;
    case TextFormatUnsignedInt: n.s = static_cast<unsigned int>(r); break;
    case TextFormatUnsignedLongLong:
        // Beyond 2^63 the signed detour would saturate; such values keep their own.
        n.u = v >= 9223372036854775808.0 ? Math::roundToUint64(v) : static_cast<unsigned long long>(r);
        return n;
    default: n.s = r; break;
    }
    n.u = static_cast<unsigned long long>(n.s);
    return n;
}

template <typename T>
int print(char* buffer, size_t size, const std::string& spec, T argument)
{
    return std::snprintf(buffer, size, spec.c_str(), argument);
}

} // namespace

std::string RenderEngine::buildTextFormat(std::string format, SmartPtr<Action> action)
{
    // printf stops at the first NUL.
    const size_t nul = format.find('\0');
    if (nul != std::string::npos)
        format.resize(nul);

    std::string out;
    const TextFormat code = action.isNull() ? TextFormatNone : action->actionParameterText().textFormat;
    if (code < TextFormatChar || code > TextFormatNone)
        return out;

    // The conversion takes the argument of the code, so the code must be the
    // one of this very format; anything else (a format with no, several or
    // unsafe conversions among them) is shown as the text it is.
    size_t at = std::string::npos;
    Spec spec;
    if (code != TextFormatNone && Action::getTextFormat(format) == code) {
        for (size_t i = format.find('%'); i != std::string::npos; i = format.find('%', i)) {
            const Spec s = scanSpec(format, i);
            if (s.conversion != '%') {
                at = i;
                spec = s;
                break;
            }
            i = s.end;
        }
    }
    const Arg arg = at == std::string::npos || spec.star ? Arg::None : argumentType(spec.conversion, spec.length);
    if (arg == Arg::None) {
        appendLiteral(out, format, 0, format.size());
        if (out.size() > kMaxText)
            out.resize(kMaxText);
        return out;
    }

    std::string rebuilt = "%" + spec.flags;
    if (spec.width >= 0)
        rebuilt += std::to_string(std::min(spec.width, kMaxField));
    if (spec.precision >= 0)
        rebuilt += "." + std::to_string(std::min(spec.precision, kMaxField));
    rebuilt += spec.length;
    rebuilt += spec.conversion;

    const double v = action->value();
    const Integer n = integerValue(code, v);
    char buffer[kMaxText + 1];
    const size_t size = sizeof buffer;
    int written = -1;
    switch (arg) {
    case Arg::Int: written = print(buffer, size, rebuilt, static_cast<int>(n.s)); break;
    case Arg::UInt: written = print(buffer, size, rebuilt, static_cast<unsigned int>(n.u)); break;
    case Arg::Long: written = print(buffer, size, rebuilt, static_cast<long>(n.s)); break;
    case Arg::ULong: written = print(buffer, size, rebuilt, static_cast<unsigned long>(n.u)); break;
    case Arg::LongLong: written = print(buffer, size, rebuilt, n.s); break;
    case Arg::ULongLong: written = print(buffer, size, rebuilt, n.u); break;
    case Arg::IntMax: written = print(buffer, size, rebuilt, static_cast<intmax_t>(n.s)); break;
    case Arg::UIntMax: written = print(buffer, size, rebuilt, static_cast<uintmax_t>(n.u)); break;
    case Arg::SSize: written = print(buffer, size, rebuilt, static_cast<ssize_t>(n.s)); break;
    case Arg::Size: written = print(buffer, size, rebuilt, static_cast<size_t>(n.u)); break;
    case Arg::PtrDiff: written = print(buffer, size, rebuilt, static_cast<ptrdiff_t>(n.s)); break;
    case Arg::UPtrDiff:
        written = print(buffer, size, rebuilt, static_cast<std::make_unsigned_t<ptrdiff_t>>(n.u));
        break;
    case Arg::WInt: written = print(buffer, size, rebuilt, static_cast<wint_t>(n.u)); break;
    case Arg::String: {
        const std::string text = action->svalue();
        written = print(buffer, size, rebuilt, text.c_str());
        break;
    }
    case Arg::WString: {
        std::wstring text;
        for (unsigned int c : Misc::utf8ToUnicode(action->svalue()))
            text += static_cast<wchar_t>(c);
        written = print(buffer, size, rebuilt, text.c_str());
        break;
    }
    case Arg::Double: written = print(buffer, size, rebuilt, v); break;
    case Arg::LongDouble: written = print(buffer, size, rebuilt, static_cast<long double>(v)); break;
    case Arg::None: break;
    }
    if (written < 0)
        return std::string();

    appendLiteral(out, format, 0, at);
    out.append(buffer, std::min(size_t(written), kMaxText));
    appendLiteral(out, format, spec.end, format.size());
    if (out.size() > kMaxText)
        out.resize(kMaxText);
    return out;
}

} // namespace Quarn2D

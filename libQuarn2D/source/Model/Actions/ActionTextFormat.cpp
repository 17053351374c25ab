// SPDX-License-Identifier: GPL-3.0-or-later
// Classification of the printf format of a Text action.
#include "Action.h"

#include <cstring>
#include <unordered_map>

namespace Quarn2D {

namespace {

// The conversion characters that take the action's value; "X", "a", "A",
// "p" and "n" are deliberately missing. Built on first use, so a
// classification before any Action exists still sees every entry.
const std::unordered_map<unsigned char, TextFormat>& formatSpecifiers()
{
    static const std::unordered_map<unsigned char, TextFormat> table = {
        {'d', TextFormatInt},    {'i', TextFormatInt},    {'u', TextFormatUnsignedInt},
        {'o', TextFormatUnsignedInt}, {'x', TextFormatUnsignedInt}, {'c', TextFormatChar},
        {'s', TextFormatString}, {'f', TextFormatDouble}, {'F', TextFormatDouble},
        {'e', TextFormatDouble}, {'E', TextFormatDouble}, {'g', TextFormatDouble},
        {'G', TextFormatDouble}};
    return table;
}

bool isOneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// The classic rule: the first table key after the first "%", with the length
// modifier read from the characters just before it. key gets its position.
TextFormat classify(const std::string& f, size_t& key)
{
    key = std::string::npos;
    const size_t p = f.find('%');
    if (p == std::string::npos || p + 1 >= f.size())
        return TextFormatNone;
    const auto& table = formatSpecifiers();
    size_t k = p + 1;
    while (k < f.size() && table.find(static_cast<unsigned char>(f[k])) == table.end())
        ++k;
    if (k >= f.size())
        return TextFormatNone;
    key = k;
    const char c = f[k];
    const bool hh = k >= p + 3 && f[k - 2] == 'h' && f[k - 1] == 'h';
    const bool ll = k >= p + 3 && f[k - 2] == 'l' && f[k - 1] == 'l';
    const bool h = k >= p + 2 && f[k - 1] == 'h';
    switch (c) {
    case 'c':
        return TextFormatChar;
    case 's':
        return TextFormatString;
    case 'd':
    case 'i':
        return hh ? TextFormatSignedChar : ll ? TextFormatLongLong : h ? TextFormatShort : TextFormatInt;
    case 'u':
    case 'o':
    case 'x':
        return hh ? TextFormatUnsignedChar
                  : ll ? TextFormatUnsignedLongLong : h ? TextFormatUnsignedShort : TextFormatUnsignedInt;
    default:
        return k >= p + 2 && f[k - 1] == 'L' ? TextFormatLongDouble : TextFormatDouble;
    }
}

// Walks the format the way printf does. Returns false for anything printf
// must not see with a single argument: a conversion that takes more than one
// argument ("*"), a positional one ("$"), "n", or a "%" left unfinished.
// count and position receive the number of conversions and the position of
// the last conversion character.
bool scanConversions(const std::string& f, int& count, size_t& position)
{
    count = 0;
    position = std::string::npos;
    size_t i = 0;
    while (i < f.size()) {
        if (f[i] != '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < f.size() && isOneOf(f[j], "-+ #0'I"))
            ++j;
        bool hostile = false;
        auto number = [&]() {
            if (j < f.size() && f[j] == '*') {
                hostile = true;
                ++j;
            }
            while (j < f.size() && f[j] >= '0' && f[j] <= '9')
                ++j;
            if (j < f.size() && f[j] == '$') {
                hostile = true;
                ++j;
            }
        };
        number();
        if (j < f.size() && f[j] == '.') {
            ++j;
            number();
        }
        while (j < f.size() && isOneOf(f[j], "hlLqjzZt"))
            ++j;
        if (hostile || j >= f.size() || f[j] == 'n')
            return false;
        // "%%" and forms like "%5%" print a percent sign and take no argument.
        if (f[j] != '%') {
            ++count;
            position = j;
        }
        i = j + 1;
    }
    return true;
}

} // namespace

TextFormat Action::getTextFormat(std::string format)
{
    // printf stops at the first NUL, so nothing behind it can count.
    const size_t nul = format.find('\0');
    if (nul != std::string::npos)
        format.resize(nul);

    size_t key = 0;
    const TextFormat result = classify(format, key);

    // The format comes from a view file and goes to printf with one argument:
    // only a format whose single real conversion is the one classified above
    // keeps its code; everything else is literal text.
    int count = 0;
    size_t position = 0;
    if (!scanConversions(format, count, position) || count != 1 || position != key)
        return TextFormatNone;
    return result;
}

} // namespace Quarn2D

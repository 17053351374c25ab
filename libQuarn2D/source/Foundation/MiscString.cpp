// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiscString.h"

#include <algorithm>

namespace Quarn2D {
namespace Misc {

namespace {

// Any character of seps separates; callers pass exactly one.
std::vector<std::string> splitFields(const std::string& s, const std::string& seps)
{
    // Starts with one empty field, so n separators always give n + 1 fields. "a..b" split at "."
    // gives "a", "" and "b", and an empty string gives one empty field.
    std::vector<std::string> fields(1);
    for (char c : s) {
        if (seps.find(c) != std::string::npos)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Length of the well-formed UTF-8 sequence at text[i], 0 when there is none.
size_t utf8Length(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const auto tail = [&](size_t k) { return byte(k) >= 0x80 && byte(k) <= 0xBF; };
    // byte() gives 0 past the end of the text, which fails every tail test. So a sequence cut off
    // by the end counts as invalid.
    const unsigned c = byte(0);
    if (c < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms of ASCII, so the range begins at C2.
    if (c >= 0xC2 && c <= 0xDF)
        return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After E0 the second byte must be at least A0, which rules out overlong forms. After ED
        // it must be at most 9F, which rules out surrogates.
        const unsigned low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        return byte(1) >= low && byte(1) <= high && tail(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After F0 the second byte must be at least 90, against overlong forms. After F4 it must
        // be at most 8F, keeping code points at or below 10FFFF. Lead bytes F5 and above fall
        // through to 0.
        const unsigned low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        return byte(1) >= low && byte(1) <= high && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::string StringSection(const std::string& s, const std::string& seps, int from, int to)
{
    const std::vector<std::string> fields = splitFields(s, seps);
    const long n = static_cast<long>(fields.size());
    // Example: "a.b.c" with from -2 and to -1 gives start 1 and end 2, so the result is "b.c".
    // With from 2 and to 0, only "c" comes back, since last is the larger index. Indices past the
    // last field are never reached.
    long start = from >= 0 ? from : from + n;
    if (start < 0)
        start = 0;
    const long end = to >= 0 ? to : to + n;
    const long last = std::max(start, end);
    std::string result;
    for (long i = start; i <= last && i < n; ++i) {
        if (i > start)
            result += '.';
        result += fields[static_cast<size_t>(i)];
    }
    return result;
}

int StringCount(const std::string& s, const std::string& seps)
{
    return static_cast<int>(splitFields(s, seps).size()) - 1;
}

std::vector<unsigned int> utf8ToUnicode(const std::string& s)
{
    std::vector<unsigned int> out;
    utf8ToUnicode(s, out);
    return out;
}

void utf8ToUnicode(const std::string& s, std::vector<unsigned int>& out)
{
    out.clear();
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned b0 = static_cast<unsigned char>(s[i]);
        size_t more;
        unsigned code;
        if (b0 < 0x80) {
            more = 0;
            code = b0;
        } else if (b0 >= 0xC0 && b0 <= 0xDF) {
            more = 1;
            code = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            more = 2;
            code = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF7) {
            more = 3;
            code = b0 & 0x07;
        } else {
            ++i;
            continue;
        }
        if (i + more >= n && more > 0)
            break;
        for (size_t k = 1; k <= more; ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (code != 0)
            out.push_back(code);
        i += more + 1;
    }
}

std::string validUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8Length(text, i);
        if (n > 0) {
            out.append(text, i, n);
            i += n;
        } else {
            const unsigned char c = static_cast<unsigned char>(text[i++]);
            // Only bytes of 0x80 and above reach here, since ASCII is always valid, so the new
            // lead byte is C2 or C3. For example, byte E9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void makeValidUtf8(std::string& text)
{
    // Valid text costs one scan and no copy.
    if (!isValidUtf8(text))
        text = validUtf8(text);
}

bool isValidUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        // ASCII bytes are stepped over without the full sequence check.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = utf8Length(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

} // namespace Misc
} // namespace Quarn2D

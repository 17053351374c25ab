// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiscString.h"

#include <algorithm>

namespace Quarn2D {
namespace Misc {

namespace {

// Any character of seps separates; callers pass exactly one.
std::vector<std::string> splitFields(const std::string& s, const std::string& seps)
{
    std::vector<std::string> fields(1);
    for (char c : s) {
        if (seps.find(c) != std::string::npos)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

std::string StringSection(const std::string& s, const std::string& seps, int from, int to)
{
    const std::vector<std::string> fields = splitFields(s, seps);
    const long n = static_cast<long>(fields.size());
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

} // namespace Misc
} // namespace Quarn2D

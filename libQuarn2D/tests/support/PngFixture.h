// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal PNG writer (stored deflate blocks), so that tests and fuzz seeds
// can make every colour type and broken header libpng itself would refuse
// to write.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QuarnTest {

inline uint32_t pngCrc32(const std::string& data)
{
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string pngChunk(const std::string& type, const std::string& data)
{
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(pngCrc32(type + data));
}

inline std::string zlibStored(const std::string& raw)
{
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        out += char(last ? 1 : 0);
        out += char(n & 0xff);
        out += char(n >> 8);
        out += char(~n & 0xff);
        out += char((~n >> 8) & 0xff);
        out += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    return out + be32((b << 16) | a);
}

// rows: the scanlines without filter bytes (of each pass, when interlaced); extra: chunks between IHDR and IDAT.
inline std::vector<char> makePng(uint32_t width, uint32_t height, int bitDepth, int colorType,
                                 const std::vector<std::string>& rows, const std::string& extra = "",
                                 bool interlaced = false)
{
    std::string ihdr = be32(width) + be32(height);
    ihdr += char(bitDepth);
    ihdr += char(colorType);
    ihdr += std::string(2, '\0');
    ihdr += char(interlaced ? 1 : 0);
    std::string raw;
    for (const std::string& row : rows)
        raw += '\0' + row;
    const std::string file = std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + extra +
                             pngChunk("IDAT", zlibStored(raw)) + pngChunk("IEND", "");
    return std::vector<char>(file.begin(), file.end());
}

} // namespace QuarnTest

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base64.h"

namespace Quarn2D {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps an alphabet character to its 6-bit value; '=', line feeds and all other characters give -1,
// which callers skip or handle separately.
int decodeChar(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

int Base64::encode(const unsigned char* data, char* out, int length, int groups)
{
    int written = 0;
    int groupCount = 0;
    // Each step packs up to three bytes into 24 bits, the first byte highest and missing bytes
    // zero; the single byte 0x4D gives indices 19 and 16, so "TQ==".
    for (int i = 0; i < length; i += 3) {
        const int left = length - i;
        const unsigned v = (unsigned(data[i]) << 16) | (left > 1 ? unsigned(data[i + 1]) << 8 : 0u) |
                           (left > 2 ? unsigned(data[i + 2]) : 0u);
        out[written++] = kAlphabet[(v >> 18) & 63];
        out[written++] = kAlphabet[(v >> 12) & 63];
        out[written++] = left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out[written++] = left > 2 ? kAlphabet[v & 63] : '=';
        // Line feeds follow full groups only, so a partial last group never gets one, while data
        // whose length is a multiple of 3 * groups ends with a line feed (6 bytes, groups 2).
        if (left >= 3 && groups > 0 && ++groupCount == groups) {
            out[written++] = '\n';
            groupCount = 0;
        }
    }
    return written;
}

int Base64::decode(const char* data, unsigned char* out, int length)
{
    int written = 0;
    int quad[4];
    int filled = 0;
    for (int i = 0; i < length; ++i) {
        const char c = data[i];
        // Two symbols before '=' carry 12 bits, enough for one byte; three carry 18, enough for
        // two; a lone symbol cannot form a byte and gives -1.
        if (c == '=') {
            // A padded group ends the data.
            if (filled == 0) {
                return written;
            } else if (filled == 2) {
                out[written++] = static_cast<unsigned char>((quad[0] << 2) | (quad[1] >> 4));
            } else if (filled == 3) {
                out[written++] = static_cast<unsigned char>((quad[0] << 2) | (quad[1] >> 4));
                out[written++] = static_cast<unsigned char>(((quad[1] & 15) << 4) | (quad[2] >> 2));
            } else {
                return -1;
            }
            // Everything after the first '=' is ignored.
            return written;
        }
        // Skipped characters include the line feeds written by encode, so its output decodes
        // unchanged.
        const int v = decodeChar(c);
        if (v < 0)
            continue;
        quad[filled++] = v;
        if (filled == 4) {
            out[written++] = static_cast<unsigned char>((quad[0] << 2) | (quad[1] >> 4));
            out[written++] = static_cast<unsigned char>(((quad[1] & 15) << 4) | (quad[2] >> 2));
            out[written++] = static_cast<unsigned char>(((quad[2] & 3) << 6) | quad[3]);
            filled = 0;
        }
    }
    // Leftover symbols without padding fail: "TQ" returns -1 while "TQ==" returns one byte.
    return filled == 0 ? written : -1;
}

int Base64::getSize(int n)
{
    // One group of four characters per started three bytes: n = 4 gives 8.
    return 4 * ((n + 2) / 3);
}

int Base64::strip(char* buffer, int length)
{
    // Kept characters are moved to the front; the bytes beyond the returned length are left as
    // they were.
    int kept = 0;
    for (int i = 0; i < length; ++i)
        if (buffer[i] == '=' || decodeChar(buffer[i]) >= 0)
            buffer[kept++] = buffer[i];
    return kept;
}

} // namespace Quarn2D

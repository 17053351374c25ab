// SPDX-License-Identifier: GPL-3.0-or-later
#include "Md5.h"

#include <cstring>
#include <iostream>

namespace {

// Read size for the FILE and stream forms; it sets only how many bytes each update call gets, not
// the digest.
constexpr unsigned ChunkSize = 1024;

// Left rotation by n bits. n comes only from Shift, whose entries are between 4 and 23, so the
// right shift by 32 - n never reaches 32.
inline uint32_t rotl(uint32_t x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

inline uint32_t loadLe32(const unsigned char* p)
{
    // Assembles the word lowest byte first, so the result is the same on any host byte order.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void storeLe32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Per-step shift amounts and the sine table T[i] = floor(2^32 * |sin(i + 1)|).
constexpr unsigned Shift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Indexed by the step number in transform; one entry is added in each of the 64 steps.
constexpr uint32_t Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

Md5::Md5()
{
    init();
}

Md5::Md5(FILE* file)
{
    init();
    update(file);
    finalize();
}

Md5::Md5(std::istream& stream)
{
    init();
    update(stream);
    finalize();
}

Md5::Md5(std::ifstream& stream)
{
    init();
    update(stream);
    finalize();
}

void Md5::init()
{
    // Fixed starting chaining values. Every constructor and getMd5 pass through here, so a reused
    // object starts over.
    mState[0] = 0x67452301;
    mState[1] = 0xefcdab89;
    mState[2] = 0x98badcfe;
    mState[3] = 0x10325476;
    mBitCount = 0;
    std::memset(mBuffer, 0, sizeof mBuffer);
    std::memset(mDigest, 0, sizeof mDigest);
    mFinalized = false;
}

void Md5::update(const unsigned char* data, unsigned length)
{
    if (mFinalized) {
        std::cerr << "Md5::update:  Can't update a finalized digest!" << std::endl;
        return;
    }
    if (!data || length == 0)
        return;

    // Bytes already waiting in mBuffer, read from the count before this call adds its length.
    // Example: with 60 bytes so far and length 10, room is 4. Those 4 bytes complete a block,
    // which is transformed. No full 64-byte block follows, and the remaining 6 bytes start a new
    // buffer.
    size_t used = (mBitCount >> 3) & 63;
    mBitCount += uint64_t(length) << 3;

    size_t offset = 0;
    const size_t room = 64 - used;
    if (length >= room) {
        std::memcpy(mBuffer + used, data, room);
        transform(mBuffer);
        // Whole blocks are transformed straight from the caller's data, without a copy into
        // mBuffer.
        for (offset = room; offset + 64 <= length; offset += 64)
            transform(data + offset);
        used = 0;
    }
    std::memcpy(mBuffer + used, data + offset, length - offset);
}

void Md5::update(FILE* file)
{
    if (!file)
        return;
    unsigned char chunk[ChunkSize];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        update(chunk, static_cast<unsigned>(n));
    // The file is closed once reading ends, even when nothing was read. A null file is left alone.
    std::fclose(file);
}

void Md5::update(std::istream& stream)
{
    char chunk[ChunkSize];
    // A short last read sets failbit, but gcount still reports the bytes read. So they are
    // digested before the loop ends.
    while (stream) {
        stream.read(chunk, sizeof chunk);
        const std::streamsize n = stream.gcount();
        if (n <= 0)
            break;
        update(reinterpret_cast<const unsigned char*>(chunk), static_cast<unsigned>(n));
    }
}

void Md5::update(std::ifstream& stream)
{
    update(static_cast<std::istream&>(stream));
}

void Md5::finalize()
{
    if (mFinalized) {
        std::cerr << "Md5::finalize:  Already finalized this digest!" << std::endl;
        return;
    }
    // Length is taken before the padding changes the count.
    unsigned char length[8];
    storeLe32(length, static_cast<uint32_t>(mBitCount));
    storeLe32(length + 4, static_cast<uint32_t>(mBitCount >> 32));

    static const unsigned char Padding[64] = {0x80};
    const unsigned used = (mBitCount >> 3) & 63;
    // Pads to 56 modulo 64 so the 8-byte length ends a block. With 55 bytes used, 1 padding byte
    // is needed. With 56 used, 64 are needed, which spills into one more block.
    const unsigned padLength = used < 56 ? 56 - used : 120 - used;
    // These calls run while mFinalized is still false. Setting the flag first would make update
    // print an error and drop the padding.
    update(Padding, padLength);
    update(length, 8);

    for (int i = 0; i < 4; ++i)
        storeLe32(mDigest + 4 * i, mState[i]);
    // The working state says nothing more once the digest is out.
    std::memset(mBuffer, 0, sizeof mBuffer);
    mFinalized = true;
}

std::unique_ptr<unsigned char[]> Md5::raw_digest() const
{
    // The returned array is owned by the caller.
    if (!mFinalized) {
        std::cerr << "Md5::raw_digest:  Can't get digest if you haven't "
                  << "finalized the digest!" << std::endl;
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> out(new unsigned char[16]);
    std::memcpy(out.get(), mDigest, 16);
    return out;
}

std::string Md5::hex_digest() const
{
    if (!mFinalized) {
        std::cerr << "Md5::hex_digest:  Can't get digest if you haven't "
                  << "finalized the digest!" << std::endl;
        return std::string();
    }
    static const char Digits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // High nibble first, so byte 0x3a becomes "3a".
        out[2 * i] = Digits[mDigest[i] >> 4];
        out[2 * i + 1] = Digits[mDigest[i] & 15];
    }
    return out;
}

Md5Hash Md5::getMd5(const unsigned char* data, unsigned length)
{
    // Also works on an object that is already finalized, since init clears the flag. Any earlier
    // state is lost.
    init();
    update(data, length);
    finalize();
    Md5Hash hash;
    std::memcpy(hash.bytes, mDigest, 16);
    return hash;
}

void Md5::transform(const unsigned char block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = loadLe32(block + 4 * i);

    uint32_t a = mState[0], b = mState[1], c = mState[2], d = mState[3];
    for (unsigned i = 0; i < 64; ++i) {
        uint32_t f;
        unsigned k;
        // Each 16-step round has its own mixing function and its own order of message words. Round
        // one takes words 0..15 in order. The later rounds step by 5 from 1, by 3 from 5 and by 7
        // from 0. For example, step 16 uses word 1 and step 32 uses word 5.
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            k = (5 * i + 1) & 15;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) & 15;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) & 15;
            break;
        }
        const uint32_t rotated = rotl(a + f + Sine[i] + x[k], Shift[i]);
        // The four registers move one place each step; only b takes the newly computed value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // Adds this block's result into the chaining state, which carries across blocks until finalize
    // writes it out.
    mState[0] += a;
    mState[1] += b;
    mState[2] += c;
    mState[3] += d;
}

std::string getMd5(std::ifstream& stream)
{
    // Reads the stream to its end, so the stream is left at end of file.
    return Md5(stream).hex_digest();
}

bool filesMatch(std::ifstream& stream, std::string hex)
{
    // The comparison is exact, so an uppercase hex string never matches.
    return getMd5(stream) == hex;
}

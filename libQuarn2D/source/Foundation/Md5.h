// SPDX-License-Identifier: GPL-3.0-or-later
// MD5 message digest (RFC 1321).
#pragma once

#include "Md5Hash.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <string>

class Md5
{
public:
    Md5();
    // Digest a whole stream at once; the FILE* form closes the file.
    explicit Md5(FILE* file);
    explicit Md5(std::istream& stream);
    explicit Md5(std::ifstream& stream);

    void update(const unsigned char* data, unsigned length);
    void update(FILE* file);
    void update(std::istream& stream);
    void update(std::ifstream& stream);
    void finalize();

    // The 16 digest bytes, or null before finalize().
    std::unique_ptr<unsigned char[]> raw_digest() const;
    // 32 lowercase hex digits, or empty before finalize().
    std::string hex_digest() const;

    // Re-initialises, digests the buffer and finalizes.
    Md5Hash getMd5(const unsigned char* data, unsigned length);

private:
    void init();
    void transform(const unsigned char block[64]);

    uint32_t mState[4];
    uint64_t mBitCount;
    unsigned char mBuffer[64];
    unsigned char mDigest[16];
    bool mFinalized;
};

// Hex digest of the stream's content.
std::string getMd5(std::ifstream& stream);
// True when the stream's hex digest equals hex exactly (lowercase only).
bool filesMatch(std::ifstream& stream, std::string hex);

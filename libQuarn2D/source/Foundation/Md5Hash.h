// SPDX-License-Identifier: GPL-3.0-or-later
// The 16 bytes of an MD5 digest, the key of the image and stroke stores.
#pragma once

#include <cstring>

struct Md5Hash
{
    unsigned char bytes[16] = {};

    // Byte-wise over all 16 bytes, so equal content gets one key.
    bool operator<(const Md5Hash& other) const { return std::memcmp(bytes, other.bytes, 16) < 0; }
    bool operator==(const Md5Hash& other) const { return std::memcmp(bytes, other.bytes, 16) == 0; }
    bool operator!=(const Md5Hash& other) const { return !(*this == other); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
// A 32x32 bit mask with an id and a digest, laid out like FillPattern.
#pragma once

#include "Foundation/Md5Hash.h"

namespace Quarn2D {

class Pattern
{
public:
    static constexpr int MaskBytes = 128;

    Pattern();
    virtual ~Pattern() = default;

    unsigned id() const { return mId; }
    // Raises the class-wide counter above id.
    void setId(unsigned id);
    // Copies 128 bytes.
    void setData(const unsigned char* mask);
    const unsigned char* data() const { return mMask; }
    // MD5 of the 128 mask bytes.
    Md5Hash hash();
    void setPattern() {}

private:
    unsigned char mMask[MaskBytes];
    bool mHashValid = false;
    Md5Hash mHash;
    unsigned mId;

    static unsigned mPatternId;
};

} // namespace Quarn2D

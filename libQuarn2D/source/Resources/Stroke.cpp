// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stroke.h"

#include "Foundation/Md5.h"

namespace Quarn2D {

// Ids start at 1, and each new stroke takes the next one.
unsigned Stroke::mStrokeId = 1;

Stroke::Stroke() : mId(mStrokeId++) {}

void Stroke::setId(unsigned id)
{
    mId = id;
    // The counter stays above any id set here; with the counter at 3, setId(7) gives the next new
    // stroke 8.
    if (id >= mStrokeId)
        mStrokeId = id + 1;
}

void Stroke::setData(unsigned short factor, unsigned short pattern)
{
    mFactor = factor;
    mPattern = pattern;
    mHashValid = false;
}

Md5Hash Stroke::hash()
{
    if (!mHashValid) {
        // The byte order is fixed, so the digest does not depend on the host; factor 1 with
        // pattern 0xAAAA gives 01 00 AA AA.
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(mFactor & 0xff), static_cast<unsigned char>(mFactor >> 8),
            static_cast<unsigned char>(mPattern & 0xff), static_cast<unsigned char>(mPattern >> 8)};
        mHash = Md5().getMd5(bytes, sizeof bytes);
        // The digest is cached until setData changes factor or pattern.
        mHashValid = true;
    }
    return mHash;
}

} // namespace Quarn2D

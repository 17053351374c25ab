// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pattern.h"

#include "Foundation/Md5.h"

#include <cstring>

namespace Quarn2D {

// Ids start at 1, and each new pattern takes the next one.
unsigned Pattern::mPatternId = 1;

Pattern::Pattern() : mId(mPatternId++)
{
    // A fresh pattern has every mask bit set.
    std::memset(mMask, 0xff, sizeof mMask);
}

void Pattern::setId(unsigned id)
{
    mId = id;
    // The counter stays above any id set here; setId(40) makes the next pattern 41, while a lower
    // id leaves the counter alone.
    if (id >= mPatternId)
        mPatternId = id + 1;
}

void Pattern::setData(const unsigned char* mask)
{
    // A null mask leaves both the mask and the cached digest unchanged.
    if (!mask)
        return;
    std::memcpy(mMask, mask, sizeof mMask);
    mHashValid = false;
}

Md5Hash Pattern::hash()
{
    if (!mHashValid) {
        mHash = Md5().getMd5(mMask, sizeof mMask);
        mHashValid = true;
    }
    return mHash;
}

} // namespace Quarn2D

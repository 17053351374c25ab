// SPDX-License-Identifier: GPL-3.0-or-later
// One line stipple of the stroke store.
#pragma once

#include "Foundation/Md5Hash.h"

namespace Quarn2D {

class Stroke
{
public:
    Stroke();
    virtual ~Stroke() = default;

    unsigned id() const { return mId; }
    // Raises the class-wide counter above id.
    void setId(unsigned id);
    void setData(unsigned short factor, unsigned short pattern);
    unsigned short factor() const { return mFactor; }
    // The 16-bit pattern handed to the renderer.
    unsigned short stipple() const { return mPattern; }
    // MD5 of factor and pattern, each low byte first.
    Md5Hash hash();

private:
    unsigned short mFactor = 1;
    unsigned short mPattern = 0xFFFF;
    bool mHashValid = false;
    Md5Hash mHash;
    unsigned mId;

    static unsigned mStrokeId;
};

} // namespace Quarn2D

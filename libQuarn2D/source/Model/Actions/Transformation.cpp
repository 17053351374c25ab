// SPDX-License-Identifier: GPL-3.0-or-later
#include "Transformation.h"

namespace Quarn2D {

Transformation* Transformation::clone() const
{
    // The caller owns the returned object; the virtual destructor lets it be deleted through a
    // Transformation pointer.
    return new Transformation(*this);
}

std::string Transformation::name() const
{
    switch (mType) {
    case TransformationRotate:
        return "Rotate";
    case TransformationScale:
        return "Scale";
    default:
        return "-";
    }
}

} // namespace Quarn2D

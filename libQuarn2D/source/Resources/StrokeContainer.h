// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide store of line stipples; ids 1 to 10 are built in.
#pragma once

#include "Foundation/Md5Hash.h"
#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"
#include "Stroke.h"

#include <map>

namespace Quarn2D {

class StrokeContainer
{
public:
    static StrokeContainer& instance();

    StrokeContainer(const StrokeContainer&) = delete;
    StrokeContainer& operator=(const StrokeContainer&) = delete;

    void addStroke(unsigned short factor, unsigned short pattern);
    // The id of an equal stored stroke, or of this one once stored.
    unsigned add(SmartPtr<Stroke> stroke);
    // Null handle when no stroke has this id.
    SmartPtr<Stroke> getStroke(unsigned id) const;
    // The 16-bit pattern, or kNoStipple for an unknown id.
    static constexpr unsigned kNoStipple = 0xFFFFFFFFu;
    unsigned getStipple(unsigned id) const;
    // All strokes in ascending id order.
    PtrList<Stroke> strokes() const;
    void clear();

private:
    StrokeContainer();

    std::map<Md5Hash, SmartPtr<Stroke>> mByHash;
    std::map<unsigned, SmartPtr<Stroke>> mById;
};

} // namespace Quarn2D

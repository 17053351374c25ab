// SPDX-License-Identifier: GPL-3.0-or-later
#include "StrokeContainer.h"

namespace Quarn2D {

StrokeContainer& StrokeContainer::instance()
{
    static StrokeContainer store;
    return store;
}

StrokeContainer::StrokeContainer()
{
    // Ten distinct patterns, each with factor 1, take ids 1 to 10 in this order.
    static const unsigned short BuiltIn[] = {0xFFFF, 0xAAAA, 0xCCCC, 0xF0F0, 0xFF00,
                                             0x8888, 0x8080, 0x8181, 0xEEEE, 0x0C0F};
    // View files refer to the built-ins by ids 1 to 10: set them outright, so a
    // stroke made before the store's first use cannot shift them.
    unsigned id = 1;
    for (unsigned short pattern : BuiltIn) {
        SmartPtr<Stroke> stroke(new Stroke());
        stroke->setData(1, pattern);
        // setId raises the class counter, so strokes made later get ids above 10.
        stroke->setId(id++);
        add(stroke);
    }
}

void StrokeContainer::addStroke(unsigned short factor, unsigned short pattern)
{
    SmartPtr<Stroke> stroke(new Stroke());
    stroke->setData(factor, pattern);
    // The resulting id is dropped; a stroke equal to a stored one leaves the store unchanged.
    add(stroke);
}

unsigned StrokeContainer::add(SmartPtr<Stroke> stroke)
{
    if (stroke.isNull())
        return 0;
    const Md5Hash digest = stroke->hash();
    auto found = mByHash.find(digest);
    if (found != mByHash.end()) {
        // An equal stroke is already stored, so this one takes the stored id and is not kept.
        stroke->setId(found->second->id());
        return stroke->id();
    }
    mByHash[digest] = stroke;
    mById[stroke->id()] = stroke;
    return stroke->id();
}

SmartPtr<Stroke> StrokeContainer::getStroke(unsigned id) const
{
    auto found = mById.find(id);
    return found == mById.end() ? SmartPtr<Stroke>() : found->second;
}

unsigned StrokeContainer::getStipple(unsigned id) const
{
    auto found = mById.find(id);
    // kNoStipple lies outside the 16-bit range, so it cannot be mistaken for a real pattern such
    // as 0xFFFF.
    return found == mById.end() ? kNoStipple : found->second->stipple();
}

PtrList<Stroke> StrokeContainer::strokes() const
{
    PtrList<Stroke> list;
    // mById is ordered by id, so the list comes out ascending.
    for (const auto& entry : mById)
        list.append(entry.second);
    return list;
}

void StrokeContainer::clear()
{
    // This also removes the built-ins, and the constructor never runs again, so ids 1 to 10 stay
    // unknown until strokes are added back.
    mByHash.clear();
    mById.clear();
}

} // namespace Quarn2D

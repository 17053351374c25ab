// SPDX-License-Identifier: GPL-3.0-or-later
// A named, coloured holder of objects. Kept for the library's interface;
// nothing in the system creates one.
#pragma once

#include "Foundation/Color.h"
#include "Object.h"
#include "Foundation/PtrList.h"

#include <string>

namespace Quarn2D {

// Plain stored state: each setter only stores its value, and no flag is passed on to the held
// objects.
class Layer
{
public:
    Layer() = default;
    virtual ~Layer() = default;

    const Color& color() const { return mColor; }
    void setColor(const Color& color) { mColor = color; }
    const std::string& name() const { return mName; }
    void setName(const std::string& name) { mName = name; }
    bool visible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }
    bool locked() const { return mLocked; }
    void setLocked(bool locked) { mLocked = locked; }
    bool selected() const { return mSelected; }
    void setSelected(bool selected) { mSelected = selected; }

    // The mutable list lets callers add and remove objects directly; the layer keeps no other
    // record of its objects.
    PtrList<Object>& objects() { return mObjects; }
    const PtrList<Object>& objects() const { return mObjects; }

private:
    Color mColor;
    // Every new layer starts with this same name; nothing makes names unique.
    std::string mName = "Layer";
    bool mVisible = true;
    bool mLocked = false;
    bool mSelected = false;
    PtrList<Object> mObjects;
};

} // namespace Quarn2D

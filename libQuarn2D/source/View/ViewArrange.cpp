// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing order, alignment, equal sizes and distribution of the selected top-level objects.
#include "View.h"

#include <map>
#include <utility>
#include <vector>

namespace Quarn2D {

// The selected objects end up at the end of the list in their former relative order, and this
// method treats that end as the front. An undo step is taken even when nothing is selected.
void View::moveObjectsFront()
{
    registerUndo("Move Front");
    PtrList<Object>& list = *mCurrentObjects;
    // The objects themselves move, so that the selection, the last pick and
    // open group tabs keep pointing into the drawing. Collected first, so the
    // walk never meets them again.
    std::vector<SmartPtr<Object>> moved;
    for (SmartPtr<Object>& object : list)
        if (object->selected())
            moved.push_back(object);
    for (SmartPtr<Object>& object : moved)
        list.unlink(object);
    for (SmartPtr<Object>& object : moved)
        list.append(object);
    if (!moved.empty())
        notify(NotifyObjects);
}

void View::moveObjectsBack()
{
    registerUndo("Move Back");
    PtrList<Object>& list = *mCurrentObjects;
    bool met = false;
    for (auto it = list.begin(); it != list.end();) {
        // The iterator is advanced before the splice, because current moves to the front and
        // continuing from it would walk the list again.
        auto current = it++;
        if (!(*current)->selected())
            continue;
        met = true;
        // Splicing keeps every iterator valid, the walk's included.
        list.splice(list.begin(), list, current);
    }
    if (met)
        notify(NotifyObjects);
}

void View::moveObjectsUp()
{
    registerUndo("Move Up");
    PtrList<Object>& list = *mCurrentObjects;
    bool met = false;
    // From the top, so that a run of selected objects rises together.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (!(*it)->selected())
            continue;
        met = true;
        auto after = std::next(it);
        // The topmost selected object has nothing above it and stays.
        if (after != list.end())
            std::swap(*it, *after);
    }
    if (met)
        notify(NotifyObjects);
}

void View::moveObjectsDown()
{
    registerUndo("Move Down");
    PtrList<Object>& list = *mCurrentObjects;
    bool met = false;
    // From the start, mirroring moveObjectsUp: [A, B, C] with B and C selected becomes [B, C, A].
    // The first element stays where it is.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!(*it)->selected())
            continue;
        met = true;
        if (it != list.begin())
            std::swap(*it, *std::prev(it));
    }
    if (met)
        notify(NotifyObjects);
}

template <class Apply>
void View::alignSelection(const char* text, Apply apply)
{
    // With nothing selected it returns before any undo step. The reference object also passes
    // through apply, which leaves it in place for each align and size lambda here.
    SmartPtr<Object> reference = getFirstSelected();
    if (reference.isNull())
        return;
    registerUndo(text);
    Object& r = *reference;
    for (SmartPtr<Object>& object : *mCurrentObjects)
        if (object->selected())
            apply(*object, r);
    notify(NotifyObjects);
    // Recounts the selection and rebuilds the handles around the moved objects.
    calcSticky();
}

void View::alignObjectsLeft()
{
    alignSelection("Align Left", [](Object& o, Object& r) {
        // Example: r at x 50, width 20, gives left 40; an object of width 10 moves to x 45, half
        // its width right of that edge.
        const double left = r.x() - r.width() * 0.5;
        o.moveTo(left + o.width() * 0.5, o.y());
    });
}

void View::alignObjectsRight()
{
    alignSelection("Align Right", [](Object& o, Object& r) {
        const double right = r.x() + r.width() * 0.5;
        o.moveTo(right - o.width() * 0.5, o.y());
    });
}

void View::alignObjectsTop()
{
    alignSelection("Align Top", [](Object& o, Object& r) {
        // A larger y counts as the top here, so the top edge is the centre plus half the height.
        const double top = r.y() + r.height() * 0.5;
        o.moveTo(o.x(), top - o.height() * 0.5);
    });
}

void View::alignObjectsBottom()
{
    alignSelection("Align Bottom", [](Object& o, Object& r) {
        const double bottom = r.y() - r.height() * 0.5;
        o.moveTo(o.x(), bottom + o.height() * 0.5);
    });
}

void View::alignObjectsX()
{
    alignSelection("Align X Center", [](Object& o, Object& r) { o.moveTo(r.x(), o.y()); });
}

void View::alignObjectsY()
{
    alignSelection("Align Y Center", [](Object& o, Object& r) { o.moveTo(o.x(), r.y()); });
}

void View::setSameSize()
{
    alignSelection("Same Size", [](Object& o, Object& r) { o.resize(r.width(), r.height()); });
}

void View::setSameWidth()
{
    alignSelection("Same Width", [](Object& o, Object& r) { o.resize(r.width(), o.height()); });
}

void View::setSameHeight()
{
    alignSelection("Same Height", [](Object& o, Object& r) { o.resize(o.width(), r.height()); });
}

void View::setIdentityMatrix()
{
    alignSelection("Reset Matrix", [](Object& o, Object&) { o.setIdentityMatrix(); });
}

template <class Key, class Place>
void View::distribute(const char* text, Key key, Place place)
{
    registerUndo(text);
    // Equal keys keep the order of the walk: a multimap inserts behind them.
    std::multimap<double, SmartPtr<Object>> sorted;
    for (SmartPtr<Object>& object : *mCurrentObjects)
        if (object->selected())
            sorted.emplace(key(*object), object);
    const size_t n = sorted.size();
    // The undo step is already registered, so a selection of fewer than three still leaves a step
    // that changes nothing.
    if (n < 3)
        return;
    const double min = sorted.begin()->first;
    const double max = sorted.rbegin()->first;
    // Example: keys 0, 2 and 10 give step 5, so the objects are placed at 0, 5 and 10. The first
    // and last keep their key up to rounding.
    const double step = (max - min) / static_cast<double>(n - 1);
    int rank = 0;
    for (auto& entry : sorted)
        place(*entry.second, min + rank++ * step);
    notify(NotifyObjects);
    calcSticky();
}

void View::distributeObjectsCenterX()
{
    distribute("Distribute Center X", [](Object& o) { return o.x(); },
               [](Object& o, double at) { o.moveTo(at, o.y()); });
}

void View::distributeObjectsLeftX()
{
    distribute("Distribute Left X", [](Object& o) { return o.xMin(); },
               [](Object& o, double at) { o.moveTo(at + o.width() / 2.0, o.y()); });
}

void View::distributeObjectsRightX()
{
    distribute("Distribute Right X", [](Object& o) { return o.xMax(); },
               [](Object& o, double at) { o.moveTo(at - o.width() / 2.0, o.y()); });
}

void View::distributeObjectsCenterY()
{
    distribute("Distribute Center Y", [](Object& o) { return o.y(); },
               [](Object& o, double at) { o.moveTo(o.x(), at); });
}

void View::distributeObjectsTopY()
{
    // The centre goes half a height below the rank's value, the top being the larger y.
    distribute("Distribute Top Y", [](Object& o) { return o.yMax(); },
               [](Object& o, double at) { o.moveTo(o.x(), at - o.height() / 2.0); });
}

void View::distributeObjectsBottomY()
{
    distribute("Distribute Bottom Y", [](Object& o) { return o.yMin(); },
               [](Object& o, double at) { o.moveTo(o.x(), at + o.height() / 2.0); });
}

void View::distributeObjectsSpaceX()
{
    distributeSpace(true);
}

void View::distributeObjectsSpaceY()
{
    distributeSpace(false);
}

void View::distributeSpace(bool alongX)
{
    registerUndo(alongX ? "Distribute Space X" : "Distribute Space Y");
    std::multimap<double, SmartPtr<Object>> sorted;
    double sizes = 0.0;
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        // The sizes include the two outer objects, which do not move.
        sizes += alongX ? object->width() : object->height();
        sorted.emplace(alongX ? object->x() : object->y(), object);
    }
    const size_t n = sorted.size();
    if (n < 3)
        return;
    // Ends are chosen by centre, and their outer edges bound the span.
    Object& first = *sorted.begin()->second;
    Object& last = *sorted.rbegin()->second;
    const double low = alongX ? first.xMin() : first.yMin();
    const double high = alongX ? last.xMax() : last.yMax();
    // Example along X, three objects 10 wide: first at 0..10, last at 90..100, sizes 30, gap (100
    // - 30 - 0) / 2 = 35. The middle one moves to centre 50, spanning 45..55. When sizes exceed
    // the span the gap goes negative and the objects overlap.
    const double gap = (high - sizes - low) / static_cast<double>(n - 1);
    double c = alongX ? first.xMax() : first.yMax();
    // The outer two stay; each inner one follows its left (lower) neighbour.
    auto it = std::next(sorted.begin());
    // Ranks 0 and n-1 are skipped, so only the inner objects move.
    for (size_t rank = 1; rank + 1 < n; ++rank, ++it) {
        Object& o = *it->second;
        const double half = (alongX ? o.width() : o.height()) / 2.0;
        c += gap + half;
        if (alongX)
            o.moveTo(c, o.y());
        else
            o.moveTo(o.x(), c);
        // c now holds the moved object's far edge, where the next gap starts.
        c += half;
    }
    notify(NotifyObjects);
    calcSticky();
}

} // namespace Quarn2D

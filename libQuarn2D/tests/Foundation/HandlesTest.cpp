// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Model.h"
#include "Foundation/Observer.h"
#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn2D;

namespace {

// Counts live instances so tests can see exactly when the last handle lets go.
struct Item
{
    // alive counts constructed minus destroyed Items, and clone returns null when the item was
    // made non-cloneable.
    explicit Item(int v, bool cloneable = true) : value(v), cloneable(cloneable) { ++alive; }
    virtual ~Item() { --alive; }
    Item* clone() const { return cloneable ? new Item(value, cloneable) : nullptr; }
    int value;
    bool cloneable;
    static int alive;
};
int Item::alive = 0;

std::vector<int> values(PtrList<Item>& list)
{
    std::vector<int> out;
    // Walks with the list's own cursor: first() resets it, and next() returns a null handle after
    // the last item.
    for (SmartPtr<Item> p = list.first(); !p.isNull(); p = list.next())
        out.push_back(p->value);
    return out;
}

} // namespace

TEST(SmartPtrTest, LastReleaseDeletesAndNullAllocatesNothing)
{
    {
        // A null handle owns no block, and a copy of it owns none either; it compares equal to a
        // default handle.
        SmartPtr<Item> empty(nullptr);
        SmartPtr<Item> copy = empty;
        EXPECT_TRUE(copy.isNull());
        EXPECT_EQ(copy.block(), nullptr);
        EXPECT_TRUE(SmartPtr<Item>() == empty);
    }
    {
        SmartPtr<Item> a(new Item(1));
        SmartPtr<Item> b = a;
        // Copying shares the block, so both handles report 2.
        EXPECT_EQ(a.count(), 2);
        b = a; // same block: no change
        a = a;
        EXPECT_EQ(a.count(), 2);
        a = SmartPtr<Item>();
        // The object lives on while b still holds the block.
        EXPECT_EQ(Item::alive, 1);
        EXPECT_EQ(b.count(), 1);
    }
    EXPECT_EQ(Item::alive, 0);
}

TEST(SmartPtrTest, IdentityIsTheBlockNotTheObject)
{
    SmartPtr<Item> a(new Item(7));
    SmartPtr<Item> b(new Item(7));
    SmartPtr<Item> c = a;
    EXPECT_TRUE(a == c);
    // Equality compares blocks, so two Items with the same value differ. < orders blocks, so
    // exactly one direction holds.
    EXPECT_FALSE(a == b);
    EXPECT_NE(a < b, b < a);
}

TEST(PtrListTest, NullItemsAndUnknownPositionsChangeNothing)
{
    PtrList<Item> list;
    SmartPtr<Item> a(new Item(1)), b(new Item(2)), stranger(new Item(9));
    // A null item is not appended.
    list.append(SmartPtr<Item>());
    EXPECT_TRUE(list.empty());
    list.append(a);
    list.insertBefore(SmartPtr<Item>(), b); // null position appends
    // stranger is not in the list, so items 3 and 4 are not added.
    list.insertAfter(stranger, SmartPtr<Item>(new Item(3)));
    list.insertBefore(stranger, SmartPtr<Item>(new Item(4)));
    EXPECT_EQ(values(list), (std::vector<int>{1, 2}));
    list.insertBefore(b, SmartPtr<Item>(new Item(5)));
    list.insertAfter(a, SmartPtr<Item>(new Item(6)));
    // 5 goes before 2 and 6 goes after 1.
    EXPECT_EQ(values(list), (std::vector<int>{1, 6, 5, 2}));
}

TEST(PtrListTest, RemoveTakesEveryShareOfTheBlock)
{
    {
        PtrList<Item> list;
        SmartPtr<Item> a(new Item(1));
        list.append(a);
        list.append(SmartPtr<Item>(new Item(2)));
        list.append(a);
        a = SmartPtr<Item>(); // the list holds the only handles now
        SmartPtr<Item> first = list.first();
        // remove drops every entry sharing the block, which here is both copies of item 1.
        // Releasing first then deletes it, leaving only item 2 alive.
        list.remove(first);
        first = SmartPtr<Item>();
        EXPECT_EQ(values(list), (std::vector<int>{2}));
        EXPECT_EQ(Item::alive, 1);
    }
    EXPECT_EQ(Item::alive, 0);
}

TEST(PtrListTest, MoveUpAndDownAtTheEndsDoNothing)
{
    PtrList<Item> list;
    SmartPtr<Item> a(new Item(1)), b(new Item(2)), c(new Item(3));
    list.append(a);
    list.append(b);
    list.append(c);
    // Moving the first item up or the last item down does nothing. Otherwise the item swaps with
    // its neighbour: c up gives 1,3,2, then a down gives 3,1,2.
    list.moveUp(a);
    list.moveDown(c);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
    list.moveUp(c);
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 2}));
    list.moveDown(a);
    EXPECT_EQ(values(list), (std::vector<int>{3, 1, 2}));
    // An item that is not in the list is ignored.
    list.moveDown(SmartPtr<Item>(new Item(8)));
    EXPECT_EQ(values(list), (std::vector<int>{3, 1, 2}));
}

TEST(PtrListTest, CloneIsDeepAndSkipsNullClones)
{
    PtrList<Item> list;
    EXPECT_TRUE(list.clone().empty());
    list.setName("objects");
    list.append(SmartPtr<Item>(new Item(1)));
    list.append(SmartPtr<Item>(new Item(2, false)));
    list.append(SmartPtr<Item>(new Item(3)));
    // clone calls each item's clone, skips null results and leaves the name empty. The copies are
    // new blocks, each held once.
    PtrList<Item> copy = list.clone();
    EXPECT_EQ(values(copy), (std::vector<int>{1, 3}));
    EXPECT_TRUE(copy.name().empty());
    for (const auto& p : copy) {
        EXPECT_EQ(p.count(), 1);
        EXPECT_FALSE(list.contains(p));
    }
    PtrList<Item> shared = list; // assignment shares the objects
    // The name comes along with the shared objects, and the first item is now held by both lists,
    // so its count is 2.
    EXPECT_EQ(shared.name(), "objects");
    EXPECT_EQ(list.front().count(), 2);
}

TEST(PtrListTest, WalkStopsAtTheEnd)
{
    PtrList<Item> list;
    EXPECT_TRUE(list.first().isNull());
    list.append(SmartPtr<Item>(new Item(1)));
    EXPECT_EQ(list.first()->value, 1);
    // next past the end keeps returning null.
    EXPECT_TRUE(list.next().isNull());
    EXPECT_TRUE(list.next().isNull());
}

namespace {

struct Subject : Model
{
};

struct Recorder : Observer
{
    void update(Model* model, int code) override { calls.emplace_back(model, code); }
    std::vector<std::pair<Model*, int>> calls;
};

// Detaches another observer while it is notified.
struct Detacher : Observer
{
    // Detaches victim from the model that is notifying it.
    void update(Model* model, int) override { model->detach(victim); }
    Observer* victim = nullptr;
};

} // namespace

TEST(ModelTest, ObserverAttachedTwiceIsToldTwiceAndDetachedOnce)
{
    Subject subject;
    Recorder r;
    subject.attach(&r);
    // Attaching twice registers two entries and notify calls both, yet a single detach removes
    // both.
    subject.attach(&r);
    subject.notify(3);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0], std::make_pair(static_cast<Model*>(&subject), 3));
    subject.detach(&r);
    subject.notify(4);
    EXPECT_EQ(r.calls.size(), 2u);
    Recorder stranger;
    // Detaching an observer that was never attached is ignored.
    subject.detach(&stranger); // ignored
}

TEST(ModelTest, ObserverDetachedDuringNotifyIsNotCalled)
{
    Subject subject;
    Detacher d;
    Recorder r;
    d.victim = &r;
    subject.attach(&d);
    subject.attach(&r);
    // d is attached first, so it runs first and removes r before r's turn comes.
    subject.notify(1);
    EXPECT_TRUE(r.calls.empty());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Md5.h"
#include "Resources/Stroke.h"
#include "Resources/StrokeContainer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn2D;

TEST(StrokeTest, BuiltInStipplesKeepTheirIds)
{
    // Strokes made before the store's first use must not shift the built-in ids.
    Stroke early;
    Stroke later;
    const StrokeContainer& store = StrokeContainer::instance();
    const unsigned Expected[] = {0xFFFF, 0xAAAA, 0xCCCC, 0xF0F0, 0xFF00, 0x8888, 0x8080, 0x8181, 0xEEEE, 0x0C0F};
    // Ids 1 to 10 match Expected[id - 1], each with factor 1.
    for (unsigned id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(store.getStipple(id), Expected[id - 1]);
        ASSERT_FALSE(store.getStroke(id).isNull());
        EXPECT_EQ(store.getStroke(id)->id(), id);
        EXPECT_EQ(store.getStroke(id)->factor(), 1);
    }
    // Ids outside 1 to 10 give 0xFFFFFFFF, and getStroke gives null.
    EXPECT_EQ(store.getStipple(0), 0xFFFFFFFFu);
    EXPECT_EQ(store.getStipple(11), 0xFFFFFFFFu);
    EXPECT_TRUE(store.getStroke(11).isNull());

    std::vector<unsigned> ids;
    PtrList<Stroke> all = store.strokes();
    // The list is walked with first() and next() until a null pointer and must come back in id
    // order.
    for (SmartPtr<Stroke> s = all.first(); !s.isNull(); s = all.next())
        ids.push_back(s->id());
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(StrokeTest, EqualStrokeTakesTheStoredId)
{
    StrokeContainer& store = StrokeContainer::instance();
    SmartPtr<Stroke> dashed(new Stroke());
    dashed->setData(1, 0xAAAA);
    // Factor 1 with this pattern equals built-in stroke 2, so the new stroke takes id 2.
    EXPECT_EQ(store.add(dashed), 2u);
    EXPECT_EQ(dashed->id(), 2u);
    // The store keeps its own stroke and does not grow past ten.
    EXPECT_NE(store.getStroke(2), dashed);
    EXPECT_EQ(store.strokes().size(), 10u);
}

TEST(StrokeTest, HashCoversFactorAndPatternLowByteFirst)
{
    Stroke stroke;
    stroke.setData(1, 0x0C0F);
    // Factor 1 as two bytes, low byte first, then 0x0C0F as 0x0F, 0x0C.
    const unsigned char bytes[] = {0x01, 0x00, 0x0F, 0x0C};
    EXPECT_EQ(stroke.hash(), Md5().getMd5(bytes, 4));
    stroke.setData(2, 0x0C0F);
    EXPECT_NE(stroke.hash(), Md5().getMd5(bytes, 4));
}

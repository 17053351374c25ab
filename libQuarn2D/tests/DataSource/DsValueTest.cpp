// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DsProperty.h"
#include "DataSource/DsVariable.h"

#include <gtest/gtest.h>

using namespace Quarn2D;

TEST(DsPropertyTest, FreshDescription)
{
    const DsProperty p;
    EXPECT_EQ(p.name(), "Empty Property");
    EXPECT_EQ(p.unit(), "");
    EXPECT_EQ(p.type(), DsTextLine);
    EXPECT_EQ(p.min(), 0.0);
    EXPECT_EQ(p.max(), 0.0);
    EXPECT_EQ(p.step(), 1.0);
    EXPECT_EQ(p.precision(), 0u);
    EXPECT_TRUE(p.comboBoxEntries().empty());
    EXPECT_EQ(p.dsDefault().text, "0");
    EXPECT_EQ(p.dsDefault().number, 0.0);
}

// clear() resets the name and drops the combo entries, but the id set before and the default stay
// as they were.
TEST(DsPropertyTest, ClearKeepsIdAndDefault)
{
    DsProperty p;
    p.setId(4);
    p.setName("Port");
    p.setType(DsComboBox);
    // setRange keeps the order it is given: with 10 and 2, min() reads 10 and max() reads 2, with
    // no swap.
    p.setRange(10, 2);
    EXPECT_EQ(p.min(), 10.0);
    EXPECT_EQ(p.max(), 2.0);
    p.addComboEntry("Sine", 1, nullptr);
    p.setDefault(DsValue{"x", 5});
    p.clear();
    EXPECT_EQ(p.id(), 4);
    EXPECT_EQ(p.name(), "Empty Property");
    EXPECT_TRUE(p.comboBoxEntries().empty());
    EXPECT_EQ(p.dsDefault().text, "x");
    EXPECT_EQ(p.dsDefault().number, 5.0);
}

TEST(DsVariableTest, PropertiesInsertOnLookupAndCopyIndependently)
{
    DsVariable v;
    EXPECT_EQ(v.value().text, "0");
    // Reading a missing key inserts a property valued "0"/0 and returns a reference to it, so
    // afterwards count(7) is 1.
    const DsValue& seven = v.dsProperty(7);
    EXPECT_EQ(seven.text, "0");
    EXPECT_EQ(seven.number, 0.0);
    EXPECT_EQ(v.dsProperties().count(7), 1u);
    v.setDsProperty(1, DsValue{"a", 1});
    // The copy holds its own property map, so writing 9 through it leaves the original's 1.
    DsVariable copy = v;
    copy.dsProperty(1).number = 9;
    EXPECT_EQ(v.dsProperty(1).number, 1.0);
}

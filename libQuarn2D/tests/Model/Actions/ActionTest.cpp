// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Actions/Action.h"
#include "DataSource/DsVariable.h"
#include "Model/Actions/Transformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Quarn2D;

namespace {

// Builds a table holding exactly the given thresholds, in the given order, with each value set to
// twice its threshold so a lookup result shows which entry it came from by both fields.
ActionThreshold table(std::initializer_list<double> thresholds)
{
    ActionThreshold t;
    // A new table already holds one default entry (see expectNewTable), so it is cleared first;
    // table({}) thus yields a truly empty table.
    t.values.clear();
    for (double v : thresholds) {
        ThresholdValue e;
        e.threshold = v;
        e.value = v * 2.0;
        t.values.push_back(e);
    }
    return t;
}

// Checks the single default entry every new threshold table starts with: range 0 to 1, threshold
// 0, visible, opaque red, value 1.
void expectNewTable(const ActionThreshold& t)
{
    EXPECT_EQ(t.min, 0.0);
    EXPECT_EQ(t.max, 1.0);
    ASSERT_EQ(t.values.size(), 1u);
    EXPECT_EQ(t.values[0].threshold, 0.0);
    EXPECT_TRUE(t.values[0].visible);
    EXPECT_EQ(t.values[0].color, Color(255, 0, 0, 255));
    EXPECT_EQ(t.values[0].value, 1.0);
}

} // namespace

TEST(ActionTest, NewActionDefaults)
{
    // No variable is attached, so variable() is null even though the parameter's variable name
    // reads "None".
    const Action a;
    EXPECT_EQ(a.type(), ActionNone);
    EXPECT_FALSE(a.selected());
    EXPECT_EQ(a.variable(), nullptr);
    const ActionParameter p = a.actionParameter();
    EXPECT_EQ(p.variable, "None");
    EXPECT_EQ(p.input1, 0.0);
    EXPECT_EQ(p.input2, 1.0);
    EXPECT_EQ(p.output1, 0.0);
    EXPECT_EQ(p.output2, 1.0);
    EXPECT_FALSE(p.limit);
    EXPECT_EQ(a.actionParameterRotate().axis, 2);
    EXPECT_EQ(a.actionParameterScale().axis, 0);
    EXPECT_EQ(a.actionParameterVisible().type, 1);
    EXPECT_EQ(a.actionParameterVisible().value, 1);
    EXPECT_EQ(a.actionParameterColor().color1, Color(255, 0, 0, 255));
    EXPECT_EQ(a.actionParameterColor().color2, Color(255, 0, 0, 255));
    EXPECT_EQ(a.actionParameterText().text, "%f");
    EXPECT_EQ(a.actionParameterText().textFormat, TextFormatNone);
    const ActionParameterMouse m = a.actionParameterMouse();
    EXPECT_EQ(m.mouseButton, MouseButtonLeft);
    EXPECT_EQ(m.mouseAction, MousePress);
    EXPECT_EQ(m.mouseSetMode, 1);
    EXPECT_EQ(m.mouseIncMode, 1);
    EXPECT_EQ(m.loopMin, 0.0);
    EXPECT_EQ(m.loopMax, 1.0);
    EXPECT_EQ(m.incValue, 1.0);
    EXPECT_TRUE(m.activeInvisible);
    EXPECT_EQ(m.pressValue, 0.0);
    expectNewTable(a.actionParameterVisible().thresholds);
    expectNewTable(a.actionParameterColor().thresholds);
    expectNewTable(a.actionParameterLineWidth().thresholds);
    expectNewTable(a.actionParameterLineStyle().thresholds);
    expectNewTable(a.actionParameterFillStyle().thresholds);
}

// Types 1 to 14 have names; -1, 0 and 15 all fall back to "-". The int is cast to the enum so that
// values outside it can be passed in.
TEST(ActionTest, NameOfEveryType)
{
    const struct
    {
        int type;
        const char* name;
    } cases[] = {{-1, "-"},          {0, "-"},           {1, "Rotate"},      {2, "Translate"},
                 {3, "Scale"},       {4, "Fill"},        {5, "Visible"},     {6, "Fill Color"},
                 {7, "Line Color"},  {8, "Line Width"},  {9, "Line Style"},  {10, "Fill Style"},
                 {11, "Ellipse Segment"}, {12, "Text"},  {13, "Mouse Input"}, {14, "Translate Node"},
                 {15, "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Action a;
        a.setType(static_cast<EActionType>(c.type));
        EXPECT_EQ(a.name(), c.name);
    }
}

// The expected results follow output1 + (number - input1) * (output2 - output1) / (input2 -
// input1); e.g. 20 gives 0 + 20 * 100 / 10 = 200, which the limit cuts to output2, 100.
TEST(ActionTest, LinearMappingWithAndWithoutLimit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        double input1, input2, output1, output2;
        bool limit;
        double number;
        double expected;
    } cases[] = {
        {"inside", 0, 10, 0, 100, false, 5, 50},
        {"above unclamped", 0, 10, 0, 100, false, 20, 200},
        {"above clamped", 0, 10, 0, 100, true, 20, 100},
        {"below unclamped", 0, 10, 0, 100, false, -5, -50},
        {"below clamped", 0, 10, 0, 100, true, -5, 0},
        // Reversed output: the test against output1 comes first, so the clamp is lopsided.
        {"reversed raw 0.5", 0, 1, 1, 0, true, 0.5, 1},
        {"reversed raw 1.5", 0, 1, 1, 0, true, -0.5, 0},
        {"reversed raw -0.5", 0, 1, 1, 0, true, 1.5, 1},
        {"not a number clamped", 0, 10, 3, 100, true, nan, 3},
        {"empty input range", 4, 4, 7, 100, false, 9, 7},
        {"empty input range clamped reversed", 4, 4, 7, 1, true, 9, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DsVariable v;
        v.value().number = c.number;
        Action a;
        a.setActionParameter({"x", c.input1, c.input2, c.output1, c.output2, c.limit});
        // The action keeps the address of v, which is declared before it and so outlives it within
        // each loop pass.
        a.setVariable(&v);
        const double r = a.value();
        // Checks that neither NaN input nor a zero-width input range leaks a NaN or infinity into
        // the result.
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_DOUBLE_EQ(r, c.expected);
    }
}

TEST(ActionTest, WritingAndReadingBackThroughTheVariable)
{
    Action a;
    // With no variable attached, reads give 0 and an empty string, and the two setters that follow
    // are expected to return without effect.
    EXPECT_EQ(a.value(), 0.0);
    EXPECT_EQ(a.inverseValue(), 0.0);
    EXPECT_EQ(a.svalue(), "");
    a.setValue(3.0);
    a.setRawValue(3.0);

    DsVariable v;
    v.value() = DsValue{"fifty", 50.0};
    a.setActionParameter({"x", 0, 10, 0, 100, false});
    a.setVariable(&v);
    // inverseValue maps the variable's number back through the line: 50 on outputs 0 to 100 gives
    // 50 * 10 / 100 = 5 on inputs 0 to 10.
    EXPECT_DOUBLE_EQ(a.inverseValue(), 5.0);
    EXPECT_EQ(a.svalue(), "fifty");

    v.value().number = 0.0;
    // setValue maps input 5 forward to 50 and writes only the number; the text "fifty" is left as
    // it was.
    a.setValue(5.0);
    EXPECT_DOUBLE_EQ(v.value().number, 50.0);
    EXPECT_EQ(v.value().text, "fifty");
    a.setValue(a.inverseValue());
    EXPECT_DOUBLE_EQ(v.value().number, 50.0);
    // setRawValue stores the number as given, with no mapping.
    a.setRawValue(7.5);
    EXPECT_EQ(v.value().number, 7.5);

    a.setActionParameter({"x", 0, 10, 0, 100, true});
    // With the limit on, 20 maps to 200 and is clamped to output2, 100.
    a.setValue(20.0);
    EXPECT_EQ(v.value().number, 100.0);

    // An empty output range has no inverse slope: the input range's start.
    a.setActionParameter({"x", 2, 10, 5, 5, false});
    EXPECT_EQ(a.inverseValue(), 2.0);
    a.setActionParameter({"x", 3, 3, 5, 6, false});
    // A zero-width input range (3 to 3) writes output1, 5, whatever value is passed.
    a.setValue(99.0);
    EXPECT_EQ(v.value().number, 5.0);
}

// The cases pin the lookup to stored order rather than sorted order: in {10, 0, 20} the value 15
// passes 10 and 0, stops at 20 and gets 0, the entry before it; 5 stops at the first entry and
// gets that entry itself.
TEST(ActionTest, ThresholdLookupWalksStoredOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        ActionThreshold thresholds;
        double value;
        double expected;
    } cases[] = {
        {"between", table({0, 10, 20}), 15, 10},
        {"on a threshold", table({0, 10, 20}), 10, 10},
        {"below all", table({0, 10, 20}), -1, 0},
        {"above all", table({0, 10, 20}), 25, 20},
        {"not a number", table({0, 10, 20}), nan, 0},
        {"unsorted below first", table({10, 0, 20}), 5, 10},
        {"unsorted picks entry before 20", table({10, 0, 20}), 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each expected threshold is also checked against its doubled value, which is how table()
        // filled the entries.
        const ThresholdValue r = c.thresholds.getValueAt(c.value, ThresholdValue());
        EXPECT_EQ(r.threshold, c.expected);
        EXPECT_EQ(r.value, c.expected * 2.0);
    }

    ThresholdValue fallback;
    fallback.threshold = 42;
    fallback.visible = false;
    fallback.color = Color(1, 2, 3, 4);
    fallback.value = -7;
    // An empty table returns the fallback entry unchanged in every field.
    const ThresholdValue r = table({}).getValueAt(5, fallback);
    EXPECT_EQ(r.threshold, 42);
    EXPECT_FALSE(r.visible);
    EXPECT_EQ(r.color, Color(1, 2, 3, 4));
    EXPECT_EQ(r.value, -7);
}

// Expected codes are plain ints; "%hd" gives 3, the code that CalcTextFormatOnlyForTextActions
// names TextFormatShort.
TEST(ActionTest, TextFormatClassification)
{
    const struct
    {
        std::string format;
        int expected;
    } cases[] = {
        {"%f", 10}, {"%.2lf", 10}, {"%Lg", 11}, {"%d", 5}, {"%ld", 5}, {"%lld", 7}, {"%hhd", 1},
        {"%hd", 3}, {"%5hu", 4}, {"%hhx", 2}, {"%c", 0}, {"%s", 9}, {"%X", 12}, {"100%", 12},
        {"%%", 12}, {"abc", 12}, {"Value: %hd", 3}, {"T=%lld s", 7}, {"50% off", 6}, {"%llu", 8},
        {"", 12}, {"%", 12}, {"%5.1f", 10}, {"%d%%", 5}, {"%% %hd", 3},
        // Only formats whose single printf conversion is the classified one keep a code.
        {"%n", 12}, {"%s%s", 12}, {"%*d", 12}, {"%d %s", 12}, {"%.*f", 12}, {"%1$d", 12},
        {"%d %n", 12}, {"%%d %s", 12}, {"%Xd", 12}, {"%pd", 12}, {"%5", 12}, {"%%d", 12},
        {std::string("%d\0%s", 5), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Action::getTextFormat(c.format), c.expected);
    }
}

TEST(ActionTest, CalcTextFormatOnlyForTextActions)
{
    Action a;
    ActionParameterText t;
    t.text = "%hd";
    a.setActionParameterText(t);
    // calcTextFormat leaves textFormat alone unless the type is ActionText, even when the text
    // holds a valid format.
    a.setType(ActionRotate);
    a.calcTextFormat();
    EXPECT_EQ(a.actionParameterText().textFormat, TextFormatNone);
    a.setType(ActionText);
    a.calcTextFormat();
    EXPECT_EQ(a.actionParameterText().textFormat, TextFormatShort);
}

TEST(ActionTest, CloneCopiesEverythingAndOwnsItsTables)
{
    DsVariable v;
    Action a;
    a.setType(ActionLineWidth);
    a.setSelected(true);
    ActionParameterLineWidth w;
    w.type = 1;
    w.thresholds = table({0, 1, 2});
    a.setActionParameterLineWidth(w);
    ActionParameterMouse m;
    m.pressX = 12.5;
    m.pressValue = 3.0;
    a.setActionParameterMouse(m);
    a.setVariable(&v);

    // The clone shares the variable pointer (same address) but gets its own copies of the
    // parameter blocks.
    std::unique_ptr<Action> c(a.clone());
    EXPECT_EQ(c->type(), ActionLineWidth);
    EXPECT_TRUE(c->selected());
    EXPECT_EQ(c->variable(), &v);
    EXPECT_EQ(c->actionParameterMouse().pressX, 12.5);
    EXPECT_EQ(c->actionParameterMouse().pressValue, 3.0);
    ASSERT_EQ(c->actionParameterLineWidth().thresholds.values.size(), 3u);

    ActionParameterLineWidth changed = c->actionParameterLineWidth();
    // Editing the clone's copy (value 99, dropped last entry) must not reach the source, whose
    // entry 1 keeps 2.0, twice threshold 1.
    changed.thresholds.values[1].value = 99.0;
    changed.thresholds.values.pop_back();
    c->setActionParameterLineWidth(changed);
    const ActionParameterLineWidth source = a.actionParameterLineWidth();
    ASSERT_EQ(source.thresholds.values.size(), 3u);
    EXPECT_EQ(source.thresholds.values[1].value, 2.0);
}

TEST(TransformationTest, DefaultsNamesAndClone)
{
    Transformation t;
    EXPECT_EQ(t.name(), "-");
    EXPECT_EQ(t.value(), 0.0);
    EXPECT_FALSE(t.selected());
    EXPECT_EQ(t.transformationParameterRotate().axis, 2);
    EXPECT_EQ(t.transformationParameterScale().axis, 0);
    t.setType(TransformationRotate);
    EXPECT_EQ(t.name(), "Rotate");
    // Type 3 lies past the named transformation types and falls back to "-".
    t.setType(static_cast<ETransformationType>(3));
    EXPECT_EQ(t.name(), "-");

    t.setType(TransformationScale);
    EXPECT_EQ(t.name(), "Scale");
    t.setSelected(true);
    t.setTransformationParameterScale({1});
    t.setValue(2.5);
    std::unique_ptr<Transformation> c(t.clone());
    EXPECT_EQ(c->type(), TransformationScale);
    EXPECT_TRUE(c->selected());
    EXPECT_EQ(c->transformationParameterScale().axis, 1);
    EXPECT_EQ(c->value(), 2.5);
    // Changing the clone afterwards leaves the source's value 2.5 and axis 1 intact.
    c->setValue(4.0);
    c->setTransformationParameterScale({2});
    EXPECT_EQ(t.value(), 2.5);
    EXPECT_EQ(t.transformationParameterScale().axis, 1);
}

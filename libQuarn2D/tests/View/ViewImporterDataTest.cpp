// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSources.h"
#include "View/ViewImporter.h"
#include "support/OldViewFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

namespace {

// Adds nothing of its own; start, source, load, printed, object and the view all come from
// OldViewTest.
class ViewImporterDataTest : public OldViewTest
{
};

TEST_F(ViewImporterDataTest, DataSourceBlockMapsTypesSettingsAndVariables)
{
    OldFile o = start();
    o.i(20).i(6);
    // Source with old type 606: its settings "12.5" and "text" become properties, parsed to the
    // numbers 12.5 and 0, and its variable default "21.5" is parsed the same way.
    source(o, 606, {"12.5", "text"}, 0, {{0, "Temp", "21.5", {}}});
    source(o, 2, {}, 2, {{0, "Level", "1", {{0, "12.5"}, {0, ""}}}, {0, "Flow", "1", {{7, ""}, {1, "x"}}}});
    // Old type 3 is the one source here that gets the replacement message; it comes out with id 5,
    // the same id as types 606 and 2.
    source(o, 3, {}, 0, {{0, "Lost", "0", {}}});
    // Old type 1 becomes id 1. Its second parameter is a frequency code: code 4 comes out as
    // 0.200000, and 10, outside 0..9, is kept as 10.000000.
    source(o, 1, {}, 2, {{0, "Wave", "0", {{0, "1"}, {4, ""}}}, {0, "Slow", "0", {{0, "1"}, {10, ""}}}});
    // For variables of type 6 the expression is wrapped as "int (...)", and an empty one gives
    // "int ()". A type 2 variable keeps its text "3" as it is.
    source(o, 6, {}, 1, {{6, "Sum", "0", {{0, "a+b"}}}, {6, "None", "0", {{0, ""}}}, {2, "Plain", "0", {{0, "3"}}}});
    // For old type 4, the variable's own type number 3 ends up as property 1, formatted as
    // "3.000000".
    source(o, 4, {}, 0, {{3, "Port", "0", {}}});
    o.mark();
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.dataSources().size(), 6u);
    // Raw pointers are gathered in list order so the sources can be checked by position; the
    // view's SmartPtrs keep them alive.
    std::vector<DataSource*> s;
    for (SmartPtr<DataSource>& d : view.dataSources())
        s.push_back(d.get());

    EXPECT_EQ(s[0]->info()->id, 5);
    EXPECT_EQ(s[0]->dsProperty(0).text, "12.5");
    EXPECT_DOUBLE_EQ(s[0]->dsProperty(0).number, 12.5);
    EXPECT_EQ(s[0]->dsProperty(1).text, "text");
    EXPECT_DOUBLE_EQ(s[0]->dsProperty(1).number, 0.0);
    ASSERT_EQ(s[0]->variables().size(), 1u);
    EXPECT_EQ(s[0]->variables()[0].name(), "Temp");
    EXPECT_EQ(s[0]->variables()[0].dsDefault().text, "21.5");
    EXPECT_DOUBLE_EQ(s[0]->variables()[0].dsDefault().number, 21.5);

    // Old type 2: the first parameter is the default; an empty text takes the number.
    EXPECT_EQ(s[1]->info()->id, 5);
    // Level's first parameter text "12.5" becomes the default text and number.
    const DsVariable& level = s[1]->variables()[0];
    EXPECT_EQ(level.dsDefault().text, "12.5");
    EXPECT_DOUBLE_EQ(level.dsDefault().number, 12.5);
    // Flow's first parameter has an empty text, so the default text stays empty. Property 0
    // instead holds the parameter's number 7, printed with six decimals.
    DsVariable flow = s[1]->variables()[1];
    EXPECT_EQ(flow.dsDefault().text, "");
    EXPECT_EQ(flow.dsProperty(0).text, "7.000000");
    EXPECT_DOUBLE_EQ(flow.dsProperty(0).number, 7.0);
    EXPECT_EQ(flow.dsProperty(1).text, "x");

    // Only the type that had no registry entry prints the replacement line.
    EXPECT_EQ(s[2]->info()->id, 5);
    // The message text must match exactly, including its trailing newline.
    EXPECT_TRUE(printed("Error datasource 3 not found, replacing bei Int datasource !\n"));
    EXPECT_FALSE(printed("Error datasource 606"));
    EXPECT_FALSE(printed("Error datasource 5 "));

    // Generated signals: frequency codes 0..9, anything else as read.
    EXPECT_EQ(s[3]->info()->id, 1);
    DsVariable wave = s[3]->variables()[0];
    EXPECT_EQ(wave.dsProperty(1).text, "0.200000");
    EXPECT_DOUBLE_EQ(wave.dsProperty(1).number, 0.2);
    DsVariable slow = s[3]->variables()[1];
    EXPECT_EQ(slow.dsProperty(1).text, "10.000000");

    EXPECT_EQ(s[4]->info()->id, 6);
    DsVariable sum = s[4]->variables()[0];
    EXPECT_EQ(sum.dsProperty(0).text, "int (a+b)");
    EXPECT_DOUBLE_EQ(sum.dsProperty(0).number, 0.0);
    DsVariable none = s[4]->variables()[1];
    EXPECT_EQ(none.dsProperty(0).text, "int ()");
    DsVariable plain = s[4]->variables()[2];
    EXPECT_EQ(plain.dsProperty(0).text, "3");

    EXPECT_EQ(s[5]->info()->id, 4);
    DsVariable port = s[5]->variables()[0];
    EXPECT_EQ(port.dsProperty(1).text, "3.000000");
    EXPECT_DOUBLE_EQ(port.dsProperty(1).number, 3.0);
}

// Action variables that name a source variable are rewritten to "SourceName.Variable", both on the
// group and on its child. Names that match no source, like "Elsewhere", stay unchanged.
TEST_F(ViewImporterDataTest, ActionVariablesAreReboundToTheirSources)
{
    ActionRecord temp;
    temp.variable = "Temp";
    ActionRecord other;
    other.variable = "Elsewhere";
    OldFile o = start();
    groupStart(o, 1);
    box(o, 0, 0, 10, 10, {temp});
    groupEnd(o, {temp, other});
    // The block may follow the objects that use its variables.
    o.i(20).i(1);
    source(o, 606, {}, 0, {{0, "Temp", "0", {}}});
    o.mark();
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> group = object(0);
    ASSERT_EQ(group->actions().size(), 2u);
    EXPECT_EQ(group->actions().front()->actionParameter().variable, "InternalData.Temp");
    EXPECT_EQ(group->actions().back()->actionParameter().variable, "Elsewhere");
    EXPECT_EQ(group->objects().front()->actions().front()->actionParameter().variable, "InternalData.Temp");

    ViewImporter importer;
    // The lookup of a variable's source is case sensitive: "temp" finds nothing and gives an empty
    // name.
    EXPECT_EQ(importer.dataSourceName(&view, "Temp"), "InternalData");
    EXPECT_EQ(importer.dataSourceName(&view, "temp"), "");
}

// ---- Actions -----------------------------------------------------------------------------------

TEST_F(ViewImporterDataTest, ActionRecordsBecomeTheirNewTypes)
{
    // Every record below carries the same two threshold lists, the colours in slot 0 and the
    // widths in slot 1.
    ThresholdList colours;
    colours.min = -5;
    colours.max = 5;
    // The last three numbers of an entry come out as red, green and blue scaled by 255 and
    // truncated: 0.5 gives 127, so the first entry becomes (255, 127, 0).
    colours.entries = {{1.5f, 2, 1, 0.5f, 0}, {3, 4, 0, 0, 1}};
    ThresholdList widths;
    widths.entries = {{0, 8, 0, 0, 0}};

    // Each case pairs an old type with the expected new type and an optional check of its
    // type-specific parameters. A null check means only the type and the common fields are tested.
    const struct
    {
        int oldType;
        EActionType type;
        std::function<void(const Action&)> check;
    } cases[] = {
        {0, ActionText,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterText().text, "%5.1f");
             EXPECT_EQ(a.actionParameterText().textFormat, TextFormatNone);
         }},
        {1, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().axis, 0); }},
        {2, ActionTranslate,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterTranslate().axis, 1);
             EXPECT_EQ(a.actionParameterTranslate().type, 0);
         }},
        {3, ActionScale,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterScale().axis, 0);
             EXPECT_DOUBLE_EQ(a.actionParameterScale().cx, 0.5);
             EXPECT_DOUBLE_EQ(a.actionParameterScale().cy, 0.5);
         }},
        {4, ActionScale, [](const Action& a) { EXPECT_EQ(a.actionParameterScale().axis, 1); }},
        {5, ActionRotate,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterRotate().axis, 2);
             EXPECT_EQ(a.actionParameterRotate().type, 0);
             EXPECT_DOUBLE_EQ(a.actionParameterRotate().cx, 0.5);
             EXPECT_DOUBLE_EQ(a.actionParameterRotate().cy, 0.5);
             EXPECT_DOUBLE_EQ(a.actionParameterRotate().cz, 0.0);
         }},
        {6, ActionNone, [](const Action& a) { EXPECT_EQ(a.name(), "-"); }},
        {7, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().type, 2); }},
        {8, ActionTranslate,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterTranslate().axis, 1);
             EXPECT_EQ(a.actionParameterTranslate().type, 2);
         }},
        {9, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().type, 1); }},
        {10, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().axis, 1); }},
        {11, ActionNone, nullptr},
        {12, ActionLineColor,
         [](const Action& a) {
             const ActionParameterColor p = a.actionParameterColor();
             EXPECT_EQ(p.type, 0);
             EXPECT_EQ(p.component, 0);
             expectColour(p.color1, 255, 0, 0, 255);
             EXPECT_DOUBLE_EQ(p.thresholds.min, -5.0);
             EXPECT_DOUBLE_EQ(p.thresholds.max, 5.0);
             ASSERT_EQ(p.thresholds.values.size(), 2u);
             EXPECT_DOUBLE_EQ(p.thresholds.values[0].threshold, 1.5);
             EXPECT_DOUBLE_EQ(p.thresholds.values[0].value, 2.0);
             EXPECT_TRUE(p.thresholds.values[0].visible);
             expectColour(p.thresholds.values[0].color, 255, 127, 0, 255);
             expectColour(p.thresholds.values[1].color, 0, 0, 255, 255);
         }},
        {13, ActionFillColor,
         [](const Action& a) { EXPECT_EQ(a.actionParameterColor().thresholds.values.size(), 2u); }},
        {14, ActionLineWidth,
         [](const Action& a) {
             ASSERT_EQ(a.actionParameterLineWidth().thresholds.values.size(), 1u);
             EXPECT_DOUBLE_EQ(a.actionParameterLineWidth().thresholds.values[0].value, 8.0);
         }},
        {15, ActionLineStyle,
         [](const Action& a) { EXPECT_TRUE(a.actionParameterLineStyle().thresholds.values.empty()); }},
        {16, ActionScale, [](const Action& a) { EXPECT_EQ(a.actionParameterScale().axis, 3); }},
        {17, ActionVisible,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterVisible().type, 1);
             EXPECT_EQ(a.actionParameterVisible().value, 3);
             EXPECT_TRUE(a.actionParameterVisible().thresholds.values.empty());
         }},
        {18, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 2); }},
        {19, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 3); }},
        {20, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 1); }},
        {21, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 0); }},
        {22, ActionMouseInput,
         [](const Action& a) {
             const ActionParameterMouse p = a.actionParameterMouse();
             EXPECT_EQ(p.mouseButton, MouseButtonRight);
             EXPECT_EQ(p.mouseAction, MouseMoveX);
             EXPECT_EQ(p.mouseSetMode, 0);
             EXPECT_DOUBLE_EQ(p.incValue, -0.5);
             EXPECT_EQ(p.mouseIncMode, 2);
             EXPECT_DOUBLE_EQ(p.loopMin, -1.0);
             EXPECT_DOUBLE_EQ(p.loopMax, 4.0);
             EXPECT_TRUE(p.activeInvisible);
         }},
        {23, ActionNone, nullptr},
    };

    // Every record gets identical settings, so the only difference between actions is the old
    // type. Anchor 3 yields the centre (0.5, 0.5) seen in the scale and rotate checks. The
    // increment 0.5 is read back as -0.5 in this layout, and button 2 gives the right mouse
    // button.
    std::vector<ActionRecord> records;
    for (const auto& c : cases) {
        ActionRecord a;
        a.oldType = c.oldType;
        a.anchor = 3;
        a.lists[0] = colours;
        a.lists[1] = widths;
        a.button = 2;
        a.kind = 2;
        a.setSelector = 2;
        a.incSelector = 0;
        a.increment = 0.5f;
        a.loopMin = -1;
        a.loopMax = 4;
        a.activeInvisible = 1;
        records.push_back(a);
    }
    OldFile o = start();
    box(o, 0, 0, 10, 10, records);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    // The importer prints the number of action records it reads, here 24.
    EXPECT_TRUE(printed("ViewImporter::loadActions nr 24\n"));
    ASSERT_EQ(object(0)->actions().size(), records.size());
    size_t k = 0;
    // Actions come out in record order, so k walks the case table alongside them.
    for (SmartPtr<Action>& action : object(0)->actions()) {
        const auto& c = cases[k++];
        SCOPED_TRACE(c.oldType);
        EXPECT_EQ(action->type(), c.type);
        // Every type keeps the common mapping.
        const ActionParameter p = action->actionParameter();
        // The records set none of these fields, yet every action reports variable "Temp", input2
        // 100, output2 10 and limit on.
        EXPECT_EQ(p.variable, "Temp");
        EXPECT_DOUBLE_EQ(p.input2, 100.0);
        EXPECT_DOUBLE_EQ(p.output2, 10.0);
        EXPECT_TRUE(p.limit);
        if (c.check)
            c.check(*action);
    }
}

// start(2) together with the 302 argument makes the importer read actions through loadActions_302,
// as the printed line shows.
TEST_F(ViewImporterDataTest, RevisionThreeTwoActionsHaveNoLimitAndAFixedVisibleRule)
{
    ActionRecord visible;
    visible.oldType = 17;
    visible.visibleType = 1;
    visible.visibleValue = 9;
    visible.lists[3].entries = {{2, 0, 0, 0, 0}};
    ActionRecord mouse;
    mouse.oldType = 22;
    mouse.setSelector = 1;
    mouse.incSelector = 1;
    mouse.increment = 0.5f;
    OldFile o = start(2);
    rectangle(o, Corners{{0, 0, 10, 10}, {10, 0, 0, 10}}, 1, "Box", {visible, mouse}, 302);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    EXPECT_TRUE(printed("ViewImporter::loadActions_302 nr 2\n"));
    SmartPtr<Action> a = object(0)->actions().front();
    EXPECT_EQ(a->type(), ActionVisible);
    // In this layout limit is off, and the visible rule is always type 0 with value 1, whatever
    // the record holds (1 and 9 here). Its thresholds come from list slot 3.
    EXPECT_FALSE(a->actionParameter().limit);
    EXPECT_EQ(a->actionParameterVisible().type, 0);
    EXPECT_EQ(a->actionParameterVisible().value, 1);
    ASSERT_EQ(a->actionParameterVisible().thresholds.values.size(), 1u);
    EXPECT_DOUBLE_EQ(a->actionParameterVisible().thresholds.values[0].threshold, 2.0);
    SmartPtr<Action> m = object(0)->actions().back();
    // Here the increment keeps its sign (0.5), and incSelector 1 gives increment mode 1.
    EXPECT_EQ(m->actionParameterMouse().mouseSetMode, 0);
    EXPECT_DOUBLE_EQ(m->actionParameterMouse().incValue, 0.5);
    EXPECT_EQ(m->actionParameterMouse().mouseIncMode, 1);
    EXPECT_FALSE(m->actionParameterMouse().activeInvisible);
}

// Anchors 1 to 9 run clockwise from (-0.5, 0.5) to (-0.5, 0), with 9 the centre, and each sets cz
// to 0. Anchors 0 and 10 leave all three values untouched.
TEST(ViewImporterGeometryTest, AnchorsAnglesAndCentres)
{
    const struct
    {
        int anchor;
        double cx, cy;
    } anchors[] = {{1, -0.5, 0.5}, {2, 0, 0.5},  {3, 0.5, 0.5},   {4, 0.5, 0}, {5, 0.5, -0.5},
                   {6, 0, -0.5},   {7, -0.5, -0.5}, {8, -0.5, 0}, {9, 0, 0},   {0, 7, 8}, {10, 7, 8}};
    for (const auto& a : anchors) {
        SCOPED_TRACE(a.anchor);
        double cx = 7, cy = 8, cz = 9;
        ViewImporter::calcCg(a.anchor, cx, cy, cz);
        EXPECT_EQ(cx, a.cx);
        EXPECT_EQ(cy, a.cy);
        EXPECT_EQ(cz, a.anchor >= 1 && a.anchor <= 9 ? 0.0 : 9.0);
    }

    // Results lie in 0..360 and both ends are reachable: 360 and -360 give 360, but 720 gives 0,
    // and -1000 gives 80 (-1000 + 3·360).
    const double angles[][2] = {{-30, 330}, {370, 10}, {-360, 360}, {720, 0}, {360, 360}, {0, 0}, {-1000, 80}};
    for (const auto& a : angles) {
        SCOPED_TRACE(a[0]);
        EXPECT_NEAR(ViewImporter::normalizeAngle(a[0]), a[1], 1e-9);
    }

    std::vector<glm::vec2> none;
    float x0 = 1, x1 = 2, y0 = 3, y1 = 4;
    // With no points, the four bounds keep their incoming values, whose sum is 1 + 2 + 3 + 4 = 10.
    ViewImporter::calcMinMax(none, x0, x1, y0, y1);
    EXPECT_EQ(x0 + x1 + y0 + y1, 10.0f);
    // x spans -4..6 and y spans -1..3, so the centre is the bounding box midpoint (1, 1), not the
    // mean (4/3, 1).
    std::vector<glm::vec2> points{{2, 1}, {-4, 3}, {6, -1}};
    float cx = 0, cy = 0;
    ViewImporter::calcCenter(points, cx, cy);
    EXPECT_FLOAT_EQ(cx, 1.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f);
}

} // namespace

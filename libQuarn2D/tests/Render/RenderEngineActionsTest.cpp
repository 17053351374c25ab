// SPDX-License-Identifier: GPL-3.0-or-later
// Action evaluation of the render engine that needs no OpenGL: text formats,
// visibility, the property-changing actions and the conversions behind them.
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Foundation/MathConvert.h"
#include "OpenGL/MatrixStack.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Render/RenderEngine.h"
#include "Model/Text.h"
#include "View/View.h"
#include "support/PolygonSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

// NaN and infinity inputs for the format and conversion tables.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The new Action goes straight into a SmartPtr. A null variable leaves the action unbound.
SmartPtr<Action> makeAction(EActionType type, DsVariable* variable)
{
    Action* a = new Action;
    a->setType(type);
    a->setVariable(variable);
    return SmartPtr<Action>(a);
}

// calcTextFormat runs after the text is set. The cases with a replaced code show that
// buildTextFormat gives another result when the stored code does not belong to the format.
SmartPtr<Action> textAction(const std::string& format, DsVariable* variable)
{
    SmartPtr<Action> a = makeAction(ActionText, variable);
    ActionParameterText p;
    p.text = format;
    a->setActionParameterText(p);
    a->calcTextFormat();
    return a;
}

// The value carries both the text, read by %s and %ls, and the number, read by every other
// conversion.
DsVariable variableOf(double number, const std::string& text = "")
{
    DsVariable v;
    v.value() = DsValue{text, number};
    return v;
}

TEST(RenderEngineActionsTest, TextFormatsGiveWhatPrintfGivesForTheValue)
{
    struct Case
    {
        // Worked: %hd of 70000.4 rounds to 70000, which as a short is 70000 - 65536 = 4464. %hhd
        // of 200 is 200 - 256 = -56. %hhx of 300 is 300 - 256 = 44, written 2c.
        // 0.49999999999999994, the largest double below a half, must round to 0, not 1.
        const char* name;
        std::string format;
        double number;
        std::string text;
        std::string expected;
    } cases[] = {
        {"float with width", "%5.1f", 3.14159, "", "  3.1"},
        {"int rounds up", "%d", 41.5, "", "42"},
        {"int rounds away from zero", "%d", -41.5, "", "-42"},
        {"just below a half", "%d", 0.49999999999999994, "", "0"},
        {"doubled percent is one", "abc%%", 7, "", "abc%"},
        {"percent around a conversion", "%% %d %%", 7, "", "% 7 %"},
        {"text without conversion", "abc", 7, "", "abc"},
        {"short keeps its low bits", "Value: %hd", 70000.4, "", "Value: 4464"},
        {"signed char", "%hhd", 200, "", "-56"},
        {"unsigned char in hex", "%hhx", 300, "", "2c"},
        {"long gets a long", "%ld", -5, "", "-5"},
        {"long long", "%lld", 1e12, "", "1000000000000"},
        {"long long saturates", "%lld", 1e300, "", "9223372036854775807"},
        {"unsigned long long above 2^63", "%llu", 1e19, "", "10000000000000000000"},
        {"unsigned long long of -1", "%llu", -1, "", "18446744073709551615"},
        {"size_t", "%zu", 5, "", "5"},
        {"intmax_t", "%jd", -3, "", "-3"},
        {"ptrdiff_t", "%td", 2, "", "2"},
        {"NaN as int", "%d", kNaN, "", "0"},
        {"infinity as int", "%lld", -kInf, "", "-9223372036854775808"},
        {"char", "[%c]", 65, "", "[A]"},
        {"wide char", "%lc", 66, "", "B"},
        {"string", "[%5s]", 0, "ab", "[   ab]"},
        {"wide string", "%ls", 0, "hi", "hi"},
        {"long double", "%.2Lf", 2.5, "", "2.50"},
        {"double with l", "%.1lf", 2.25, "", "2.2"},
        {"exponent", "%.2e", 12345, "", "1.23e+04"},
        {"the o of off is the conversion", "50% off", 8, "", "5010ff"},
        {"X is no conversion", "%X", 255, "", "%X"},
        {"h on a string has no type", "%hs", 0, "ab", "%hs"},
        {"percent conversion with a width", "%5%d", 3, "", "%d"},
    };
    // More worked cases: "50% off" reads "% o" as one octal conversion with a space flag, so 8
    // becomes 10 and the result is 5010ff. %.1lf of the exact 2.25 gives 2.2, the half rounding to
    // even. "%5%" prints one percent sign and leaves a literal d.
    RenderEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DsVariable variable = variableOf(c.number, c.text);
        const SmartPtr<Action> action = textAction(c.format, &variable);
        EXPECT_EQ(engine.buildTextFormat(c.format, action), c.expected);
    }

    // Unbound: the value is 0 and the text empty.
    EXPECT_EQ(engine.buildTextFormat("%d", textAction("%d", nullptr)), "0");
    EXPECT_EQ(engine.buildTextFormat("<%s>", textAction("<%s>", nullptr)), "<>");
    // A code that is not the format's own never reaches printf.
    const SmartPtr<Action> stale = textAction("%d", nullptr);
    ActionParameterText p = stale->actionParameterText();
    // With the string code the format comes back as written; with the unknown code 99 the result
    // is empty.
    p.textFormat = TextFormatString;
    stale->setActionParameterText(p);
    EXPECT_EQ(engine.buildTextFormat("%d", stale), "%d");
    p.textFormat = TextFormat(99);
    stale->setActionParameterText(p);
    EXPECT_EQ(engine.buildTextFormat("%d", stale), "");
}

// Run under the sanitizers: none of these may read an argument it was not
// given or build a text beyond the cap.
TEST(RenderEngineActionsTest, HostileFormatsGiveBoundedTexts)
{
    // Each hostile format is returned as written. The exception is "%d\0%s": the std::string holds
    // five characters, but the NUL ends the format before %s, so only the 7 is written.
    struct Case
    {
        const char* name;
        std::string format;
        std::string expected;
    } cases[] = {
        {"writes through a pointer", "%n", "%n"},
        {"two strings", "%s%s", "%s%s"},
        {"width from an argument", "%*d", "%*d"},
        {"precision from an argument", "%.*f", "%.*f"},
        {"positional", "%2$d", "%2$d"},
        {"long and a string", "%ld %s", "%ld %s"},
        {"percent at the end", "100%", "100%"},
        {"unfinished length", "%ll", "%ll"},
        {"NUL ends the format", std::string("%d\0%s", 5), "7"},
    };
    RenderEngine engine;
    DsVariable variable = variableOf(7, "seven");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine.buildTextFormat(c.format, textAction(c.format, &variable)), c.expected);
    }

    // The width of 999999999 is cut at the cap of 1024 characters, and the last character is still
    // the value's 7.
    const std::string wide = engine.buildTextFormat("%999999999d", textAction("%999999999d", &variable));
    EXPECT_EQ(wide.size(), 1024u);
    EXPECT_EQ(wide.back(), '7');
    // Huge precisions, a width beyond the int range and combined flags each stay within 1024
    // characters.
    for (const char* format : {"%.999999999f", "%-99999999999999999999s|", "x%0999999999.999999999lld"}) {
        SCOPED_TRACE(format);
        EXPECT_LE(engine.buildTextFormat(format, textAction(format, &variable)).size(), 1024u);
    }
    // A 100000-character format followed by %d also comes back at exactly 1024.
    const std::string longFormat(100000, 'a');
    EXPECT_EQ(engine.buildTextFormat(longFormat + "%d", textAction(longFormat + "%d", &variable)).size(), 1024u);
    // A character the C locale cannot write makes printf fail: the text is empty.
    DsVariable umlaut = variableOf(0, "\xc3\xa4");
    EXPECT_EQ(engine.buildTextFormat("a%ls", textAction("a%ls", &umlaut)), "");
}

TEST(RenderEngineActionsTest, ConversionsSaturateAndTurnNaNIntoZero)
{
    struct Case
    {
        // Worked: 2.5 and -2.5 round away from zero to 3 and -3 but truncate to 2 and -2.
        // 2147483648.0, one past INT32_MAX, fits an int64 but saturates as an int32.
        const char* name;
        double x;
        int64_t rounded;
        int32_t truncated32;
    } cases[] = {
        {"half up", 2.5, 3, 2},
        {"half down", -2.5, -3, -2},
        {"below a half", 2.4, 2, 2},
        {"largest double below a half", 0.49999999999999994, 0, 0},
        {"NaN", kNaN, 0, 0},
        {"huge", 1e300, INT64_MAX, INT32_MAX},
        {"tiny", -1e300, INT64_MIN, INT32_MIN},
        {"infinity", kInf, INT64_MAX, INT32_MAX},
        {"just beyond int", 2147483648.0, 2147483648LL, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Math::roundToInt64(c.x), c.rounded);
        EXPECT_EQ(Math::truncateToInt32(c.x), c.truncated32);
    }
    EXPECT_EQ(Math::truncateToInt64(-7.9), -7);
    // 1.8446744073709552e19 is 2^64, one past UINT64_MAX, so it saturates; a negative value gives
    // 0.
    EXPECT_EQ(Math::roundToUint64(1.8446744073709552e19), UINT64_MAX);
    EXPECT_EQ(Math::roundToUint64(-5), 0u);
    // Finite values beyond the float range clamp to the largest float, while infinity stays
    // infinite.
    EXPECT_EQ(Math::toFloat(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(Math::toFloat(-1e300), -std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(Math::toFloat(kInf)));
    EXPECT_FLOAT_EQ(Math::toFloat(0.25), 0.25f);
}

// A running view with an engine on it; the actions are bound by hand.
class RunningViewTest : public testing::Test
{
protected:
    // Unlike the GL fixture, start attaches the engine to the view but never starts it.
    void start()
    {
        view.startView();
        bind(view.objects());
        engine.setView(&view);
    }
    void bind(PtrList<Object>& list)
    {
        for (SmartPtr<Object>& object : list) {
            for (SmartPtr<Action>& action : object->actions())
                action->setVariable(&variable);
            bind(object->objects());
        }
    }
    // Each call evaluates the geometry actions over the whole view with a fresh InheritedData.
    void geometryFrame()
    {
        RenderEngine::InheritedData inherited;
        engine.calcActionGeometry(view.objects(), inherited);
    }

    View view;
    RenderEngine engine;
    DsVariable variable;
};

TEST_F(RunningViewTest, VisibilityFollowsRoundedEqualityAndThresholds)
{
    auto equalTo = [](int value) {
        SmartPtr<Action> a = makeAction(ActionVisible, nullptr);
        ActionParameterVisible p;
        // Per the table, type 1 compares the rounded value with this one, and type 0 uses the
        // thresholds.
        p.type = 1;
        p.value = value;
        a->setActionParameterVisible(p);
        return a;
    };
    SmartPtr<Object> three(new Rectangle);
    three->actions().append(equalTo(3));
    SmartPtr<Object> minusThree(new Rectangle);
    minusThree->actions().append(equalTo(-3));
    // Thresholds: visible from 0, hidden from 10, visible again from 20.
    SmartPtr<Object> stepped(new Rectangle);
    SmartPtr<Action> steps = makeAction(ActionVisible, nullptr);
    ActionParameterVisible p;
    p.type = 0;
    p.thresholds.values.resize(3);
    // Entry 0 keeps its default threshold and visibility.
    p.thresholds.values[1].threshold = 10;
    p.thresholds.values[1].visible = false;
    p.thresholds.values[2].threshold = 20;
    stepped->actions().append(steps);
    // The parameter is set after appending; the list holds the same action, so it takes effect.
    steps->setActionParameterVisible(p);
    // Hidden by the first action; the second, which passes, cannot show it again.
    SmartPtr<Object> twice(new Rectangle);
    twice->actions().append(equalTo(3));
    twice->actions().append(equalTo(2));
    // In run mode the editor's hide switch does not count.
    SmartPtr<Object> hiddenInEditor(new Rectangle);
    hiddenInEditor->setVisibleEnabled(false);
    for (const SmartPtr<Object>& o : {three, minusThree, stepped, twice, hiddenInEditor})
        view.objects().append(o);

    engine.setView(&view);
    // The view has not been started yet, so it is still in edit mode.
    EXPECT_TRUE(engine.calcActionVisible(three)) << "edit mode: no action counts";
    EXPECT_FALSE(engine.calcActionVisible(hiddenInEditor));
    start();

    // Rounding: 2.5 gives 3, 2.4 gives 2, 3.4 gives 3 and -2.5 gives -3. NaN matches neither
    // equality. stepped is hidden only at 15. twice is false for every value.
    struct Case
    {
        double value;
        bool three, minusThree, stepped, twice;
    } cases[] = {
        {2.5, true, false, true, false},  {2.4, false, false, true, false}, {-2.5, false, true, true, false},
        {3.4, true, false, true, false},  {15, false, false, false, false}, {25, false, false, true, false},
        {kNaN, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        variable.value().number = c.value;
        EXPECT_EQ(engine.calcActionVisible(three), c.three);
        EXPECT_EQ(engine.calcActionVisible(minusThree), c.minusThree);
        EXPECT_EQ(engine.calcActionVisible(stepped), c.stepped);
        EXPECT_EQ(engine.calcActionVisible(twice), c.twice);
        // While running, hiddenInEditor counts as visible for every value.
        EXPECT_TRUE(engine.calcActionVisible(hiddenInEditor));
    }
    view.stopView();
}

TEST_F(RunningViewTest, GeometryActionsChangeObjectsWhileRunningAndStopRestoresThem)
{
    Rectangle* r = new Rectangle;
    SmartPtr<Object> rectangle(r);
    SmartPtr<Action> width = makeAction(ActionLineWidth, nullptr);
    ActionParameterLineWidth lw;
    // With type 1 the line width equals the value.
    lw.type = 1;
    width->setActionParameterLineWidth(lw);
    rectangle->actions().append(width);

    SmartPtr<Object> ellipse(new Ellipse);
    SmartPtr<Action> a2 = makeAction(ActionSegment, nullptr);
    ActionParameterSegment segment;
    // Segment 1 sets a2 and leaves a1.
    segment.segment = 1;
    a2->setActionParameterSegment(segment);
    ellipse->actions().append(a2);

    Polygon* p = new Polygon;
    QuarnTest::setPoints(*p, {QuarnTest::point(-30, -20), QuarnTest::point(0, 25), QuarnTest::point(30, -20)});
    SmartPtr<Object> polygon(p);
    // Per the expectations, axis 0 moves x and axis 1 moves y. Type 0 adds the value to the saved
    // point, and type 1 sets an absolute position.
    auto nodeAction = [](int node, int axis, int type) {
        SmartPtr<Action> a = makeAction(ActionTranslateNode, nullptr);
        ActionParameterTranslateNode n;
        n.node = node;
        n.axis = axis;
        n.type = type;
        a->setActionParameterTranslateNode(n);
        return a;
    };
    polygon->actions().append(nodeAction(1, 1, 0));
    polygon->actions().append(nodeAction(0, 0, 1));
    // Out of range, below 0, and an unknown type: nothing.
    polygon->actions().append(nodeAction(3, 0, 1));
    polygon->actions().append(nodeAction(-1, 0, 1));
    polygon->actions().append(nodeAction(2, 0, 5));

    // Edited while running, so that fewer points were saved than there are.
    Polygon* e = new Polygon;
    QuarnTest::setPoints(*e, {QuarnTest::point(-30, -20), QuarnTest::point(0, 25)});
    SmartPtr<Object> edited(e);
    edited->actions().append(nodeAction(1, 1, 0));

    SmartPtr<Object> text(new Text);
    text->actions().append(textAction("v=%.1f", nullptr));

    SmartPtr<Object> g(new Group);
    g->objects().append(text);
    for (const SmartPtr<Object>& o : {rectangle, ellipse, polygon, edited, g})
        view.objects().append(o);

    // The values before start, for comparing the running and stopped states.
    const double lineWidth = rectangle->propertyLine().lineWidth();
    const PropertyEllipse angles = ellipse->propertyEllipse();
    const std::vector<PropertyPolygon::Point> points = polygon->propertyPolygon().points;

    // Edit mode: only the displayed text is reset.
    PropertyText shown = text->propertyText();
    shown.displayedText = "stale";
    shown.setChangedProp(PropertyText::ChangedDisplayedText);
    text->setPropertyText(shown);
    const double textX = text->x();
    geometryFrame();
    // In edit mode a new Text's displayed text returns to its own text, "Text".
    EXPECT_EQ(text->propertyText().displayedText, "Text");
    EXPECT_EQ(text->x(), textX) << "the displayed text moves no box";
    EXPECT_EQ(rectangle->propertyLine().lineWidth(), lineWidth);

    start();
    // Grown after start: three points against one saved, so node 1 has no saved point.
    PropertyPolygon grown = edited->propertyPolygon();
    grown.points.push_back(QuarnTest::point(40, 40));
    grown.pointsSaved.resize(1);
    edited->setPropertyPolygon(grown);
    variable.value().number = 7.25;
    geometryFrame();
    // With 7.25 the width and a2 both become 7.25. Node 1's y becomes its saved y plus 7.25. Node
    // 0's x becomes 7.25 minus the polygon's x.
    EXPECT_DOUBLE_EQ(rectangle->propertyLine().lineWidth(), 7.25);
    EXPECT_DOUBLE_EQ(ellipse->propertyEllipse().a2, 7.25);
    EXPECT_DOUBLE_EQ(ellipse->propertyEllipse().a1, angles.a1);
    const std::vector<PropertyPolygon::Point> moved = polygon->propertyPolygon().points;
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_FLOAT_EQ(moved[1].position.y, points[1].position.y + 7.25f) << "relative to the saved node";
    EXPECT_FLOAT_EQ(moved[0].position.x, float(7.25 - polygon->x())) << "absolute";
    EXPECT_EQ(moved[2].position, points[2].position);
    // %.1f of the exact 7.25 gives 7.2, the half rounding to even. Only the displayed text
    // changes; the text itself stays "Text".
    EXPECT_EQ(text->propertyText().displayedText, "v=7.2");
    EXPECT_EQ(text->propertyText().text, "Text");

    // A second frame moves the relative node from the saved point again, not further.
    geometryFrame();
    EXPECT_FLOAT_EQ(polygon->propertyPolygon().points[1].position.y, points[1].position.y + 7.25f);

    EXPECT_EQ(edited->propertyPolygon().points[1].position, grown.points[1].position)
        << "node 1 has no saved point";

    // Stopping restores the width, a2 and the points.
    view.stopView();
    EXPECT_EQ(rectangle->propertyLine().lineWidth(), lineWidth);
    EXPECT_EQ(ellipse->propertyEllipse().a2, angles.a2);
    const std::vector<PropertyPolygon::Point> restored = polygon->propertyPolygon().points;
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[0].position, points[0].position);
    EXPECT_EQ(restored[1].position, points[1].position);
    // After stop, the next geometry pass shows the text's own text again.
    geometryFrame();
    EXPECT_EQ(text->propertyText().displayedText, "Text");
}

// Every text's shown text is its own: the engine stores them through one
// reused record, frame after frame.
TEST_F(RunningViewTest, EachTextShowsItsOwnValueEveryFrame)
{
    auto textObject = [](const std::string& text) {
        Text* t = new Text;
        PropertyText record = t->propertyText();
        record.text = text;
        // ChangedText marks the text field as the one written.
        record.setChangedProp(PropertyText::ChangedText);
        t->setPropertyText(record);
        return SmartPtr<Object>(t);
    };
    SmartPtr<Object> fixed = textObject("fixed");
    SmartPtr<Object> integer = textObject("int");
    integer->actions().append(textAction("%d", nullptr));
    SmartPtr<Object> plain = textObject("plain");
    SmartPtr<Object> decimal = textObject("dec");
    decimal->actions().append(textAction("%.2f mm", nullptr));
    // Texts with and without actions alternate, so a shown text left over from one object would
    // appear on the next one without an action.
    for (const SmartPtr<Object>& o : {fixed, integer, plain, decimal})
        view.objects().append(o);
    const double box = integer->width();
    start();

    const struct
    {
        double value;
        const char* integer;
        const char* decimal;
    } frames[] = {{41.5, "42", "41.50 mm"}, {-3.25, "-3", "-3.25 mm"}, {-3.25, "-3", "-3.25 mm"}, {0, "0", "0.00 mm"}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.value);
        variable.value().number = f.value;
        geometryFrame();
        EXPECT_EQ(fixed->propertyText().displayedText, "fixed");
        EXPECT_EQ(integer->propertyText().displayedText, f.integer);
        EXPECT_EQ(plain->propertyText().displayedText, "plain");
        EXPECT_EQ(decimal->propertyText().displayedText, f.decimal);
        EXPECT_EQ(integer->propertyText().text, "int");
        EXPECT_EQ(integer->width(), box) << "a shown text leaves the box alone";
    }
    view.stopView();
    geometryFrame();
    // After stop and another pass, each text shows its own text again.
    EXPECT_EQ(integer->propertyText().displayedText, "int");
    EXPECT_EQ(decimal->propertyText().displayedText, "dec");
}

TEST(RenderEngineMaskTest, GroupIsMaskedWhenADirectChildIsAMask)
{
    auto mask = [](bool on) {
        SmartPtr<Object> r(new Rectangle);
        PropertyObject record = r->propertyObject();
        record.mask = on;
        record.setChangedProp(PropertyObject::ChangedMask);
        r->setPropertyObject(record);
        return r;
    };
    SmartPtr<Object> inner(new Group);
    inner->objects().append(mask(true));
    SmartPtr<Object> outer(new Group);
    outer->objects().append(mask(false));
    outer->objects().append(inner);
    SmartPtr<Object> masked(new Group);
    masked->objects().append(mask(false));
    masked->objects().append(mask(true));

    RenderEngine engine;
    // Only direct children count: inner holds a mask directly, while outer reaches one only
    // through inner. masked has one mask among two children, and an empty group has none.
    EXPECT_FALSE(engine.checkGroupMask(outer)) << "a mask deeper down does not count";
    EXPECT_TRUE(engine.checkGroupMask(inner));
    EXPECT_TRUE(engine.checkGroupMask(masked));
    EXPECT_FALSE(engine.checkGroupMask(SmartPtr<Object>(new Group)));
}

// Compares element by element, column-major, with a tolerance of 1e-4.
bool near(const glm::mat4& a, const glm::mat4& b)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a[c][r] - b[c][r]) > 1e-4f)
                return false;
    return true;
}

TEST_F(RunningViewTest, TransformingActionsGoOnTheStackAndTheRenderMatrixAlike)
{
    // Rotate 90 about a centre 10 right of the object's, then move 5 up,
    // then stretch x by the value.
    SmartPtr<Object> object(new Rectangle);
    SmartPtr<Action> rotate = makeAction(ActionRotate, nullptr);
    ActionParameterRotate r;
    r.type = 1;
    r.cx = 10;
    rotate->setActionParameterRotate(r);
    SmartPtr<Action> move = makeAction(ActionTranslate, nullptr);
    ActionParameterTranslate t;
    t.axis = 1;
    move->setActionParameterTranslate(t);
    SmartPtr<Action> stretch = makeAction(ActionScale, nullptr);
    for (const SmartPtr<Action>& a : {rotate, move, stretch})
        object->actions().append(a);
    // A static rotation: on the stack only.
    Transformation* turn = new Transformation;
    turn->setType(TransformationRotate);
    turn->setValue(180);
    object->transformations().append(SmartPtr<Transformation>(turn));
    view.objects().append(object);

    // renderMatrix starts as identity and the stack is reset, so afterwards the two can be
    // compared directly.
    RenderEngine::InheritedData scratch;
    glm::mat4 renderMatrix(1.0f);
    OpenGL::MatrixLoadIdent();
    engine.setView(&view);
    engine.calcAction(object, scratch, renderMatrix);
    EXPECT_EQ(renderMatrix, glm::mat4(1.0f)) << "edit mode: no action";

    start();
    variable.value().number = 90;
    engine.calcAction(object, scratch, renderMatrix);
    // While running, the matrix built from the actions equals the top of the matrix stack.
    EXPECT_TRUE(near(renderMatrix, OpenGL::MatrixGet()));
    // The same value drives all three. The origin turns clockwise about
    // (10, 0) to (10, 10); the move of 90 runs along the turned y axis, which
    // now points right; x is stretched before it is turned to point down.
    const glm::vec4 origin = renderMatrix * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(origin.x, 10 + 90, 1e-3);
    EXPECT_NEAR(origin.y, 10, 1e-3);
    const glm::vec4 right = renderMatrix * glm::vec4(1, 0, 0, 1) - origin;
    EXPECT_NEAR(right.x, 0, 1e-3);
    EXPECT_NEAR(right.y, -90, 1e-3);

    const glm::mat4 before = OpenGL::MatrixGet();
    // Only the static 180-degree rotation is applied, to the stack. A direction along x (w = 0)
    // must come out as the previous matrix maps its reverse.
    engine.calcTransformation(object);
    const glm::vec4 flipped = OpenGL::MatrixGet() * glm::vec4(1, 0, 0, 0);
    const glm::vec4 plain = before * glm::vec4(-1, 0, 0, 0);
    EXPECT_NEAR(flipped.x, plain.x, 1e-3);
    EXPECT_NEAR(flipped.y, plain.y, 1e-3);

    // A scale axis outside 0..3 collapses the object.
    ActionParameterScale odd;
    odd.axis = 7;
    stretch->setActionParameterScale(odd);
    glm::mat4 collapsed(1.0f);
    engine.calcAction(object, scratch, collapsed);
    EXPECT_FLOAT_EQ(collapsed[0][0], 0.0f);
    EXPECT_FLOAT_EQ(collapsed[1][1], 0.0f);
    view.stopView();
}

TEST_F(RunningViewTest, GroupStyleActionsFillTheRecordForItsChildren)
{
    auto steps = [](EActionType type, double value) {
        SmartPtr<Action> a = makeAction(type, nullptr);
        ActionThreshold table;
        // Entry 0 holds the value the style id comes from: 3.9 truncates to the stipple id 3, and
        // -1e300 saturates to INT32_MIN.
        table.values[0].value = value;
        if (type == ActionLineStyle) {
            ActionParameterLineStyle p;
            p.thresholds = table;
            a->setActionParameterLineStyle(p);
        } else {
            ActionParameterFillStyle p;
            p.thresholds = table;
            a->setActionParameterFillStyle(p);
        }
        return a;
    };
    SmartPtr<Object> g(new Group);
    g->actions().append(steps(ActionLineStyle, 3.9));
    g->actions().append(steps(ActionFillStyle, -1e300));
    SmartPtr<Action> second = makeAction(ActionFillColor, nullptr);
    ActionParameterColor c;
    // Id 1 addresses the second fill colour, so fillColor stays unset. With type 2 and component
    // 4, the value 0.5 turns the group's second colour (200, 100, 50) into (100, 50, 25).
    c.id = 1;
    c.type = 2;
    c.component = 4;
    second->setActionParameterColor(c);
    g->actions().append(second);
    SmartPtr<Action> line = makeAction(ActionLineColor, nullptr);
    ActionParameterColor component;
    component.type = 2;
    // Component 1 is green: 0.5 x 255 = 127.5 truncates to 127.
    component.component = 1;
    line->setActionParameterColor(component);
    g->actions().append(line);
    view.objects().append(g);
    PropertyFill fill = g->propertyFill();
    fill.setColor2(Color(200, 100, 50));
    g->setPropertyFill(fill);

    start();
    variable.value().number = 0.5;
    RenderEngine::InheritedData record;
    glm::mat4 m(1.0f);
    engine.calcAction(g, record, m);
    EXPECT_TRUE(record.lineStyleSet);
    EXPECT_EQ(record.lineStippleId, 3);
    EXPECT_TRUE(record.fillPatternSet);
    EXPECT_EQ(record.fillPatternId, INT32_MIN) << "saturated, not undefined";
    EXPECT_FALSE(record.fillColorSet);
    ASSERT_TRUE(record.fillColor2Set);
    EXPECT_EQ(record.fillColor2, Color(100, 50, 25));
    ASSERT_TRUE(record.lineColorSet);
    EXPECT_EQ(record.lineColor.g(), 127) << "0.5 x 255 truncated";

    // A component above 1 wraps in the channel's 8 bits.
    variable.value().number = 1.5;
    engine.calcAction(g, record, m);
    // 1.5 x 255 = 382.5 truncates to 382, which leaves 126 after 256 is subtracted.
    EXPECT_EQ(record.lineColor.g(), 126);
    view.stopView();
}

} // namespace

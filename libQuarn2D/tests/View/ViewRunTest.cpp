// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSourceAuto.h"
#include "DataSource/DataSourceCalculator.h"
#include "DataSource/DataSourceInt.h"
#include "Model/Group.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// Internal variables that count how the view drives them.
class CountingSource : public DataSourceInt
{
public:
    // These overrides only count how often the view starts, stops and calculates each source.
    // Because every test gets a fresh fixture, the counters start from zero, so a test can check
    // that a second start or stop does not drive a source again and that a disabled source is
    // skipped.
    void startView() override { ++starts; }
    void stopView() override { ++stops; }
    void calculate() override { ++calculations; }
    int starts = 0;
    int stops = 0;
    int calculations = 0;
};

// The default keeps the number and also std::to_string of it as text, so 1.0 is stored with the
// text "1.000000". The variable is appended to the source, so variables()[0] is the first one
// added and variables()[1] the next. An empty output means the view copies nothing. A name such as
// "B.target" makes the view copy this variable's value there in every frame.
void addVariable(DataSource& source, const std::string& name, double value = 0.0,
                 const std::string& output = "")
{
    DsVariable variable;
    variable.setName(name);
    variable.setDefault(DsValue{std::to_string(value), value});
    variable.setOutput(output);
    source.addVariable(variable);
}

// The view takes ownership through the SmartPtr, and the raw pointer stays usable while the view
// still lists the source. The order of appends is the source order that the view uses for
// bare-name lookup and for calculating each frame.
template <class T>
T* addSource(View& view, const std::string& userName)
{
    T* source = new T;
    source->info()->userName = userName;
    view.dataSources().append(SmartPtr<DataSource>(source));
    return source;
}

// Only the type and the variable reference are set, so every other mapping field keeps its
// default. The rename test checks that input2 stays 1.0 after a rename.
SmartPtr<Action> makeAction(EActionType type, const std::string& reference)
{
    Action* action = new Action;
    action->setType(type);
    ActionParameter parameter;
    parameter.variable = reference;
    action->setActionParameter(parameter);
    return SmartPtr<Action>(action);
}

// The vector holds shared handles, so the object carries the same Action instances that the caller
// still holds. Tests can therefore inspect bindings and values through their own handles.
SmartPtr<Object> objectWith(std::vector<SmartPtr<Action>> actions)
{
    SmartPtr<Object> object(new TestObject);
    for (SmartPtr<Action>& action : actions)
        object->actions().append(action);
    return object;
}

// The sentinel -999 makes a failed lookup stand out in the returned value as well. EXPECT rather
// than ASSERT lets the test go on, and the name is added to the failure message.
double number(View& view, const std::string& name)
{
    DsValue value{"unset", -999.0};
    EXPECT_TRUE(view.getVariable(name, value)) << name;
    return value.number;
}

// Sources A and B, in that order, both with a variable speed.
class ViewRunTest : public testing::Test
{
protected:
    // A is appended before B, so once the view has started, the bare name "speed" resolves to B's
    // 2.0 while "A.speed" still reaches A's 1.0.
    void SetUp() override
    {
        a = addSource<CountingSource>(view, "A");
        b = addSource<CountingSource>(view, "B");
        addVariable(*a, "speed", 1.0);
        addVariable(*b, "speed", 2.0);
    }

    // The view owns both sources. The pointers a and b are non-owning and stay valid only while
    // the view keeps the sources in its list.
    View view;
    CountingSource* a = nullptr;
    CountingSource* b = nullptr;
};

} // namespace

TEST_F(ViewRunTest, BareNamesReachTheLaterSourceAndQualifiedNamesEach)
{
    DsValue value{"kept", 42.0};
    // Before the first start there is no variable map, so both get and set fail and the output
    // value keeps "kept"/42.
    EXPECT_FALSE(view.getVariable("speed", value));
    EXPECT_FALSE(view.setVariable("speed", DsValue{"1", 1.0}));
    EXPECT_EQ(value.text, "kept");

    view.startView();
    EXPECT_EQ(number(view, "speed"), 2.0);
    EXPECT_EQ(number(view, "A.speed"), 1.0);
    EXPECT_EQ(number(view, "B.speed"), 2.0);

    // A qualified write stores both the text and the number in the source's variable.
    EXPECT_TRUE(view.setVariable("A.speed", DsValue{"seven", 7.0}));
    EXPECT_EQ(a->variables()[0].value().text, "seven");
    EXPECT_EQ(a->variables()[0].value().number, 7.0);
    // The bare name resolves to the later source, B, so A keeps 7.
    EXPECT_TRUE(view.setVariable("speed", DsValue{"eight", 8.0}));
    EXPECT_EQ(b->variables()[0].value().number, 8.0);

    // The source prefix must match a userName exactly: an unknown source and a lower-case "a" both
    // fail, and the value stays 42.
    EXPECT_FALSE(view.getVariable("C.speed", value));
    EXPECT_FALSE(view.getVariable("a.speed", value));
    EXPECT_EQ(value.number, 42.0);
    EXPECT_FALSE(view.setVariable("nothing", DsValue{"1", 1.0}));

    // findVariable takes the qualified form only.
    EXPECT_EQ(view.findVariable("A.speed"), &a->variables()[0]);
    EXPECT_EQ(view.findVariable("speed"), nullptr);
}

TEST_F(ViewRunTest, StartBindsQualifiedReferencesOnly)
{
    // At start, each action is bound to a variable only if its reference has the Source.variable
    // form and names an existing variable. That holds inside groups as well. A text action also
    // gets its format worked out again from its format string, so the TextFormatNone set here is
    // replaced.
    SmartPtr<Action> bare = makeAction(ActionRotate, "speed");
    SmartPtr<Action> qualified = makeAction(ActionRotate, "A.speed");
    SmartPtr<Action> unknown = makeAction(ActionRotate, "A.nothing");
    SmartPtr<Action> nested = makeAction(ActionRotate, "B.speed");
    SmartPtr<Action> text = makeAction(ActionText, "B.speed");
    ActionParameterText format = text->actionParameterText();
    format.text = "%5.1f";
    format.textFormat = TextFormatNone;
    text->setActionParameterText(format);
    // The group holds an object with its own action, which checks that start goes down into group
    // children.
    SmartPtr<Object> group(new Group);
    group->objects().append(objectWith({nested}));
    view.objects().append(objectWith({bare, qualified, unknown, text}));
    view.objects().append(group);

    view.startView();
    EXPECT_EQ(bare->variable(), nullptr);
    EXPECT_EQ(qualified->variable(), &a->variables()[0]);
    EXPECT_EQ(unknown->variable(), nullptr);
    EXPECT_EQ(nested->variable(), &b->variables()[0]);
    EXPECT_EQ(text->actionParameterText().textFormat, Action::getTextFormat("%5.1f"));
    // The bare name still works through the variable map.
    EXPECT_TRUE(view.setVariable("speed", DsValue{"3", 3.0}));
}

TEST_F(ViewRunTest, StartAndStopActOnceAndResetTheVariables)
{
    // A stale run value and a set pause before the start check that start clears runValues, enters
    // run mode and clears the pause.
    view.runValues["stale"] = DsValue{"1", 1.0};
    view.setPause(true);
    view.startView();
    EXPECT_TRUE(view.runMode());
    EXPECT_FALSE(view.getPause());
    EXPECT_TRUE(view.runValues.empty());
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(b->starts, 1);

    // A second start neither resets the variables nor starts the sources again.
    view.setVariable("A.speed", DsValue{"5", 5.0});
    view.startView();
    EXPECT_EQ(number(view, "A.speed"), 5.0);
    EXPECT_EQ(a->starts, 1);

    // Stop leaves run mode and also clears the pause. The second stop must not stop the sources
    // again, so each stop count stays at 1.
    view.setPause(true);
    view.stopView();
    EXPECT_FALSE(view.runMode());
    EXPECT_FALSE(view.getPause());
    view.stopView();
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);

    // The next run starts from the defaults again.
    view.startView();
    // A.speed was 5 before the stop, and the new run loads the default of 1 again.
    EXPECT_EQ(number(view, "A.speed"), 1.0);
    EXPECT_EQ(a->starts, 2);
}

TEST_F(ViewRunTest, EachFrameCopiesValuesAndOutputsInSourceOrder)
{
    // Links run in both directions here: A.forward goes to a later source (B.target) and
    // B.backward goes to an earlier one (A.early). That exposes the per-frame order, in which each
    // source is calculated and its outputs are copied before the next source runs.
    addVariable(*a, "forward", 0.0, "B.target");
    addVariable(*b, "target", 0.0);
    addVariable(*b, "backward", 0.0, "A.early");
    addVariable(*a, "early", 0.0);
    // An output that names an unknown source is ignored without error, and no run value called
    // "nothing" appears.
    addVariable(*a, "lost", 0.0, "Z.nothing");
    view.startView();
    view.setVariable("forward", DsValue{"3", 3.0});
    view.setVariable("backward", DsValue{"4", 4.0});

    // Each enabled source is calculated exactly once per call.
    view.calculateRun();
    EXPECT_EQ(a->calculations, 1);
    EXPECT_EQ(b->calculations, 1);
    // A later source sees the output in the same step ...
    EXPECT_EQ(number(view, "B.target"), 3.0);
    EXPECT_EQ(view.runValues["target"].number, 3.0);
    // ... an earlier one only in the next.
    EXPECT_EQ(number(view, "A.early"), 4.0);
    // B copies into A.early after A's run values for this frame were recorded, so runValues still
    // shows 0 until the next frame.
    EXPECT_EQ(view.runValues["early"].number, 0.0);
    // A shared bare name holds the last source's value.
    EXPECT_EQ(view.runValues["speed"].number, 2.0);
    EXPECT_EQ(view.runValues.count("nothing"), 0u);

    view.calculateRun();
    EXPECT_EQ(view.runValues["early"].number, 4.0);

    // The link copies in every frame, text included.
    view.setVariable("A.forward", DsValue{"nine", 9.0});
    view.calculateRun();
    DsValue target;
    ASSERT_TRUE(view.getVariable("B.target", target));
    EXPECT_EQ(target.text, "nine");
    EXPECT_EQ(target.number, 9.0);
}

TEST_F(ViewRunTest, PauseFreezesAndDisabledSourcesKeepTheirDefaults)
{
    addVariable(*a, "link", 0.0, "B.speed");
    view.startView();
    // While paused, calculateRun does nothing: no source is calculated, no output is copied and no
    // run value is recorded. B.speed keeps its default even though A.link was set to 6.
    view.setPause(true);
    view.setVariable("A.link", DsValue{"6", 6.0});
    view.calculateRun();
    EXPECT_EQ(a->calculations, 0);
    EXPECT_TRUE(view.runValues.empty());
    EXPECT_EQ(number(view, "B.speed"), 2.0);

    view.setPause(false);
    view.calculateRun();
    EXPECT_EQ(number(view, "B.speed"), 6.0);

    // A disabled source is neither calculated nor copied; its links stay quiet.
    view.stopView();
    // The source is disabled between a stop and a start. A's one earlier calculation stays at 1,
    // while B reaches 4, the earlier frame plus these three.
    a->setEnabled(false);
    view.startView();
    view.setVariable("A.link", DsValue{"7", 7.0});
    for (int i = 0; i < 3; ++i)
        view.calculateRun();
    EXPECT_EQ(a->calculations, 1);
    EXPECT_EQ(b->calculations, 4);
    EXPECT_EQ(number(view, "B.speed"), 2.0);
    EXPECT_EQ(view.runValues.count("link"), 0u);
    // With A skipped, only B contributes the bare "speed", and A.link never reaches B.speed.
    EXPECT_EQ(view.runValues["speed"].number, 2.0);
}

TEST_F(ViewRunTest, CalculateBeforeStartStillCalculates)
{
    // Without a start there is no variable map, yet calculateRun still calls each source. The test
    // expects the speed run value to be 0 rather than B's default of 2.
    view.calculateRun();
    EXPECT_EQ(a->calculations, 1);
    EXPECT_EQ(view.runValues["speed"].number, 0.0);
}

// The map points into the sources' variable vectors: once those change it is
// not used again until the next start.
TEST_F(ViewRunTest, VariableMapIsVoidedWhenVariablesChange)
{
    DsValue value;
    view.startView();
    ASSERT_TRUE(view.getVariable("A.speed", value));
    // Adding variables to a source voids the map, so both get and set fail until the next start
    // rebuilds the map. After the rebuild, the bare "extra99" is found.
    for (int i = 0; i < 100; ++i)
        addVariable(*a, "extra" + std::to_string(i));
    EXPECT_FALSE(view.getVariable("A.speed", value));
    EXPECT_FALSE(view.setVariable("B.speed", value));
    view.stopView();
    view.startView();
    EXPECT_TRUE(view.getVariable("extra99", value));

    // Removing a variable, or a whole source, voids it as well.
    a->variables().pop_back();
    EXPECT_FALSE(view.getVariable("A.speed", value));
    view.stopView();
    view.startView();
    ASSERT_TRUE(view.getVariable("B.speed", value));
    // Removing B voids the map, so the bare name fails as well as the qualified one.
    view.dataSources().remove(view.dataSources().back());
    EXPECT_FALSE(view.getVariable("speed", value));
    EXPECT_FALSE(view.getVariable("A.speed", value));
    // Output links are not followed through a void map either.
    addVariable(*a, "link", 5.0, "A.speed");
    // The map is void, so the new link from A.link to A.speed is not followed and A.speed keeps
    // its default of 1.
    view.calculateRun();
    EXPECT_EQ(a->variables()[0].value().number, 1.0);

    // A stop does not bring a void map back.
    view.stopView();
    EXPECT_FALSE(view.getVariable("A.speed", value));
    view.startView();
    // clearVariableMap voids the map even during a run that has just started.
    view.clearVariableMap();
    EXPECT_FALSE(view.getVariable("A.speed", value));
}

TEST_F(ViewRunTest, VariableMapOutlivesTheStopUntilAListChanges)
{
    // After a stop the map stays valid, so the last frame's values can still be read and written
    // by qualified or bare name until a variable list changes.
    addVariable(*a, "link", 0.0, "B.speed");
    view.startView();
    ASSERT_TRUE(view.setVariable("A.link", DsValue{"six", 6.0}));
    view.calculateRun();
    view.stopView();

    // What the last frame left, by either name, and writable.
    DsValue value;
    ASSERT_TRUE(view.getVariable("B.speed", value));
    EXPECT_EQ(value.text, "six");
    EXPECT_EQ(value.number, 6.0);
    EXPECT_EQ(number(view, "speed"), 6.0);
    EXPECT_TRUE(view.setVariable("B.speed", DsValue{"nine", 9.0}));
    EXPECT_EQ(b->variables()[0].value().number, 9.0);
    // Only A has a variable called "link", so the bare name writes A's second variable.
    EXPECT_TRUE(view.setVariable("link", DsValue{"1", 1.0}));
    EXPECT_EQ(a->variables()[1].value().number, 1.0);

    // Each change runs after a start and stop have made the map valid. The change must make both
    // get and set fail, and the next start must make the map work again.
    const struct
    {
        const char* name;
        void (*change)(DataSource&);
    } changes[] = {
        {"variable added", [](DataSource& source) { addVariable(source, "extra"); }},
        {"variable removed", [](DataSource& source) { source.variables().pop_back(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        view.startView();
        view.stopView();
        ASSERT_TRUE(view.getVariable("A.speed", value));
        c.change(*a);
        EXPECT_FALSE(view.getVariable("A.speed", value));
        EXPECT_FALSE(view.setVariable("B.speed", DsValue{"2", 2.0}));
        view.startView();
        EXPECT_TRUE(view.getVariable("A.speed", value));
        view.stopView();
    }
}

TEST_F(ViewRunTest, StartMarksMouseAndGeometryObjectsAndSavesTheirState)
{
    // A mouse-input action made with default parameters sets only the mouse flag, while the
    // MouseHoverLeave kind also sets the hover flag. A group is not flagged because of its
    // children's mouse actions.
    SmartPtr<Action> mouse = makeAction(ActionMouseInput, "A.speed");
    SmartPtr<Action> hover = makeAction(ActionMouseInput, "A.speed");
    ActionParameterMouse hoverKind;
    hoverKind.mouseAction = MouseHoverLeave;
    hover->setActionParameterMouse(hoverKind);
    SmartPtr<Object> button = objectWith({mouse});
    SmartPtr<Object> zone = objectWith({makeAction(ActionRotate, "A.speed"), hover});

    // Line width and node translation count as geometry actions and rotation does not. The
    // rectangle's plain child is flagged too, which shows that a geometry action also marks the
    // children of the object that holds it.
    Rectangle* rectangle = new Rectangle;
    SmartPtr<Object> rect(rectangle);
    rect->actions().append(makeAction(ActionLineWidth, "A.speed"));
    SmartPtr<Object> child = objectWith({});
    rect->objects().append(child);
    // The line width of 3 set before the start is the state that the start saves and the stop
    // restores.
    PropertyLine line = rect->propertyLine();
    line.setLineWidth(3.0);
    rect->setPropertyLine(line);

    Polygon* polygon = new Polygon;
    SmartPtr<Object> poly(polygon);
    PropertyPolygon points = poly->propertyPolygon();
    points.points.resize(3);
    points.points[1].position = glm::vec3(10, 0, 0);
    points.points[2].position = glm::vec3(0, 10, 0);
    poly->setPropertyPolygon(points);
    poly->actions().append(makeAction(ActionTranslateNode, "A.speed"));

    SmartPtr<Object> group(new Group);
    group->objects().append(button);
    group->objects().append(poly);
    view.objects().append(zone);
    view.objects().append(group);
    view.objects().append(rect);

    view.startView();
    EXPECT_TRUE(button->hasMouseAction());
    EXPECT_FALSE(button->hasMouseHoverAction());
    EXPECT_TRUE(zone->hasMouseAction());
    EXPECT_TRUE(zone->hasMouseHoverAction());
    EXPECT_FALSE(group->hasMouseAction());
    EXPECT_TRUE(rect->hasGeometryAction());
    EXPECT_TRUE(child->hasGeometryAction());
    EXPECT_TRUE(poly->hasGeometryAction());
    EXPECT_FALSE(group->hasGeometryAction());
    EXPECT_FALSE(zone->hasGeometryAction());

    // What the renderer's actions change during the run comes back at the stop.
    line.setLineWidth(9.0);
    rect->setPropertyLine(line);
    PropertyPolygon moved = poly->propertyPolygon();
    moved.points[1].position = glm::vec3(50, 50, 0);
    poly->setPropertyPolygon(moved);
    // Stop brings back the width of 3 and the polygon point at (10, 0, 0) saved at the start.
    view.stopView();
    EXPECT_EQ(rect->propertyLine().lineWidth(), 3.0);
    EXPECT_EQ(poly->propertyPolygon().points[1].position, glm::vec3(10, 0, 0));

    // Flags follow the actions of the latest start.
    button->actions().clear();
    rect->actions().clear();
    view.startView();
    EXPECT_FALSE(button->hasMouseAction());
    EXPECT_FALSE(rect->hasGeometryAction());
    EXPECT_FALSE(child->hasGeometryAction());
}

TEST_F(ViewRunTest, RenamingRewritesReferencesAndOutputs)
{
    // x and y hold output links: one qualified to A and one bare. They show that a rename touches
    // outputs just as it touches action references.
    addVariable(*a, "x", 0.0, "A.speed");
    addVariable(*b, "y", 0.0, "speed");
    SmartPtr<Action> qualified = makeAction(ActionRotate, "A.speed");
    SmartPtr<Action> bare = makeAction(ActionRotate, "speed");
    SmartPtr<Action> other = makeAction(ActionRotate, "B.speed");
    SmartPtr<Action> nestedX = makeAction(ActionRotate, "A.x");
    SmartPtr<Object> group(new Group);
    group->objects().append(objectWith({nestedX}));
    view.objects().append(objectWith({qualified, bare, other}));
    view.objects().append(group);

    // Renaming the first source rewrites every "A."-prefixed reference, both in actions at any
    // depth and in outputs. Bare names and other sources are left alone.
    view.renameDatasource(view.dataSources().front(), "C");
    EXPECT_EQ(qualified->actionParameter().variable, "C.speed");
    EXPECT_EQ(nestedX->actionParameter().variable, "C.x");
    EXPECT_EQ(bare->actionParameter().variable, "speed");
    EXPECT_EQ(other->actionParameter().variable, "B.speed");
    EXPECT_EQ(a->variables()[1].output(), "C.speed");
    EXPECT_EQ(b->variables()[1].output(), "speed");
    // The caller renames the source itself.
    EXPECT_EQ(a->info()->userName, "A");

    // renameVariable rewrites only exact bare matches, so "C.speed" is not touched.
    view.renameVariable("speed", "velocity");
    EXPECT_EQ(bare->actionParameter().variable, "velocity");
    EXPECT_EQ(b->variables()[1].output(), "velocity");
    EXPECT_EQ(qualified->actionParameter().variable, "C.speed");
    // The rest of the mapping record is kept.
    EXPECT_EQ(bare->actionParameter().input2, 1.0);
}

TEST_F(ViewRunTest, FindAndSelectVariableSelectsEveryBoundObject)
{
    SmartPtr<Object> first = objectWith({makeAction(ActionRotate, "A.speed")});
    SmartPtr<Object> second = objectWith({makeAction(ActionFill, "B.speed")});
    SmartPtr<Object> nested = objectWith({makeAction(ActionScale, "A.speed")});
    SmartPtr<Object> group(new Group);
    group->objects().append(nested);
    view.objects().append(first);
    view.objects().append(second);
    view.objects().append(group);
    second->setSelected(true);

    // The overload that takes a list adds to the selection: second stays selected, and the group
    // that holds nested is not selected itself.
    view.findAndSelectVariable(view.objects(), "A.speed");
    EXPECT_TRUE(first->selected());
    EXPECT_TRUE(nested->selected());
    EXPECT_FALSE(group->selected());
    EXPECT_TRUE(second->selected());
}

// Generated signals of frequency 0 hold their phase-0 values; internal
// variables hold what was written; a formula reads both through the run values.
TEST(ViewRunFramesTest, AThousandFramesKeepTheValuesOfFixedSignals)
{
    View view;
    DataSourceAuto* signals = addSource<DataSourceAuto>(view, "Gen");
    const struct
    {
        const char* name;
        double type;
        double expected;
    } waves[] = {
        {"sine", DataSourceAuto::Sin, 5.0},    {"cosine", DataSourceAuto::Cos, 10.0},
        {"saw", DataSourceAuto::Saw1, 0.0},    {"sawDown", DataSourceAuto::Saw2, 10.0},
        {"rect", DataSourceAuto::Rect, 10.0},  {"triangle", DataSourceAuto::Triangle, 0.0},
    };
    // Each wave has frequency 0 and a range from 0 to 10. The test expects every frame to keep the
    // value shown in its row.
    for (const auto& w : waves) {
        addVariable(*signals, w.name);
        DsVariable& v = signals->variables().back();
        v.setDsProperty(DataSourceAuto::ParamType, DsValue{"", w.type});
        v.setDsProperty(DataSourceAuto::ParamFrequency, DsValue{"", 0.0});
        v.setDsProperty(DataSourceAuto::ParamMin, DsValue{"", 0.0});
        v.setDsProperty(DataSourceAuto::ParamMax, DsValue{"", 10.0});
    }
    // Cosine, at index 1, feeds Int.mirror, so mirror reads 10 rather than its default of -1.
    signals->variables()[1].setOutput("Int.mirror");
    DataSourceInt* internal = addSource<DataSourceInt>(view, "Int");
    addVariable(*internal, "mirror", -1.0);
    addVariable(*internal, "held", 4.0);
    // Calc is appended after Gen and Int and reads bare names through the run values of the same
    // frame: 5 (sine) + 10 (mirror) + 4 (held) = 19.
    DataSourceCalculator* formulas = addSource<DataSourceCalculator>(view, "Calc");
    addVariable(*formulas, "sum");
    formulas->variables().back().setDsProperty(DataSourceCalculator::ParamFormula,
                                               DsValue{"sine + mirror + held", 0.0});

    view.startView();
    for (int frame = 0; frame < 1000; ++frame)
        view.calculateRun();
    for (const auto& w : waves) {
        SCOPED_TRACE(w.name);
        EXPECT_DOUBLE_EQ(number(view, std::string("Gen.") + w.name), w.expected);
        EXPECT_DOUBLE_EQ(view.runValues[w.name].number, w.expected);
    }
    EXPECT_EQ(number(view, "Int.mirror"), 10.0);
    EXPECT_EQ(number(view, "held"), 4.0);
    EXPECT_DOUBLE_EQ(number(view, "sum"), 19.0);
    EXPECT_DOUBLE_EQ(view.runValues["sum"].number, 19.0);
    view.stopView();
}

TEST(ViewRunFramesTest, SignalsFollowTheClockFromTheStart)
{
    View view;
    DataSourceAuto* signals = addSource<DataSourceAuto>(view, "Gen");
    double now = 5000.0;
    // The injected clock lets the test set the time. The start time becomes phase 0.
    signals->setClock([&now] { return now; });
    addVariable(*signals, "saw");
    DsVariable& saw = signals->variables().back();
    saw.setDsProperty(DataSourceAuto::ParamType, DsValue{"", DataSourceAuto::Saw1});
    saw.setDsProperty(DataSourceAuto::ParamFrequency, DsValue{"", 0.5});
    saw.setDsProperty(DataSourceAuto::ParamMin, DsValue{"", 0.0});
    saw.setDsProperty(DataSourceAuto::ParamMax, DsValue{"", 100.0});

    // The mapping takes input 0..100 to output 0..360, so the rotation is saw times 3.6. For
    // example, 25 gives 90.
    SmartPtr<Action> rotate = makeAction(ActionRotate, "Gen.saw");
    ActionParameter mapping = rotate->actionParameter();
    mapping.input2 = 100.0;
    mapping.output2 = 360.0;
    rotate->setActionParameter(mapping);
    view.objects().append(objectWith({rotate}));

    view.startView();
    const double seconds[] = {0.0, 0.5, 1.0, 1.5};
    const double expected[] = {0.0, 25.0, 50.0, 75.0};
    // With a frequency of 0.5 the period is 2 s. At 0.5 s the phase is 0.25, so the saw between 0
    // and 100 reads 25.
    for (size_t i = 0; i < 4; ++i) {
        now = 5000.0 + seconds[i];
        view.calculateRun();
        EXPECT_DOUBLE_EQ(view.runValues["saw"].number, expected[i]);
        EXPECT_DOUBLE_EQ(rotate->value(), expected[i] * 3.6);
    }
    // A restart begins at phase 0 again.
    view.stopView();
    // The restart takes the new clock reading of 9000 as phase 0, so the first frame reads 0
    // again.
    now = 9000.0;
    view.startView();
    view.calculateRun();
    EXPECT_DOUBLE_EQ(view.runValues["saw"].number, 0.0);
}

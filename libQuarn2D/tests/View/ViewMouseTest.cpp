// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSourceInt.h"
#include "Model/Group.h"
#include "View/View.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// Drives Mouse Input actions on a running view and checks the variables they write. The fixture
// adds a data source named Int whose variables v and w both default to 0. makeBox places a
// TestObject whose render matrix decides where it is hit, addMouse binds an action to a reference
// such as Int.v, and event sends left-button events. Objects are added while the view is stopped,
// startView comes before any event, and the expected values assume that each start returns v to 0.
ActionParameterMouse mouseKind(EMouseAction kind, int setMode, int incMode, double incValue,
                               double loopMin = 0.0, double loopMax = 1.0)
{
    ActionParameterMouse m;
    m.mouseAction = kind;
    m.mouseSetMode = setMode;
    m.mouseIncMode = incMode;
    m.incValue = incValue;
    m.loopMin = loopMin;
    m.loopMax = loopMax;
    return m;
}

// Internal variables v and w, and click objects placed the way the renderer
// would have drawn them: the render matrix moves the box to its centre.
class ViewMouseTest : public testing::Test
{
protected:
    // The source is named Int, so its variables are reached as Int.v and Int.w. Each starts with
    // the text "0" and the number 0.
    void SetUp() override
    {
        DataSourceInt* source = new DataSourceInt;
        source->info()->userName = "Int";
        for (const char* name : {"v", "w"}) {
            DsVariable variable;
            variable.setName(name);
            variable.setDefault(DsValue{"0", 0.0});
            source->addVariable(variable);
        }
        view.dataSources().append(SmartPtr<DataSource>(source));
    }

    // The translation puts the box centre at (x, y). A box of size 100 at the origin is therefore
    // hit across -50..50 on both axes, which the drag cases rely on.
    SmartPtr<Object> makeBox(double x, double y, double size = 10.0)
    {
        TestObject* box = new TestObject;
        box->setBox(x, y, size, size);
        box->setRenderMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0.0f)));
        box->setIsVisible(true);
        return SmartPtr<Object>(box);
    }

    // The variable reference is placed in a plain ActionParameter. Tests that need a mapping
    // replace that parameter later, through the returned handle or the object's action list.
    SmartPtr<Action> addMouse(SmartPtr<Object> object, const ActionParameterMouse& m,
                              const std::string& reference = "Int.v")
    {
        Action* action = new Action;
        action->setType(ActionMouseInput);
        ActionParameter parameter;
        parameter.variable = reference;
        action->setActionParameter(parameter);
        action->setActionParameterMouse(m);
        SmartPtr<Action> handle(action);
        object->actions().append(handle);
        return handle;
    }

    // The button is appended last, so it lies above earlier objects wherever they overlap.
    SmartPtr<Object> addButton(const ActionParameterMouse& m, double x = 0.0, double y = 0.0,
                               double size = 10.0)
    {
        SmartPtr<Object> box = makeBox(x, y, size);
        addMouse(box, m);
        view.objects().append(box);
        return box;
    }

    // A failed lookup is recorded as a test failure, but the number of the default value is still
    // returned.
    double value(const std::string& name = "Int.v")
    {
        DsValue v;
        EXPECT_TRUE(view.getVariable(name, v));
        return v.number;
    }
    void set(double number, const std::string& name = "Int.v")
    {
        view.setVariable(name, DsValue{"", number});
    }
    void event(EMouseAction e, double x, double y) { view.setMouseEvent(MouseButtonLeft, e, x, y); }

    View view;
};

} // namespace

// All steps here are presses with a 0..3 range. Increment mode 2 wraps past either end, 1 clamps
// at 3, and 0 keeps counting. Set mode 1 writes incValue, and set mode 2 leaves v at 0.
TEST_F(ViewMouseTest, StepKindsCountInTheirIncrementMode)
{
    const struct
    {
        const char* name;
        ActionParameterMouse mouse;
        ActionParameter mapping;
        std::vector<double> expected;
    } cases[] = {
        {"loop", mouseKind(MousePress, 0, 2, 1, 0, 3), {}, {1, 2, 3, 0, 1}},
        {"limit", mouseKind(MousePress, 0, 1, 1, 0, 3), {}, {1, 2, 3, 3, 3}},
        {"unlimited", mouseKind(MousePress, 0, 0, 1, 0, 3), {}, {1, 2, 3, 4, 5}},
        {"loop down", mouseKind(MousePress, 0, 2, -1, 0, 3), {}, {3, 2, 1, 0, 3}},
        {"set", mouseKind(MousePress, 1, 0, 7), {}, {7, 7}},
        {"other set mode", mouseKind(MousePress, 2, 0, 7), {}, {0, 0}},
        // The step works in the input range: variable 10 is input 1.
        {"mapped loop", mouseKind(MousePress, 0, 2, 1, 0, 3), {"Int.v", 0, 3, 0, 30, false},
         {10, 20, 30, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is stopped before its objects change, even on the first pass when it never
        // started. The first expected value of each case relies on startView returning v to 0.
        view.stopView();
        view.objects().clear();
        SmartPtr<Object> button = addButton(c.mouse);
        ActionParameter mapping = c.mapping;
        // Cases without a mapping leave the variable empty, so the reference is filled in before
        // this parameter replaces the one addMouse set. In the mapped case, input 0..3 stands for
        // v 0..30, so from v 30 the step wraps to input 0 and v reads 0.
        mapping.variable = "Int.v";
        button->actions().front()->setActionParameter(mapping);
        view.startView();
        for (double expected : c.expected) {
            // A press and release make one step, since this kind answers only the press.
            event(MousePress, 1, 1);
            event(MouseRelease, 1, 1);
            EXPECT_DOUBLE_EQ(value(), expected);
        }
    }
}

TEST_F(ViewMouseTest, StepKindsAnswerOnlyTheirOwnEvent)
{
    // One object carries two actions: a release steps v by 1, and a double click steps w by 100.
    // The press, the move and the double click leave v unchanged.
    addButton(mouseKind(MouseRelease, 0, 0, 1));
    addMouse(view.objects().back(), mouseKind(MouseDoubleClick, 0, 0, 100), "Int.w");
    view.startView();
    event(MousePress, 0, 0);
    event(MouseMove, 1, 1);
    EXPECT_EQ(value(), 0.0);
    event(MouseRelease, 0, 0);
    EXPECT_EQ(value(), 1.0);
    event(MouseDoubleClick, 0, 0);
    EXPECT_EQ(value(), 1.0);
    EXPECT_EQ(value("Int.w"), 100.0);
}

TEST_F(ViewMouseTest, ReleaseReachesThePressedObjectAfterThePointerLeft)
{
    SmartPtr<Object> button = addButton(mouseKind(MouseRelease, 1, 0, 5));
    view.startView();
    // The press marks the box. The release at (50, 50) lies outside -5..5, yet it still reaches
    // the box and sets v to 5.
    event(MousePress, 2, 2);
    EXPECT_TRUE(button->pickedRun());
    event(MouseMove, 50, 50);
    event(MouseRelease, 50, 50);
    EXPECT_EQ(value(), 5.0);
    // The mark stays until the next press that misses.
    EXPECT_TRUE(button->pickedRun());
    set(0);
    // This press misses and clears the mark, so the later release inside the box writes nothing.
    event(MousePress, 50, 50);
    EXPECT_FALSE(button->pickedRun());
    event(MouseRelease, 2, 2);
    EXPECT_EQ(value(), 0.0);
}

TEST_F(ViewMouseTest, PressReachesOnlyTheTopmostOfOverlappingObjects)
{
    // On x, lower spans -10..10 and upper spans -5..15. x 3 hits both, and only upper, appended
    // later, answers.
    SmartPtr<Object> lower = addButton(mouseKind(MousePress, 1, 0, 1), 0, 0, 20);
    SmartPtr<Object> upper = makeBox(5, 0, 20);
    addMouse(upper, mouseKind(MousePress, 1, 0, 2), "Int.w");
    view.objects().append(upper);
    view.startView();

    event(MousePress, 3, 0);
    EXPECT_EQ(value("Int.w"), 2.0);
    EXPECT_EQ(value(), 0.0);
    EXPECT_TRUE(upper->pickedRun());
    EXPECT_FALSE(lower->pickedRun());

    // Only the lower one under the pointer.
    event(MousePress, -8, 0);
    EXPECT_EQ(value(), 1.0);
    EXPECT_FALSE(upper->pickedRun());
    EXPECT_TRUE(lower->pickedRun());

    // Beside both: every mark tried is cleared.
    event(MousePress, 100, 100);
    EXPECT_FALSE(upper->pickedRun());
    EXPECT_FALSE(lower->pickedRun());
}

// move x presses at the left edge (fraction 0) and moves to the middle (0.5), giving 3 + 0.5 × 10
// = 8. move y goes from y 50 to y 0, giving 3 − 5 = -2, and move x set writes 0.75 × 10 = 7.5. The
// absolute kinds count pointer units: 1 + (30 − 10) × 2 = 41, and the set case writes -20 × 2 =
// -40. limit clamps 8 to 6 and -2 to 0. Wrap maps 32 to 2 and -22 to 8 within 0..10, and the empty
// range 4..4 gives 4.
TEST_F(ViewMouseTest, DragKindsFollowThePointerFromThePress)
{
    const struct
    {
        const char* name;
        ActionParameterMouse mouse;
        double pressX, pressY, moveX, moveY;
        double start;
        double expected;
    } cases[] = {
        // The box spans -50..50: fraction 0 at the left edge, 0.5 at the middle.
        {"move x", mouseKind(MouseMoveX, 0, 0, 10), -50, 0, 0, 0, 3, 8},
        {"move y", mouseKind(MouseMoveY, 0, 0, 10), 0, 50, 0, 0, 3, -2},
        {"move x set", mouseKind(MouseMoveX, 1, 0, 10), -50, 0, 25, 0, 3, 7.5},
        {"move x abs", mouseKind(MouseMoveXAbsolute, 0, 0, 2), 10, 0, 30, 0, 1, 41},
        {"move y abs set", mouseKind(MouseMoveYAbsolute, 1, 0, 2), 0, 10, 0, -20, 1, -40},
        {"limit", mouseKind(MouseMoveX, 0, 1, 10, 0, 6), -50, 0, 0, 0, 3, 6},
        {"limit below", mouseKind(MouseMoveX, 0, 1, 10, 0, 6), 0, 0, -50, 0, 3, 0},
        {"wrap above", mouseKind(MouseMoveXAbsolute, 0, 2, 1, 0, 10), 0, 0, 27, 0, 5, 2},
        {"wrap below", mouseKind(MouseMoveXAbsolute, 0, 2, 1, 0, 10), 0, 0, -27, 0, 5, 8},
        {"empty loop range", mouseKind(MouseMoveXAbsolute, 0, 2, 1, 4, 4), 0, 0, 27, 0, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.stopView();
        view.objects().clear();
        addButton(c.mouse, 0, 0, 100);
        view.startView();
        set(c.start);
        event(MousePress, c.pressX, c.pressY);
        event(MouseMove, c.moveX, c.moveY);
        EXPECT_DOUBLE_EQ(value(), c.expected);
    }
}

TEST_F(ViewMouseTest, AbsoluteKindsAnswerThePressAsWell)
{
    addButton(mouseKind(MouseMoveXAbsolute, 1, 0, 3), 0, 0, 100);
    view.startView();
    // The absolute kind writes 4 × 3 = 12 on the press itself, with no move.
    event(MousePress, 4, 0);
    EXPECT_DOUBLE_EQ(value(), 12.0);
    // Move X answers only drags; the press leaves it where it was.
    view.stopView();
    view.objects().clear();
    addButton(mouseKind(MouseMoveX, 1, 0, 3), 0, 0, 100);
    view.startView();
    set(9);
    event(MousePress, 4, 0);
    EXPECT_DOUBLE_EQ(value(), 9.0);
}

TEST_F(ViewMouseTest, RotateAccumulatesAcrossTheSeam)
{
    // The points lie on a circle of radius 20 around the box centre: 0° is (0, 20) and 90° is (20,
    // 0).
    auto at = [](double degrees) {
        // Angles run clockwise from +y.
        const double r = degrees * 3.14159265358979 / 180.0;
        return glm::dvec2(20.0 * std::sin(r), 20.0 * std::cos(r));
    };
    const struct
    {
        const char* name;
        ActionParameterMouse mouse;
        double expected;
    } cases[] = {
        {"unlimited", mouseKind(MouseRotate, 0, 0, 1), 30},
        {"limit", mouseKind(MouseRotate, 0, 1, 1, 0, 25), 25},
        {"wrap", mouseKind(MouseRotate, 0, 2, 1, 0, 20), 10},
        {"set", mouseKind(MouseRotate, 1, 0, 1), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.stopView();
        view.objects().clear();
        addButton(c.mouse, 0, 0, 100);
        view.startView();
        set(10);
        // The press at 350° and the moves up to 370° turn 20° across 0°. Unlimited gives 10 + 20 =
        // 30, limit 0..25 clamps that to 25, and wrap 0..20 turns 30 into 10.
        glm::dvec2 p = at(350);
        event(MousePress, p.x, p.y);
        for (double degrees = 355; degrees <= 370; degrees += 5) {
            p = at(degrees);
            event(MouseMove, p.x, p.y);
        }
        EXPECT_NEAR(value(), c.expected, 1e-3);
    }

    // Past a whole turn the value keeps growing.
    view.stopView();
    view.objects().clear();
    addButton(mouseKind(MouseRotate, 0, 0, 1), 0, 0, 100);
    view.startView();
    glm::dvec2 p = at(0);
    event(MousePress, p.x, p.y);
    // 40 moves of 10° from 0° reach 400°. Starting from 0 after startView, the value is 400 and is
    // not reduced to 40.
    for (int degrees = 10; degrees <= 400; degrees += 10) {
        p = at(degrees);
        event(MouseMove, p.x, p.y);
    }
    EXPECT_NEAR(value(), 400.0, 1e-3);
}

TEST_F(ViewMouseTest, HoverKindsAnswerEveryEventWhereverThePointerIs)
{
    SmartPtr<Object> zone = addButton(mouseKind(MouseHoverEnter, 0, 0, 1));
    addMouse(zone, mouseKind(MouseHoverLeave, 0, 0, 0));
    view.startView();
    set(5);
    // Although the set mode is 0, each hover answer writes its incValue. 5 becomes 1 inside, 0 at
    // (60, 60) outside, and 1 again on a release inside.
    event(MouseMoveNoButton, 1, 1);
    EXPECT_EQ(value(), 1.0);
    set(5);
    event(MouseMoveNoButton, 60, 60);
    EXPECT_EQ(value(), 0.0);
    set(5);
    event(MouseRelease, 2, 2);
    EXPECT_EQ(value(), 1.0);
}

TEST_F(ViewMouseTest, InvisibleObjectsIgnoreTheMouseUnlessTheActionAllowsIt)
{
    ActionParameterMouse hidden = mouseKind(MousePress, 1, 0, 1);
    hidden.activeInvisible = false;
    SmartPtr<Object> button = addButton(hidden);
    ActionParameterMouse allowed = mouseKind(MousePress, 1, 0, 2);
    // This action keeps the default activeInvisible, and the w check expects it to fire on the
    // hidden box.
    addMouse(button, allowed, "Int.w");
    button->setIsVisible(false);
    view.startView();
    event(MousePress, 0, 0);
    EXPECT_EQ(value(), 0.0);
    EXPECT_EQ(value("Int.w"), 2.0);
    button->setIsVisible(true);
    event(MousePress, 0, 0);
    EXPECT_EQ(value(), 1.0);
}

TEST_F(ViewMouseTest, EveryEvaluationWritesThroughTheMapping)
{
    // Move X with set mode 1 and incValue 1; its mapping sets limit and leaves the ranges at their
    // defaults.
    SmartPtr<Object> button = addButton(mouseKind(MouseMoveX, 1, 0, 1));
    ActionParameter limited;
    limited.variable = "Int.v";
    limited.limit = true;
    button->actions().front()->setActionParameter(limited);
    // No variable: evaluated with 0, written nowhere.
    addMouse(button, mouseKind(MousePress, 1, 0, 3), "Int.missing");
    view.startView();
    set(5);
    // Move X does not step on a press, yet v goes from 5 to 1, so the value is written back
    // through the limited mapping. Int.missing receives nothing.
    event(MousePress, 0, 0);
    EXPECT_EQ(value(), 1.0);
}

TEST_F(ViewMouseTest, HitTestsUseTheStoredRenderMatrix)
{
    SmartPtr<Object> button = addButton(mouseKind(MousePress, 0, 0, 1));
    // The run moved the object, but it was last drawn at (100, 0), scaled by 2.
    button->setRenderMatrix(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(100, 0, 0)),
                                       glm::vec3(2, 2, 1)));
    view.startView();
    // A scale of 2 about (100, 0) widens the size-10 box to 90..110, so x 0 misses and x 109 hits.
    event(MousePress, 0, 0);
    EXPECT_EQ(value(), 0.0);
    event(MousePress, 109, 0);
    EXPECT_EQ(value(), 1.0);
    // Events reach the objects after the run, by the flags of the last start.
    view.stopView();
    view.startView();
    view.stopView();
    // After the restart v is back at 0. This right-button press, sent while the view is stopped,
    // steps it to 1, which is read straight from the source's first variable.
    view.setMouseEvent(MouseButtonRight, MousePress, 100, 0);
    DataSource& source = *view.dataSources().front();
    EXPECT_EQ(source.variables()[0].value().number, 1.0);

    // Once the stopped view's variable lists change, the actions let go of
    // them: the old vector is gone and nothing may write into it.
    for (int i = 0; i < 50; ++i)
        source.addVariable(DsVariable());
    // Fifty more variables change the list the actions were bound to. After the next event, the
    // action holds no variable.
    view.setMouseEvent(MouseButtonRight, MousePress, 100, 0);
    EXPECT_EQ(button->actions().front()->variable(), nullptr);
    view.startView();
    EXPECT_NE(button->actions().front()->variable(), nullptr) << "the next start binds them again";
}

// Nested objects are evaluated once per event (see checkMouseEvent).
TEST_F(ViewMouseTest, NestedObjectsAreEvaluatedOncePerEvent)
{
    // button spans -5..5 and zone spans 25..35. zone is two groups deep, and its hover action
    // names a missing variable.
    SmartPtr<Object> button = makeBox(0, 0);
    addMouse(button, mouseKind(MousePress, 0, 0, 1));
    SmartPtr<Object> zone = makeBox(30, 0);
    addMouse(zone, mouseKind(MouseHoverEnter, 1, 0, 1), "Int.missing");
    addMouse(zone, mouseKind(MousePress, 0, 0, 1), "Int.w");
    SmartPtr<Object> inner(new Group);
    inner->objects().append(zone);
    SmartPtr<Object> group(new Group);
    group->objects().append(button);
    group->objects().append(inner);
    view.objects().append(group);
    view.startView();

    event(MousePress, 0, 0);
    EXPECT_EQ(value(), 1.0);
    // A hover object runs all its Mouse Input actions at every event, once.
    EXPECT_EQ(value("Int.w"), 1.0);
    // The press at x 30 misses button, so v stays 1, and w goes up only once, to 2.
    event(MousePress, 30, 0);
    EXPECT_EQ(value(), 1.0);
    EXPECT_EQ(value("Int.w"), 2.0);

    // A click object on top hides a nested one below it.
    SmartPtr<Object> cover = makeBox(0, 0, 20);
    addMouse(cover, mouseKind(MouseRelease, 0, 0, 0));
    // cover, size 20 at the origin, is appended on top while the view is stopped. Its release
    // action takes the press at (0, 0), so the nested button writes nothing.
    view.stopView();
    view.objects().append(cover);
    view.startView();
    set(0);
    event(MousePress, 0, 0);
    EXPECT_EQ(value(), 0.0);
}

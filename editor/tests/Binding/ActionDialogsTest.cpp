// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The action and transformation dialogs: pages by type, the list commands
// with their type pickers, and what they leave when the view goes away.
#include "Binding/DialogAction.h"
#include "Binding/DialogGetAction.h"
#include "Binding/DialogGetTransformation.h"
#include "Binding/DialogThreshold.h"
#include "Binding/DialogTransformation.h"
#include "Binding/WidgetActionParameter.h"
#include "Binding/WidgetActionVisible.h"
#include "Binding/WidgetButtonThreshold.h"
#include "Foundation/Observer.h"
#include "Kit/QwtToolButton.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "support/AnswerModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace Quarn2D;
using QuarnEditorTest::answerModal;

namespace {

// Searches every QwtToolButton below the parent for an exact text match; if none matches it
// records a non-fatal failure carrying the text and returns null, and callers use the result
// directly.
QwtToolButton* buttonOf(QWidget& parent, const QString& text)
{
    for (auto* button : parent.findChildren<QwtToolButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// Brings NotifyView back as update(view), the way the main window does.
template <typename Dialog>
struct Scene : Observer
{
    // The view's object list holds the single Rectangle, so every action or transformation the
    // tests add belongs to it.
    View view;
    SmartPtr<Object> object{new Rectangle};
    Dialog dialog{nullptr};
    // Every notification code the view sent, in order, including codes other than NotifyView.
    std::vector<int> codes;

    // The object is appended before attaching, so the observer only hears about changes the tests
    // make afterwards.
    Scene()
    {
        view.objects().append(object);
        view.attach(this);
    }
    // Detaching here keeps the view from calling update on a Scene that has been destroyed.
    ~Scene() override { view.detach(this); }
    void update(Model* /*model*/, int code) override
    {
        codes.push_back(code);
        if (code == NotifyView)
            dialog.update(&view);
    }
    // Appends to the end of the object's action list, so successive calls give the list order a,
    // b, c used by the move tests.
    SmartPtr<Action> addAction(EActionType type)
    {
        SmartPtr<Action> action(new Action);
        action->setType(type);
        object->actions().append(action);
        return action;
    }
    // Clearing first leaves the given action as the only selection; the dialog is then refreshed
    // directly instead of waiting for a notification.
    void select(SmartPtr<Action> action)
    {
        view.clearSelection(true);
        view.selectAction(action, true);
        dialog.update(&view);
    }
    // Counts only NotifyView codes, which the dialog sends once per edit it makes.
    int notifications() const { return static_cast<int>(std::count(codes.begin(), codes.end(), NotifyView)); }
    QwtToolButton* button(const QString& text) { return buttonOf(dialog, text); }
};

using ActionScene = Scene<DialogAction>;
using TransformationScene = Scene<DialogTransformation>;

// Copies the list so a whole order can be compared with EXPECT_EQ and printed on failure.
std::vector<SmartPtr<Action>> listOf(PtrList<Action>& list)
{
    return std::vector<SmartPtr<Action>>(list.begin(), list.end());
}

} // namespace

// An object is selected but carries no action, so only New Action may be enabled and the panels
// and page stack stay disabled.
TEST(ActionDialogsTest, ObjectWithoutActionsEnablesOnlyNew)
{
    ActionScene s;
    s.view.selectObject(s.object, true);
    s.dialog.update(&s.view);
    EXPECT_TRUE(s.button("New Action")->isEnabled());
    for (const char* text : {"Delete Action", "Move Up", "Move Down"})
        EXPECT_FALSE(s.button(text)->isEnabled()) << text;
    EXPECT_FALSE(s.dialog.inputPanel()->isEnabled());
    EXPECT_FALSE(s.dialog.outputPanel()->isEnabled());
    EXPECT_FALSE(s.dialog.stack()->isEnabled());
}

TEST(ActionDialogsTest, NewActionAsksForItsType)
{
    struct Case
    {
        const char* name;
        const char* pick; // null: cancel
        EActionType type;
    };
    // The cancelled case expects the list to stay empty and the view unedited; the others expect
    // one action of the picked type.
    const Case cases[] = {{"cancelled", nullptr, ActionNone}, {"Visible", "Visible", ActionVisible},
                          {"Mouse Input", "Mouse Input", ActionMouseInput}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionScene s;
        s.view.selectObject(s.object, true);
        s.dialog.update(&s.view);
        // The handler answers the DialogGetAction that the New Action click opens, either by
        // clicking the named type button or by rejecting it.
        answerModal<DialogGetAction>([&c](DialogGetAction& picker) {
            if (c.pick)
                buttonOf(picker, c.pick)->click();
            else
                picker.reject();
        });
        s.button("New Action")->click();
        if (!c.pick) {
            EXPECT_EQ(s.object->actions().size(), 0u);
            EXPECT_FALSE(s.view.edited());
            continue;
        }
        ASSERT_EQ(s.object->actions().size(), 1u);
        SmartPtr<Action> added = s.object->actions().front();
        EXPECT_EQ(added->type(), c.type);
        EXPECT_EQ(s.dialog.currentAction(), added);
        EXPECT_TRUE(s.view.edited());
        // One NotifyView per added action; a second would mean the view was told twice.
        EXPECT_EQ(s.notifications(), 1);
    }
}

TEST(ActionDialogsTest, PagesAndPanelsFollowTheType)
{
    struct Case
    {
        EActionType type;
        const char* page; // null: no page
        bool input;
    };
    // The last case casts a raw code that has no row in this table and expects the no-page widget
    // with the stack disabled.
    const Case cases[] = {
        {ActionVisible, "Quarn2D::WidgetActionVisible", true},
        {ActionFillColor, "Quarn2D::WidgetActionColor", true},
        {ActionLineColor, "Quarn2D::WidgetActionColor", true},
        {ActionMouseInput, "Quarn2D::WidgetActionMouse", false},
        {ActionRotate, "Quarn2D::WidgetActionRotate", true},
        {static_cast<EActionType>(15), nullptr, true},
    };
    // One scene serves all cases: each case appends another action and selects it, so the page
    // must switch on every selection, not only the first.
    ActionScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        s.select(s.addAction(c.type));
        QWidget* current = s.dialog.stack()->currentWidget();
        if (c.page) {
            EXPECT_STREQ(current->metaObject()->className(), c.page);
            EXPECT_TRUE(s.dialog.stack()->isEnabled());
            // The dialog is never shown, so visibility is checked relative to the dialog; the
            // mouse input page shows the output panel instead of the input panel.
            EXPECT_EQ(s.dialog.inputPanel()->isVisibleTo(&s.dialog), c.input);
            EXPECT_EQ(s.dialog.outputPanel()->isVisibleTo(&s.dialog), !c.input);
        } else {
            EXPECT_EQ(current, s.dialog.noPage());
            EXPECT_FALSE(s.dialog.stack()->isEnabled());
        }
    }
}

TEST(ActionDialogsTest, MoveUpSwapsWithThePredecessor)
{
    ActionScene s;
    SmartPtr<Action> a = s.addAction(ActionRotate);
    SmartPtr<Action> b = s.addAction(ActionScale);
    SmartPtr<Action> c = s.addAction(ActionFill);
    s.select(c);
    // Trace from a, b, c with c selected: the first Move Up gives a, c, b, the second c, a, b, and
    // the third leaves c, a, b at the top.
    const std::vector<std::vector<SmartPtr<Action>>> orders = {{a, c, b}, {c, a, b}, {c, a, b}};
    for (size_t step = 0; step < orders.size(); ++step) {
        SCOPED_TRACE(step);
        // Resetting edited before each click proves that this click set it; at the top the click
        // still notifies once and marks the view edited.
        s.view.setEdited(false);
        s.button("Move Up")->click();
        EXPECT_EQ(listOf(s.object->actions()), orders[step]);
        EXPECT_EQ(s.notifications(), static_cast<int>(step + 1));
        EXPECT_TRUE(s.view.edited());
    }
    // c is still selected, so Move Down returns a, c, b and Delete Action then removes c.
    s.button("Move Down")->click();
    EXPECT_EQ(listOf(s.object->actions()), (std::vector<SmartPtr<Action>>{a, c, b}));
    s.button("Delete Action")->click();
    EXPECT_EQ(listOf(s.object->actions()), (std::vector<SmartPtr<Action>>{a, b}));
}

// The editor left open while another action is selected edits that one.
TEST(ActionDialogsTest, OpenThresholdEditorFollowsTheSelection)
{
    ActionScene s;
    SmartPtr<Action> first = s.addAction(ActionVisible);
    SmartPtr<Action> second = s.addAction(ActionVisible);
    // Only the second action gets thresholds.max 8, so the editor's value shows which action it is
    // bound to.
    ActionParameterVisible p = second->actionParameterVisible();
    p.thresholds.max = 8;
    second->setActionParameterVisible(p);
    s.select(first);
    // The dialog is shown so that clicking the preview makes the threshold editor visible.
    s.dialog.show();
    auto* page = qobject_cast<WidgetActionVisible*>(s.dialog.stack()->currentWidget());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->preview(), Qt::LeftButton);
    ASSERT_TRUE(page->thresholdEditor()->isVisible());

    s.select(second);
    EXPECT_EQ(page->thresholdEditor()->value().max, 8);
    for (auto* button : page->thresholdEditor()->findChildren<QAbstractButton*>())
        if (button->text() == "New")
            button->click();
    // New adds a value to the second action only; the first action keeps its single value.
    EXPECT_EQ(second->actionParameterVisible().thresholds.values.size(), 2u);
    EXPECT_EQ(first->actionParameterVisible().thresholds.values.size(), 1u);
    EXPECT_TRUE(s.view.edited());
    // Closing the editor leaves no window open when the scene is destroyed.
    page->thresholdEditor()->close();
}

TEST(ActionDialogsTest, WithoutAViewNothingStaysReachable)
{
    ActionScene s;
    s.select(s.addAction(ActionVisible));
    s.dialog.show();
    auto* page = qobject_cast<WidgetActionVisible*>(s.dialog.stack()->currentWidget());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->preview(), Qt::LeftButton);
    ASSERT_TRUE(page->thresholdEditor()->isVisible());

    // With no view the open threshold editor is hidden, the page disabled and all four list
    // buttons disabled.
    s.dialog.update(nullptr);
    EXPECT_FALSE(page->thresholdEditor()->isVisible());
    EXPECT_FALSE(page->isEnabled());
    for (const char* text : {"New Action", "Delete Action", "Move Up", "Move Down"})
        EXPECT_FALSE(s.button(text)->isEnabled()) << text;
    bool asked = false;
    // If either slot opened a modal dialog, this zero-delay timer would reject it and set asked;
    // processEvents lets the timer run.
    QTimer::singleShot(0, [&asked] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            modal->reject();
        }
    });
    // Calling the slots directly bypasses the disabled buttons, so this checks that the slots
    // themselves do nothing without a view.
    s.dialog.slotActionNew();
    s.dialog.slotActionDelete();
    QApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(s.object->actions().size(), 1u);
    EXPECT_FALSE(s.view.edited());
}

TEST(ActionDialogsTest, NewTransformationStartsNeutral)
{
    struct Case
    {
        const char* pick; // null: cancel
        ETransformationType type;
        double value;
    };
    // A new transformation starts at its neutral value: 1.0 for scaling and 0.0 for rotation.
    const Case cases[] = {{nullptr, TransformationNone, 0}, {"Scale", TransformationScale, 1.0},
                          {"Rotate", TransformationRotate, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick ? c.pick : "cancelled");
        TransformationScene s;
        s.view.selectObject(s.object, true);
        s.dialog.update(&s.view);
        answerModal<DialogGetTransformation>([&c](DialogGetTransformation& picker) {
            if (c.pick)
                buttonOf(picker, c.pick)->click();
            else
                picker.reject();
        });
        s.button("New Transformation")->click();
        if (!c.pick) {
            EXPECT_EQ(s.object->transformations().size(), 0u);
            EXPECT_FALSE(s.view.edited());
            continue;
        }
        ASSERT_EQ(s.object->transformations().size(), 1u);
        SmartPtr<Transformation> added = s.object->transformations().front();
        EXPECT_EQ(added->type(), c.type);
        EXPECT_EQ(added->value(), c.value);
        EXPECT_EQ(s.dialog.currentTransformation(), added);
        EXPECT_TRUE(s.view.edited());
    }
}

TEST(ActionDialogsTest, DeletingATransformationRecomputesTheOutline)
{
    TransformationScene s;
    // calcOutline writes into cx and cy; the plain Rectangle supplies the height that an
    // untransformed object has.
    double cx = 0.0, cy = 0.0;
    Rectangle plain;
    plain.calcOutline(cx, cy, true);
    SmartPtr<Transformation> scale(new Transformation);
    scale->setType(TransformationScale);
    TransformationParameterScale parameter;
    parameter.axis = 1;
    scale->setTransformationParameterScale(parameter);
    scale->setValue(3.0);
    s.object->transformations().append(scale);
    s.object->calcOutline(cx, cy, true);
    // Guards that a scale of 3 on axis 1 really changes the height; otherwise the later comparison
    // would prove nothing.
    ASSERT_NE(s.object->height(), plain.height());
    s.view.clearSelection(true);
    s.view.selectTransformation(scale, true);
    s.dialog.update(&s.view);
    // The spy is created before the delete, so it counts exactly the signals the delete sends.
    QSignalSpy changed(&s.dialog, &DialogTransformation::signalChanged);

    s.button("Delete Transformation")->click();
    EXPECT_EQ(s.object->transformations().size(), 0u);
    // The outline is recomputed on delete, so the height returns to that of the plain Rectangle.
    EXPECT_EQ(s.object->height(), plain.height());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(s.view.edited());
    EXPECT_EQ(s.dialog.currentTransformation(), SmartPtr<Transformation>());
}

TEST(ActionDialogsTest, TransformationOfAnUnknownTypeShowsNoPage)
{
    TransformationScene s;
    SmartPtr<Transformation> rotate(new Transformation);
    rotate->setType(TransformationRotate);
    SmartPtr<Transformation> odd(new Transformation);
    // The raw code 7 is given no page; the rotate page must first be current so that a switch away
    // from it can be seen.
    odd->setType(static_cast<ETransformationType>(7));
    s.object->transformations().append(rotate);
    s.object->transformations().append(odd);
    s.view.selectTransformation(rotate, true);
    s.dialog.update(&s.view);
    EXPECT_STREQ(s.dialog.stack()->currentWidget()->metaObject()->className(),
                 "Quarn2D::WidgetTransformationRotate");
    s.view.clearSelection(true);
    s.view.selectTransformation(odd, true);
    // updateSelection alone must move the stack to noPage, without a fresh update(&view).
    s.dialog.updateSelection();
    EXPECT_EQ(s.dialog.stack()->currentWidget(), s.dialog.noPage());
    EXPECT_FALSE(s.dialog.stack()->isEnabled());
    // Delete stays enabled so that a transformation without a page can still be removed.
    EXPECT_TRUE(s.button("Delete Transformation")->isEnabled());
}

TEST(ActionDialogsTest, PickersPlaceTheirTypesAndReturnTheChoice)
{
    DialogGetAction picker(nullptr);
    auto* grid = qobject_cast<QGridLayout*>(picker.layout());
    ASSERT_NE(grid, nullptr);
    struct Place
    {
        int row, column, id;
    };
    // Each placement pairs a grid cell with the id of the button expected there; the ids are the
    // action type codes.
    for (const Place& p : {Place{0, 0, ActionRotate}, Place{2, 0, ActionTranslateNode}, Place{5, 0, ActionVisible},
                           Place{0, 1, ActionFillColor}, Place{5, 1, ActionSegment}, Place{1, 2, ActionMouseInput}}) {
        auto* button = qobject_cast<QwtToolButton*>(grid->itemAtPosition(p.row, p.column)->widget());
        ASSERT_NE(button, nullptr) << p.row << "," << p.column;
        EXPECT_EQ(button->id(), p.id) << p.row << "," << p.column;
    }
    // Null icon data must give a button whose icon is null.
    picker.addAction("Plain", 20, static_cast<const void*>(nullptr));
    EXPECT_TRUE(buttonOf(picker, "Plain")->icon().isNull());

    struct Run
    {
        const char* name;
        const char* pick; // null: Escape
        int result;
    };
    // Clicking Scale returns TransformationScale with ok true; Escape returns 0 with ok false.
    for (const Run& r : {Run{"Scale", "Scale", TransformationScale}, Run{"Escape", nullptr, 0}}) {
        SCOPED_TRACE(r.name);
        answerModal<DialogGetTransformation>([&r](DialogGetTransformation& dialog) {
            if (r.pick)
                buttonOf(dialog, r.pick)->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // ok starts opposite to the expected result, so the check shows that getTransformation
        // wrote it.
        bool ok = !r.pick;
        EXPECT_EQ(DialogGetTransformation::getTransformation(ok), r.result);
        EXPECT_EQ(ok, r.pick != nullptr);
    }
}

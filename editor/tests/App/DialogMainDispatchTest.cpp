// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The command dispatcher: each id's effect on the current view and canvas,
// the value dialogs answered by scripts, zoom, run, dialogs and toggles.
#include "App/DialogAbout.h"
#include "App/DialogMain.h"
#include "App/DialogStatusBar.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogTransformation.h"
#include "Canvas/DialogClone.h"
#include "Canvas/DialogRotate.h"
#include "Canvas/DialogScale.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtEditButton.h"
#include "Manual/DialogHelp.h"
#include "Model/Group.h"
#include "Model/Rectangle.h"
#include "Panels/DialogProperties.h"
#include "View/ViewData.h"

#include "support/EditorStart.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::parseEditorArguments;

// Runs at static initialization, before main and so before the fixture builds any window.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// A rectangle that writes every node edit it receives into its name, so the
// kind the View passed on shows in the drawing.
class NodeProbe : public Rectangle
{
public:
    // Clones stay probes, so objects that commands copy, paste or clone keep recording node edits.
    Object* clone() const override { return new NodeProbe(*this); }
    void editNodeSegment(int kind) override
    {
        PropertyObject record;
        // Kind 3 on B gives the name B#3; only the name bit is set in the record.
        record.name = propertyObject().name + "#" + std::to_string(kind);
        record.setChangedProp(PropertyObject::ChangedName);
        setPropertyObject(record);
    }
};

// A probe named name, at x, y, of the given width and height.
SmartPtr<Object> probe(const std::string& name, double x, double y, double width, double height)
{
    auto* object = new NodeProbe;
    PropertyRectangle size;
    size.width = width;
    size.height = height;
    object->setPropertyRectangle(size);
    PropertyObject place;
    place.name = name;
    place.x = x;
    place.y = y;
    // The changed bits name the fields this record sets.
    place.setChangedProp(PropertyObject::ChangedName | PropertyObject::ChangedX | PropertyObject::ChangedY);
    object->setPropertyObject(place);
    // Vertices are built after the size is set, so they follow it.
    object->calcVertexList();
    return SmartPtr<Object>(object);
}

SmartPtr<Object> nth(PtrList<Object>& list, int index)
{
    // Walks index steps from the front; index must be below the list's size.
    return *std::next(list.begin(), index);
}

void clearObjects(View& view)
{
    PtrList<Object>& list = view.objects();
    // Removes the front object until the list is empty.
    while (!list.empty())
        list.remove(list.front());
}

// Six objects bottom to top, A, B, C, D, E, F; B (picked first), the group D
// and E selected between unselected ones, each of its own size and place, so
// every arrangement moves something its own way; B turned, so a matrix reset
// shows.
void fillFixture(View& view)
{
    clearObjects(view);
    PtrList<Object>& list = view.objects();
    list.append(probe("A", 0, 0, 10, 10));
    list.append(probe("B", 50, 30, 20, 40));
    list.append(probe("C", 150, 100, 12, 8));
    // Group D at (100, -40) holds D1 and D2 at -7.5 and 7.5, each 15 by 20.
    SmartPtr<Object> group(new Group);
    PropertyObject place;
    place.name = "D";
    place.x = 100;
    place.y = -40;
    place.setChangedProp(PropertyObject::ChangedName | PropertyObject::ChangedX | PropertyObject::ChangedY);
    group->setPropertyObject(place);
    group->objects().append(probe("D1", -7.5, 0, 15, 20));
    group->objects().append(probe("D2", 7.5, 0, 15, 20));
    list.append(group);
    list.append(probe("E", -50, 60, 60, 10));
    list.append(probe("F", -100, -100, 8, 12));
    PropertyObject turned;
    // With 0.8 squared plus 0.6 squared equal to 1, this is a pure rotation, about 36.87 degrees.
    turned.matrix = glm::mat4(glm::mat2(0.8f, 0.6f, -0.6f, 0.8f));
    turned.setChangedProp(PropertyObject::ChangedMatrix);
    // Only the matrix bit is set, so B keeps the name and place given above.
    nth(list, 1)->setPropertyObject(turned);
    // Groups are recomputed once D's children are in.
    view.recalcGroups();
    int order = 0;
    // Selection order 0, 1, 2 for B, D and E: B is picked first.
    for (int i : {1, 3, 4})
        nth(list, i)->setSelected(true, order++);
    view.checkSelection();
    view.calcSticky();
}

void describe(std::ostringstream& out, const PtrList<Object>& list)
{
    for (const SmartPtr<Object>& object : list) {
        // A new group's name carries an object counter that differs between views.
        std::string name = object->propertyObject().name;
        // rfind from position 0 tests the prefix only: Group 17 becomes Group.
        if (object->type() == ObjectGroup && name.rfind("Group ", 0) == 0)
            name = "Group";
        out << name << ' ' << object->type() << (object->selected() ? " sel" : "");
        // Places and sizes rounded to two decimals, so tiny float differences between the two
        // views do not split equal results.
        out << ' ' << std::round(object->x() * 100) / 100 << ',' << std::round(object->y() * 100) / 100 << ' '
            << std::round(object->width() * 100) / 100 << 'x' << std::round(object->height() * 100) / 100;
        const glm::mat4 m = object->matrix();
        // Matrix cells times 1000 as whole numbers: B's turn prints m800,600,-600,800, the
        // identity m1000,0,0,1000.
        out << " m" << std::round(m[0][0] * 1000) << ',' << std::round(m[0][1] * 1000) << ','
            << std::round(m[1][0] * 1000) << ',' << std::round(m[1][1] * 1000);
        // Children are described in parentheses after their group.
        if (object->objects().size()) {
            out << " (";
            describe(out, object->objects());
            out << ")";
        }
        out << "; ";
    }
}

// What a command may change: the drawing, the selection, the undo stack and
// the shared clipboard.
std::string state(View& view, size_t undoBefore)
{
    std::ostringstream out;
    describe(out, view.objects());
    // Counts only the undo steps added since undoBefore, so views with different histories
    // compare.
    out << "| undo +" << view.undoCount() - undoBefore << " | clipboard ";
    // copyBuffer is called on the class, so the clipboard read here is the one every view copies
    // into.
    describe(out, View::copyBuffer());
    return out.str();
}

// The clipboard holds Z alone, so paste has something to add and a missing
// copy shows.
void primeClipboard()
{
    // A scratch view copies its selected Z into the clipboard and is discarded.
    View scratch;
    scratch.objects().append(probe("Z", 5, 5, 4, 4));
    scratch.objects().front()->setSelected(true, 0);
    scratch.checkSelection();
    scratch.copySelectedObjects(nullptr);
}

// Scripts for the three value dialogs that count their questions.
struct ScriptedValues
{
    ScriptedValues()
    {
        // Each script counts the question, answers ok from accept and returns the value the test
        // set.
        DialogScale::setScript([this](bool& ok) {
            ++scaleAsked;
            ok = accept;
            return scale;
        });
        DialogRotate::setScript([this](bool& ok) {
            ++rotateAsked;
            ok = accept;
            return angle;
        });
        DialogClone::setScript([this](bool& ok) {
            ++cloneAsked;
            ok = accept;
            return clone;
        });
    }
    ~ScriptedValues()
    {
        // Reset so later tests are not answered by scripts that point at a destroyed object.
        DialogScale::setScript(nullptr);
        DialogRotate::setScript(nullptr);
        DialogClone::setScript(nullptr);
    }
    // Not copyable: the scripts capture this, and a copy would leave them writing to the original.
    ScriptedValues(const ScriptedValues&) = delete;
    ScriptedValues& operator=(const ScriptedValues&) = delete;

    // By default every dialog is accepted.
    bool accept = true;
    double scale = 100;
    double angle = 0;
    CloneValue clone;
    int scaleAsked = 0;
    int rotateAsked = 0;
    int cloneAsked = 0;
};

CloneValue sampleClone()
{
    CloneValue value;
    // Two clones, turned by 15 with offset 5 and moved by 12, -7 with x offset 3: all nonzero, so
    // each shows in the result.
    value.nrClones = 2;
    value.rotationAngle = 15;
    value.rotationOffset = 5;
    value.translationX = 12;
    value.translationY = -7;
    value.translationOffsetX = 3;
    return value;
}

class DialogMainDispatchTest : public testing::Test
{
protected:
    DialogMainDispatchTest()
    {
        parseEditorArguments({});
        // A view tab is added and its canvas and view kept for the tests.
        mPage = addViewTab(mDialogMain);
        mCanvas = mPage->quarnWidget();
        mView = mCanvas->view();
        // The window must be exposed before commands that draw.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&mDialogMain));
    }

    // A page that is no view window: no canvas is current.
    void showOtherPage()
    {
        QTabWidget* tabs = mDialogMain.tabWidget();
        // The added tab becomes current; it is no view page, so currentWidget must be nullptr.
        tabs->setCurrentIndex(tabs->addTab(new QWidget, "other"));
        ASSERT_EQ(mDialogMain.currentWidget(), nullptr);
    }

    template <class T>
    T* child() const
    {
        // The first child of that type anywhere under the main window.
        return mDialogMain.findChild<T*>();
    }

    DialogMain mDialogMain;
    DialogView* mPage = nullptr;
    QuarnWidget* mCanvas = nullptr;
    View* mView = nullptr;
};

} // namespace

// Each row pairs an id with the View call it must match, tried first on a fresh reference view and
// then through the dispatcher on the canvas's view.
TEST_F(DialogMainDispatchTest, EachCommandRunsItsViewOperationOnTheSelection)
{
    ScriptedValues values;
    struct Row
    {
        int id;
        std::function<void(View&)> operation;
        double answer; // the scale or angle dialog's answer, where asked
    };
    // 96, 97 and 99 map to kinds 7, 6 and 5, out of step with their ids.
    const std::vector<Row> rows = {
        {5, [](View& v) { v.copySelectedObjects(nullptr); }, 0},
        {6, [](View& v) { v.pasteSelectedObjects(); }, 0},
        {9, [](View& v) { v.cutSelectedObjects(nullptr); }, 0},
        {10, [](View& v) { v.deleteSelectedObjects(nullptr); }, 0},
        {16, [](View& v) { v.moveObjectsFront(); }, 0},
        {17, [](View& v) { v.moveObjectsBack(); }, 0},
        {18, [](View& v) { v.selectAllObjects(); }, 0},
        {19, [](View& v) { v.clearSelection(true); }, 0},
        {20, [](View& v) { v.moveObjectsUp(); }, 0},
        {21, [](View& v) { v.moveObjectsDown(); }, 0},
        {22, [](View& v) { v.groupSelectedObjects(); }, 0},
        {23, [](View& v) { v.ungroupSelectedObjects(); }, 0},
        {63, [](View& v) { v.scaleObjects(0.5, 0.5); }, 50},
        {64, [](View& v) { v.scaleObjects(2, 1); }, 200},
        {65, [](View& v) { v.scaleObjects(1, 0.5); }, 50},
        {66, [](View& v) { v.scaleObjects(-1, 1); }, 0},
        {67, [](View& v) { v.scaleObjects(1, -1); }, 0},
        {68, [](View& v) { v.rotateObjectsCenter(90); }, 0},
        {69, [](View& v) { v.rotateObjectsCenter(-90); }, 0},
        {70, [](View& v) { v.rotateObjectsCenter(-30); }, 30},
        {71, [](View& v) { v.alignObjectsLeft(); }, 0},
        {72, [](View& v) { v.alignObjectsRight(); }, 0},
        {73, [](View& v) { v.alignObjectsTop(); }, 0},
        {74, [](View& v) { v.alignObjectsBottom(); }, 0},
        {75, [](View& v) { v.alignObjectsX(); }, 0},
        {76, [](View& v) { v.alignObjectsY(); }, 0},
        {79, [](View& v) { v.distributeObjectsLeftX(); }, 0},
        {80, [](View& v) { v.distributeObjectsRightX(); }, 0},
        {81, [](View& v) { v.distributeObjectsCenterX(); }, 0},
        {82, [](View& v) { v.distributeObjectsSpaceX(); }, 0},
        {83, [](View& v) { v.distributeObjectsTopY(); }, 0},
        {84, [](View& v) { v.distributeObjectsBottomY(); }, 0},
        {85, [](View& v) { v.distributeObjectsCenterY(); }, 0},
        {86, [](View& v) { v.distributeObjectsSpaceY(); }, 0},
        {87, [](View& v) { v.cloneObjects(sampleClone()); }, 0},
        {88, [](View& v) { v.editNodeSegment(0); }, 0},
        {89, [](View& v) { v.editNodeSegment(1); }, 0},
        {90, [](View& v) { v.editNodeSegment(2); }, 0},
        {91, [](View& v) { v.editNodeSegment(3); }, 0},
        {92, [](View& v) { v.editNodeSegment(4); }, 0},
        {96, [](View& v) { v.editNodeSegment(7); }, 0},
        {97, [](View& v) { v.editNodeSegment(6); }, 0},
        {99, [](View& v) { v.editNodeSegment(5); }, 0},
        {101, [](View& v) { v.setSameSize(); }, 0},
        {102, [](View& v) { v.setSameWidth(); }, 0},
        {103, [](View& v) { v.setSameHeight(); }, 0},
        {132, [](View& v) { v.setIdentityMatrix(); }, 0},
    };

    std::map<std::string, int> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The dialogs answer row.answer; 63 with 50 must equal scaleObjects(0.5, 0.5), so the
        // percent is divided by 100, and 70 with 30 must equal a turn of -30.
        values.scale = values.angle = row.answer;
        values.clone = sampleClone();

        // The reference run: same clipboard and fixture, then the View call the id should make.
        primeClipboard();
        View reference;
        fillFixture(reference);
        const std::string before = state(reference, 0);
        row.operation(reference);
        const std::string expected = state(reference, 0);

        // The clipboard is primed again, since copy or cut in the reference run replaced it.
        primeClipboard();
        fillFixture(*mView);
        const size_t undoBefore = mView->undoCount();
        // The same command through the dispatcher must end in the same drawing, undo count and
        // clipboard.
        mDialogMain.slotToolButtonRelease(row.id);
        EXPECT_EQ(state(*mView, undoBefore), expected);

        // Each operation leaves its own mark on the fixture, so no id can
        // stand in for another.
        EXPECT_NE(expected, before);
        // emplace fails on a repeated result and names the id that produced it first.
        const auto [other, fresh] = seen.emplace(expected, row.id);
        EXPECT_TRUE(fresh) << "same result as id " << other->second;
    }
    // Only 63, 64 and 65 ask the scale, 70 the angle and 87 the clone dialog, each once.
    EXPECT_EQ(values.scaleAsked, 3);
    EXPECT_EQ(values.rotateAsked, 1);
    EXPECT_EQ(values.cloneAsked, 1);
}

TEST_F(DialogMainDispatchTest, CutAndDeleteWithoutASelectionLeaveTheViewAlone)
{
    for (int id : {9, 10}) {
        // The command and its action (menu entry and shortcut) alike.
        for (bool byAction : {false, true}) {
            SCOPED_TRACE(std::to_string(id) + (byAction ? " by action" : " by id"));
            primeClipboard();
            fillFixture(*mView);
            // Nothing selected, and the edited flag cleared so a stray change would show.
            mView->clearSelection(true);
            mView->setEdited(false);
            const size_t undoBefore = mView->undoCount();
            const std::string before = state(*mView, undoBefore);
            if (byAction)
                mDialogMain.action(id)->trigger();
            else
                mDialogMain.slotToolButtonRelease(id);
            // Drawing, undo stack and clipboard as they were.
            EXPECT_EQ(state(*mView, undoBefore), before);
            // The view is not marked edited.
            EXPECT_FALSE(mView->edited());
        }
    }

    // A selected child of an unselected group is a selection: it goes.
    fillFixture(*mView);
    mView->clearSelection(true);
    // Index 3 is group D; only its first child D1 is selected.
    SmartPtr<Object> group = nth(mView->objects(), 3);
    group->objects().front()->setSelected(true, 0);
    mView->checkSelection();
    mView->setEdited(false);
    const size_t undoBefore = mView->undoCount();
    mDialogMain.slotToolButtonRelease(10);
    // D1 is gone and D2 stays; one undo step, and the view is edited.
    EXPECT_EQ(group->objects().size(), 1u);
    EXPECT_EQ(mView->undoCount(), undoBefore + 1);
    EXPECT_TRUE(mView->edited());
}

TEST_F(DialogMainDispatchTest, UndoAndRedoStepThroughTheViewHistory)
{
    fillFixture(*mView);
    const std::string before = state(*mView, 0);
    // 71 aligns left, which moves something in the fixture.
    mDialogMain.slotToolButtonRelease(71);
    const std::string aligned = state(*mView, 0);
    ASSERT_NE(aligned, before);

    // 11 undoes, leaving one redo step; 29 redoes it and restores the aligned state.
    mDialogMain.slotToolButtonRelease(11);
    EXPECT_EQ(mView->redoCount(), 1u);
    mDialogMain.slotToolButtonRelease(29);
    EXPECT_EQ(mView->redoCount(), 0u);
    EXPECT_EQ(state(*mView, 0), aligned);
    mDialogMain.slotToolButtonRelease(11);
    // The restored drawing, without the counts of the stack.
    const auto drawing = [](const std::string& text) { return text.substr(0, text.find('|')); };
    // The undo counts differ after undo, so only the text before the first '|' is compared.
    EXPECT_EQ(drawing(state(*mView, 0)), drawing(before));
}

TEST_F(DialogMainDispatchTest, ScaleDialogSizesTheSelection)
{
    ScriptedValues values;
    const struct
    {
        int id;
        double percent;
        double width, height;
    } rows[] = {{63, 50, 10, 5}, {64, 200, 40, 10}, {65, 50, 20, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        clearObjects(*mView);
        // A fresh R for each row, so the rows do not compound.
        mView->objects().append(probe("R", 0, 0, 20, 10));
        mView->selectAllObjects();
        mView->checkSelection();
        values.scale = row.percent;
        mDialogMain.slotToolButtonRelease(row.id);
        EXPECT_DOUBLE_EQ(mView->objects().front()->width(), row.width);
        EXPECT_DOUBLE_EQ(mView->objects().front()->height(), row.height);
    }
}

TEST_F(DialogMainDispatchTest, CancelledDialogsChangeNothingAndOnlyCloneNeedsACanvas)
{
    ScriptedValues values;
    // Every dialog is refused.
    values.accept = false;
    values.scale = 50;
    values.angle = 30;
    values.clone = sampleClone();
    fillFixture(*mView);
    const size_t undoBefore = mView->undoCount();
    const std::string before = state(*mView, undoBefore);
    for (int id : {63, 64, 65, 70, 87})
        mDialogMain.slotToolButtonRelease(id);
    // Refused answers leave drawing, undo stack and clipboard as they were, yet each dialog was
    // asked once.
    EXPECT_EQ(state(*mView, undoBefore), before);
    EXPECT_EQ(values.scaleAsked, 3);
    EXPECT_EQ(values.rotateAsked, 1);
    EXPECT_EQ(values.cloneAsked, 1);

    // Without a canvas the scale and rotate questions are still asked; an
    // accepted answer then has nowhere to go.
    values.accept = true;
    showOtherPage();
    for (int id : {63, 64, 65, 70, 87})
        mDialogMain.slotToolButtonRelease(id);
    // Scale asked three more times (6), rotate once more (2); the clone dialog is not asked
    // without a canvas.
    EXPECT_EQ(values.scaleAsked, 6);
    EXPECT_EQ(values.rotateAsked, 2);
    EXPECT_EQ(values.cloneAsked, 1);
    // The view on the hidden page is untouched.
    EXPECT_EQ(state(*mView, undoBefore), before);
}

TEST_F(DialogMainDispatchTest, ViewCommandsWithoutACanvasAndIdsWithoutEffectChangeNothing)
{
    fillFixture(*mView);
    // Unpaused at the start, so any pause command would show.
    mView->setPause(false);
    const double zoom = mView->getZoom();
    const size_t undoBefore = mView->undoCount();
    const std::string before = state(*mView, undoBefore);
    // Drawing, zoom, run mode and pause all as they were.
    const auto unchanged = [&] {
        EXPECT_EQ(state(*mView, undoBefore), before);
        EXPECT_EQ(mView->getZoom(), zoom);
        EXPECT_FALSE(mView->runMode());
        EXPECT_FALSE(mView->getPause());
    };

    // Ids without an entry, out of range, and (on the canvas) the ones other
    // code handles.
    for (int id : {-1, 4, 7, 8, 27, 30, 31, 32, 41, 50, 52, 54, 57, 62, 93, 94, 95, 98, 100, 107, 109,
                   111, 116, 121, 124, 125, 131, 134, 1000})
        mDialogMain.slotToolButtonRelease(id);
    unchanged();

    showOtherPage();
    // Every id from -1 to 134 without a canvas, except the skipped ones.
    for (int id = -1; id <= 134; ++id) {
        // The value dialogs, the windows and the tab commands act without a
        // canvas by design.
        if ((id >= 63 && id <= 65) || id == 70 || id <= 3 || id == 24 || id == 28 || id == 33 ||
            (id >= 34 && id <= 39))
            continue;
        mDialogMain.slotToolButtonRelease(id);
    }
    // A press of 12 without a canvas must not start the zoom timer.
    mDialogMain.slotToolButtonPress(12);
    unchanged();
    EXPECT_FALSE(mCanvas->findChild<QTimer*>("zoomTimer")->isActive());
}

TEST_F(DialogMainDispatchTest, ZoomCommandsSetTheCanvasZoom)
{
    const struct
    {
        int id;
        double zoom;
    } rows[] = {{14, 1}, {46, 1}, {42, 0.1}, {43, 0.3}, {44, 0.5}, {45, 0.75}, {47, 2}, {48, 5}, {49, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Zoom 3 first, a value no row sets, so each row's change shows.
        mCanvas->setZoom(3);
        mDialogMain.slotToolButtonRelease(row.id);
        EXPECT_DOUBLE_EQ(mView->getZoom(), row.zoom);
    }

    // A far object makes the fitted zoom differ from 3, checked below.
    mView->objects().append(probe("far", 400, 300, 10, 10));
    mCanvas->setZoom(3);
    mCanvas->zoomToPage();
    const double fitted = mView->getZoom();
    ASSERT_NE(fitted, 3.0);
    mCanvas->setZoom(3);
    mDialogMain.slotToolButtonRelease(15);
    // 15 must end at the zoom zoomToPage gave.
    EXPECT_EQ(mView->getZoom(), fitted);
}

TEST_F(DialogMainDispatchTest, HeldZoomButtonZoomsUntilItsRelease)
{
    QButtonGroup* zoomGroup = nullptr;
    // The group that holds button 12 holds the zoom buttons.
    for (QButtonGroup* group : mDialogMain.findChildren<QButtonGroup*>())
        if (group->button(12))
            zoomGroup = group;
    ASSERT_NE(zoomGroup, nullptr);
    QTimer* timer = mCanvas->findChild<QTimer*>("zoomTimer");
    ASSERT_NE(timer, nullptr);

    for (int id : {12, 13}) {
        SCOPED_TRACE(id);
        QAbstractButton* button = zoomGroup->button(id);
        // Pressed, the zoom timer runs; released, it stops.
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_TRUE(timer->isActive());
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_FALSE(timer->isActive());
    }
    // Only the zoom buttons start it.
    mDialogMain.slotToolButtonPress(14);
    // A press of 14 leaves the timer idle.
    EXPECT_FALSE(timer->isActive());
}

TEST_F(DialogMainDispatchTest, RunAndPauseAndCentre)
{
    mView->objects().append(probe("R", 30, 40, 10, 10));
    // The first paint hands the view to the canvas's render engine.
    mCanvas->repaint();
    // Reports whether the first object's render id moved off the -7 mark, then sets the mark
    // again; a moved id shows the engine rebuilt its lists.
    const auto rebuilt = [&] {
        const bool fresh = mView->objects().front()->renderId() != -7;
        mView->objects().front()->setRenderId(-7);
        return fresh;
    };
    // Sets the first mark; its result is not checked.
    rebuilt();

    // 108 toggles run mode on and off.
    mDialogMain.slotToolButtonRelease(108);
    EXPECT_TRUE(mView->runMode());
    EXPECT_TRUE(rebuilt()) << "the engine rebuilt its lists after the start";
    mDialogMain.slotToolButtonRelease(108);
    EXPECT_FALSE(mView->runMode());
    EXPECT_TRUE(rebuilt()) << "and after the stop";

    // 110 toggles pause on and off.
    mDialogMain.slotToolButtonRelease(110);
    EXPECT_TRUE(mView->getPause());
    mDialogMain.slotToolButtonRelease(110);
    EXPECT_FALSE(mView->getPause());

    mView->setCenter(50, 70);
    // With nothing selected, 133 centres on 0, 0.
    mDialogMain.slotToolButtonRelease(133);
    EXPECT_EQ(mView->getCenterX(), 0);
    EXPECT_EQ(mView->getCenterY(), 0);

    mView->selectAllObjects();
    mView->checkSelection();
    const glm::vec3 position = mView->selectedObjectPosition();
    // The position must be off the origin, or the two centring cases could not be told apart.
    ASSERT_NE(position.x, 0.0f);
    mDialogMain.slotToolButtonRelease(133);
    // With a selection, 133 centres on the selected objects' position.
    EXPECT_EQ(mView->getCenterX(), position.x);
    EXPECT_EQ(mView->getCenterY(), position.y);
}

TEST_F(DialogMainDispatchTest, CreationFinishedGoesBackToSelectUnlessSticky)
{
    auto button = [&](int id) { return mDialogMain.editModeGroup()->button(id); };
    auto click = [](QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    };

    click(button(EditCreateRectangle));
    // A creation mode is on, so the select button 0 is unchecked.
    ASSERT_FALSE(button(0)->isChecked());
    showOtherPage(); // no canvas needed
    // 120 reports a creation finished; outside sticky mode the select button is checked again.
    mDialogMain.slotToolButtonRelease(120);
    EXPECT_TRUE(button(0)->isChecked());

    click(button(EditCreateEllipse));
    // A second click on the checked creation button makes the mode sticky, as the assert checks.
    click(button(EditCreateEllipse));
    ASSERT_TRUE(mDialogMain.editModeSticky());
    mDialogMain.slotToolButtonRelease(120);
    EXPECT_FALSE(button(0)->isChecked());
    // Sticky: the ellipse mode stays checked.
    EXPECT_TRUE(button(EditCreateEllipse)->isChecked());
}

TEST_F(DialogMainDispatchTest, DialogCommandsShowTheirWindows)
{
    // The dialogs are built with the main window and all start hidden.
    auto* properties = child<DialogProperties>();
    auto* action = child<DialogAction>();
    auto* transformation = child<DialogTransformation>();
    auto* dataSource = child<DialogDataSource>();
    auto* about = child<DialogAbout>();
    auto* help = child<DialogHelp>();
    for (QWidget* w : std::vector<QWidget*>{properties, action, transformation, dataSource, about, help}) {
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->isVisible());
    }

    // The browser's double clicks show the dialogs as they are: the view
    // they hold is the one the tab's selection handed them.
    View* const actionView = action->view();
    View* const transformationView = transformation->view();
    // These show the dialogs with the views they already hold.
    mDialogMain.slotDialogAction();
    mDialogMain.slotDialogTransformation();
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(transformation->isVisible());
    EXPECT_EQ(action->view(), actionView);
    EXPECT_EQ(transformation->view(), transformationView);
    action->hide();
    transformation->hide();

    const struct
    {
        int id;
        QWidget* dialog;
        std::function<View*()> given; // the view the dialog was handed, if any
    } rows[] = {
        {53, properties, nullptr},
        {55, action, [&] { return action->view(); }},
        {56, transformation, [&] { return transformation->view(); }},
        {106, dataSource, [&] { return dataSource->view(); }},
        {117, about, nullptr},
        {119, help, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Each id shows its dialog.
        mDialogMain.slotToolButtonRelease(row.id);
        EXPECT_TRUE(row.dialog->isVisible());
        if (row.given) {
            // Dialogs that edit a view are handed the current canvas's view.
            EXPECT_EQ(row.given(), mView);
        }
        row.dialog->hide();
    }

    // The about box and the manual need no canvas; the other dialogs show
    // only with a view to edit.
    showOtherPage();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        mDialogMain.slotToolButtonRelease(row.id);
        // Only the about box (117) and the manual (119) open without a canvas.
        EXPECT_EQ(row.dialog->isVisible(), row.id == 117 || row.id == 119);
        row.dialog->hide();
    }
}

TEST_F(DialogMainDispatchTest, TogglesWriteTheWorkspaceFromTheActionAndTheStatusBarFollows)
{
    using Getter = bool (Workspace::*)() const;
    const struct
    {
        int id;
        Getter field;
    } rows[] = {
        {25, &Workspace::alignGrid},     {26, &Workspace::gridOn},      {40, &Workspace::showRuler},
        {51, &Workspace::showWorkspace}, {77, &Workspace::alignHelper}, {78, &Workspace::alignObject},
    };
    // The flags live in the view's workspace data.
    Workspace& workspace = mView->data()->mWorkspace;
    DialogStatusBar* statusBar = mDialogMain.dialogStatusBar();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        QAction* action = mDialogMain.action(row.id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isCheckable());
        // Two rounds, so each flag is flipped both ways.
        for (int step = 0; step < 2; ++step) {
            const bool was = (workspace.*row.field)();
            // The action is set to the field's value, so trigger flips it to the opposite and
            // dispatches that new state: the field and the status bar's action must both follow.
            action->setChecked(was);
            action->trigger(); // as a menu click: flipped, then dispatched
            EXPECT_EQ((workspace.*row.field)(), !was);
            EXPECT_EQ(statusBar->action(row.id)->isChecked(), !was);
        }

        // Without the carrying action there is no new state: nothing happens.
        const bool now = (workspace.*row.field)();
        // Dispatch with no action.
        mDialogMain.slotToolButtonRelease(row.id, nullptr);
        EXPECT_EQ((workspace.*row.field)(), now);
    }

    // Without a canvas a toggle writes nowhere.
    showOtherPage();
    const bool grid = workspace.gridOn();
    // 26 toggles the grid; without a canvas the grid flag stays.
    mDialogMain.action(26)->trigger();
    EXPECT_EQ(workspace.gridOn(), grid);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The main window as observer of its views: which panels, fields, toggles and
// status texts each change code refreshes from the current view.
#include "App/DialogMain.h"

#include "App/DialogStatusBar.h"
#include "App/Quarn.h"
#include "Kit/QwtLineEdit.h"
#include "Model/Rectangle.h"
#include "View/ViewData.h"

#include "support/EditorStart.h"
#include "support/MainWindowParts.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::MainWindowParts;
using QuarnEditorTest::parseEditorArguments;

// Runs during static initialization, so the surface format is installed before any test constructs
// a window.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// The record names a host reports, in the order it receives them; the four-record list is the
// seven-record one without Object, Fill and Line.
const QString kSevenRecords = "Object Fill Line Rectangle Ellipse Text Polygon";
const QString kFourRecords = "Rectangle Ellipse Text Polygon";

// A selected 40 x 40 rectangle without outline, centred on (x, y).
SmartPtr<Object> addSquare(View& view, double x, double y, const std::string& name)
{
    // Each property record is read, changed and written back whole; with no line, the selection is
    // exactly 40 wide, which the selection test relies on.
    auto* rectangle = new Rectangle;
    PropertyRectangle geometry = rectangle->propertyRectangle();
    geometry.width = 40;
    geometry.height = 40;
    rectangle->setPropertyRectangle(geometry);
    PropertyLine line = rectangle->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    rectangle->setPropertyLine(line);
    // The vertex list is recalculated after the move so the vertices match the new centre.
    rectangle->moveTo(x, y);
    rectangle->calcVertexList();
    PropertyObject named = rectangle->propertyObject();
    named.name = name;
    // The name is flagged as the changed field before the record is written back.
    named.setChangedProp(PropertyObject::ChangedName);
    rectangle->setPropertyObject(named);
    SmartPtr<Object> object(rectangle);
    view.appendNewObject(object);
    view.calcSticky();
    return object;
}

class DialogMainObserverTest : public testing::Test
{
protected:
    // Members initialize in declaration order, so the editor arguments are parsed before the
    // window below is constructed.
    bool mParsed = (parseEditorArguments({}), true);
    DialogMain main;
    // The parts are initialized after the window they read from, and the view tab is added after
    // that, so it is the current view.
    MainWindowParts parts{main};
    View* view = addViewTab(main)->quarnWidget()->view();
};

} // namespace

TEST_F(DialogMainObserverTest, ZoomCodeShowsThePercentInTheComboAndTheStatusBar)
{
    const struct
    {
        double zoom;
        const char* combo;
        const char* status;
    } rows[] = {{0.75, "75 %", "Zoom 75 %"}, {1.5, "150 %", "Zoom 150 %"}, {0.05, "5 %", "Zoom 5 %"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.combo);
        // The View notifies the zoom code itself.
        view->setZoom(row.zoom);
        EXPECT_EQ(parts.zoom->currentText(), row.combo);
        EXPECT_EQ(main.dialogStatusBar()->zoomLabel()->text(), row.status);
    }
}

TEST_F(DialogMainObserverTest, SelectionCodeFillsTheFieldsTheStatusBarAndBothHosts)
{
    SmartPtr<Object> tank = addSquare(*view, 30, -20, "Tank");
    PropertyFill fill = tank->propertyFill();
    fill.setColor(Color(10, 200, 30, 255));
    tank->setPropertyFill(fill);
    // Z is set before the stale values and skipped by the loop below, so the expected 7 shows the
    // selection code left Z as it was.
    parts.z()->setValue(7);
    // Stale fields, set without reaching the edit slots.
    for (QwtDoubleSpinBox* field : parts.fields) {
        if (field != parts.z()) {
            QSignalBlocker blocker(field);
            field->setValue(-1);
        }
    }
    {
        QSignalBlocker blocker(parts.name);
        parts.name->setText("stale");
    }
    // Only the calls made by the update below are recorded from here on.
    parts.clearCalls();

    main.update(nullptr, NotifySelection);
    EXPECT_DOUBLE_EQ(parts.x()->value(), 30.0);
    EXPECT_DOUBLE_EQ(parts.y()->value(), -20.0);
    // The width and height come from the view's selection size, and the shape has no outline, so
    // this is 40.
    EXPECT_DOUBLE_EQ(parts.width()->value(), view->getSelectionWidth());
    EXPECT_DOUBLE_EQ(parts.height()->value(), view->getSelectionHeight());
    EXPECT_DOUBLE_EQ(parts.width()->value(), 40.0);
    EXPECT_DOUBLE_EQ(parts.z()->value(), 7.0);
    EXPECT_EQ(parts.name->text(), "Tank");
    EXPECT_EQ(main.dialogStatusBar()->selectionLabel()->text(),
              QString::fromStdString(view->getSelectionText()));
    EXPECT_EQ(main.dialogStatusBar()->selectionLabel()->text(), "Selection of 1 Rectangle");
    EXPECT_EQ(main.dialogStatusBar()->undoLabel()->text(), QString::fromStdString(view->getUndoText()));
    EXPECT_FALSE(main.dialogStatusBar()->undoLabel()->text().isEmpty());

    // All seven records reach each host; the dialog's browser shows the selection.
    EXPECT_EQ(parts.dockRefresh(), kSevenRecords);
    EXPECT_EQ(parts.dialogRefresh(), kSevenRecords);
    EXPECT_EQ(parts.dialogBrowserRefresh(), "updateSelection");
    // Both the dock and the dialog get the object's own fill colour, not a default.
    for (const PropertyFill& handed : {parts.dock->propertyFill(), parts.dialog->propertyFill()})
        EXPECT_EQ(handed.color(), Color(10, 200, 30, 255));
    EXPECT_EQ(parts.dock->propertyObject().name, "Tank");
    EXPECT_EQ(parts.dialog->propertyObject().name, "Tank");
    EXPECT_EQ(tank->propertyObject().name, "Tank");
}

TEST_F(DialogMainObserverTest, EachCodeRefreshesItsPanelsAndClearsTheFlag)
{
    const struct
    {
        int code;
        const char* panels; // every browser: the dock's, the properties, action and transformation dialogs'
        QString records;    // handed to both hosts
    } rows[] = {
        {NotifyEdited, "", ""},
        {NotifyZoom, "", ""},
        {NotifyObjects, "update", kFourRecords},
        {NotifySelection, "updateSelection", kSevenRecords},
        {NotifyView, "update", ""},
        {NotifySticky, "", kFourRecords},
        {NotifyObjectName, "updateNames", ""},
        {NotifyUndo, "", kSevenRecords},
        {NotifyEditStep, "", kSevenRecords},
        {9, "", ""},
        {-1, "", ""},
    };
    SmartPtr<Object> box = addSquare(*view, 0, 0, "Box");
    // The data-source dialog follows the view only through its own command.
    View* const dataSourceView = parts.dataSource->view();
    // Each row moves the box 10 further (10, 20, 30, and so on), so every call is a real move; a
    // stuck move would leave the box at the previous row's x.
    double x = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        parts.clearCalls();
        main.update(nullptr, row.code);
        EXPECT_EQ(parts.browserRefresh(), row.panels);
        EXPECT_EQ(parts.actionRefresh(), row.panels);
        EXPECT_EQ(parts.transformationRefresh(), row.panels);
        EXPECT_EQ(parts.dialogBrowserRefresh(), row.panels);
        EXPECT_EQ(parts.dialogRefresh(), row.records);
        EXPECT_EQ(parts.dockRefresh(), row.records);
        // No code changes the data-source dialog's view, whatever else it refreshes.
        EXPECT_EQ(parts.dataSource->view(), dataSourceView);
        // Only full updates (the objects and view codes) are checked for pointing each panel at
        // the current view.
        if (QString(row.panels) == "update") {
            EXPECT_EQ(parts.browser->view(), view);
            EXPECT_EQ(parts.dialog->view(), view);
            EXPECT_EQ(parts.action->view(), view);
            EXPECT_EQ(parts.transformation->view(), view);
        }
        // Cleared on the way out: the X field moves the selection again.
        x += 10;
        main.slotX(x);
        EXPECT_DOUBLE_EQ(box->x(), x);
    }
}

TEST_F(DialogMainObserverTest, WithoutACanvasTheRefreshesReadNothing)
{
    addSquare(*view, 0, 0, "Box");
    QTabWidget* tabs = main.tabWidget();
    // The new tab holds a plain widget and becomes current, so the window has no canvas to read
    // from.
    tabs->setCurrentIndex(tabs->addTab(new QWidget, "other"));
    // The status bar is given the view directly, so the snap check at the end shows that an update
    // dropped it.
    main.dialogStatusBar()->setView(view);
    parts.name->setText("kept");
    parts.clearCalls();
    for (int code : {NotifyZoom, NotifyObjects, NotifySelection, NotifyView, NotifySticky, NotifyUndo,
                     NotifyEditStep}) {
        SCOPED_TRACE(code);
        // The view itself is passed as the sender here, unlike the other tests' null sender.
        main.update(view, code);
        EXPECT_TRUE(parts.browserRefresh().isEmpty());
        EXPECT_TRUE(parts.dialogBrowserRefresh().isEmpty());
        EXPECT_TRUE(parts.dialogRefresh().isEmpty());
        EXPECT_TRUE(parts.dockRefresh().isEmpty());
        // The name field keeps its text because no selection was read.
        EXPECT_EQ(parts.name->text(), "kept");
    }
    // The status bar lets go of the view that is no longer current.
    view->data()->mWorkspace.setSnapSpace(42);
    main.dialogStatusBar()->updateToolbar();
    EXPECT_NE(main.dialogStatusBar()->snapField()->text(), "42");
}

TEST_F(DialogMainObserverTest, EditedCodeRefreshesBothTitles)
{
    // The tab shows the file's base name without its folder or extension, and the window title
    // shows the whole path; both gain a trailing star while the view is edited.
    view->setName("/views/plant.q2d");
    view->setEdited(true);
    EXPECT_EQ(main.tabWidget()->tabText(0), "plant*");
    EXPECT_EQ(main.windowTitle(), "Quarn2D (/views/plant.q2d*)  ");
    view->setEdited(false);
    EXPECT_EQ(main.tabWidget()->tabText(0), "plant");
    EXPECT_EQ(main.windowTitle(), "Quarn2D (/views/plant.q2d)  ");
}

TEST_F(DialogMainObserverTest, ViewCodeSetsTheTogglesFromTheWorkspace)
{
    // Menu and tool bar share the command table's action; the status bar has its own.
    auto menuAction = [this](int id) -> QAction* {
        // Submenu entries are skipped; a command's id is stored in the action's data.
        for (QMenu* menu : main.menuBar()->findChildren<QMenu*>())
            for (QAction* entry : menu->actions())
                if (!entry->menu() && entry->data().toInt() == id && !entry->isSeparator())
                    return entry;
        return nullptr;
    };
    auto toolbarAction = [this](int id) -> QAction* {
        // The tool bar is found by its object name.
        for (QAction* entry : main.findChild<QToolBar*>("ToolbarEditor")->actions())
            if (!entry->isSeparator() && entry->data().toInt() == id)
                return entry;
        return nullptr;
    };
    Workspace& workspace = view->data()->mWorkspace;
    const struct
    {
        int id;
        // A pointer to the Workspace setter, called on the view's workspace below.
        void (Workspace::*set)(bool);
    } toggles[] = {
        {25, &Workspace::setAlignGrid}, {77, &Workspace::setAlignHelper}, {78, &Workspace::setAlignObject},
        {26, &Workspace::setGridOn},    {40, &Workspace::setShowRuler},   {51, &Workspace::setShowWorkspace},
    };
    for (bool gridOn : {false, true}) {
        SCOPED_TRACE(gridOn ? "grid on" : "grid off");
        // Every other toggle differs from its neighbour, so a swapped field shows.
        bool state = !gridOn;
        for (const auto& toggle : toggles) {
            (workspace.*toggle.set)(state);
            state = !state;
        }
        main.update(nullptr, NotifyView);
        state = !gridOn;
        for (const auto& toggle : toggles) {
            SCOPED_TRACE(toggle.id);
            ASSERT_NE(menuAction(toggle.id), nullptr);
            EXPECT_EQ(menuAction(toggle.id)->isChecked(), state);
            EXPECT_EQ(main.dialogStatusBar()->action(toggle.id)->isChecked(), state);
            state = !state;
        }
        // The menu text stays the same whether the grid is shown or not.
        EXPECT_EQ(menuAction(26)->text(), "&Show Grid");
        ASSERT_NE(toolbarAction(26), nullptr);
        EXPECT_EQ(toolbarAction(26)->isChecked(), gridOn);
        EXPECT_EQ(main.dialogStatusBar()->action(26)->isChecked(), gridOn);
    }
}

TEST_F(DialogMainObserverTest, FillingTheNameFieldRenamesNothing)
{
    SmartPtr<Object> first = addSquare(*view, 0, 0, "First");
    SmartPtr<Object> second = addSquare(*view, 100, 0, "Second");
    view->clearSelection(true);
    view->selectObject(first, true);
    view->checkSelection();
    main.update(nullptr, NotifySelection);
    ASSERT_EQ(parts.name->text(), "First");
    // The edited flag is cleared here, so a rename caused by filling the name field would show up
    // as an edit below.
    view->setEdited(false);

    // The selection moves from the first square to the second, and the name field then holds the
    // old name until the update refills it.
    view->selectObject(first, false);
    view->selectObject(second, true);
    view->checkSelection();
    parts.clearCalls();
    main.update(nullptr, NotifySelection);
    EXPECT_EQ(parts.name->text(), "Second");
    EXPECT_EQ(first->propertyObject().name, "First");
    EXPECT_EQ(second->propertyObject().name, "Second");
    // A rename would have reported the names changed.
    EXPECT_FALSE(parts.browserRefresh().contains("updateNames"));
    EXPECT_FALSE(view->edited());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The polygon selector and the main window's edit-mode slots, which put every
// open canvas into the chosen mode.
#include "App/WidgetPolygonSelect.h"

#include "App/DialogMain.h"
#include "App/Quarn.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtEditButton.h"

#include "support/EditorStart.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::parseEditorArguments;

// Called once during static initialisation, so the surface format is installed before any test
// creates a window or a canvas.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// Icons are compared as the 24x24 images they render, so a button's icon matches a resource icon
// when the pixels agree, whatever QIcon object holds them.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

// Loads from the ":/icons/" resource folder and renders through picture, so the result compares
// directly with a button's icon.
QImage resource(const char* name)
{
    return picture(QIcon(QString(":/icons/") + name));
}

// A click on the button's own part, away from a split button's arrow.
void clickButton(QAbstractButton* button)
{
    // For the 32-pixel selector buttons this presses at (8, 16); the height is read at click time,
    // so taller buttons are still hit in the middle.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// Fixture: one DialogMain holding two view tabs with a plain page between them; canvasMode reads
// both canvases, so a slot that misses either tab shows up as -1.
class DialogMainEditModeTest : public testing::Test
{
protected:
    DialogMainEditModeTest()
    {
        // Runs the argument parsing with an empty list before any view tab is added.
        parseEditorArguments({});
        mCanvases[0] = addViewTab(mDialogMain)->quarnWidget();
        // A page that is no view window is passed over.
        mDialogMain.tabWidget()->addTab(new QWidget, "other");
        // The second canvas sits behind the plain page, so a mode reaching it shows that the walk
        // over the tabs went past that page.
        mCanvases[1] = addViewTab(mDialogMain)->quarnWidget();
    }

    QwtEditButton* editButton(int id) const
    {
        // qobject_cast gives null when the group's button for this id is not a QwtEditButton.
        return qobject_cast<QwtEditButton*>(mDialogMain.editModeGroup()->button(id));
    }

    // The mode of every canvas when they agree, -1 otherwise.
    int canvasMode() const
    {
        const int mode = mCanvases[0]->editMode();
        return mCanvases[1]->editMode() == mode ? mode : -1;
    }

    // Declared before mCanvases; the pointers refer to canvases inside this dialog's tabs and are
    // only valid while it lives.
    DialogMain mDialogMain;
    QuarnWidget* mCanvases[2] = {};
};

} // namespace

TEST(WidgetPolygonSelectTest, KindsFillTwoColumnsRowByRow)
{
    WidgetPolygonSelect select(nullptr);
    auto* layout = qobject_cast<QGridLayout*>(select.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(1, 1, 1, 1));
    EXPECT_EQ(layout->spacing(), 0);

    // Kind k sits at row (k - 12) / 2, column (k - 12) % 2: 12 at (0,0), 13 at (0,1), 14 at (1,0),
    // 15 at (1,1), 16 at (2,0).
    const struct
    {
        int kind;
        const char* toolTip;
        const char* icon;
        int row;
        int column;
    } rows[] = {
        {12, "2 Point Line", "iconPolygonLine2.svg", 0, 0}, {13, "Line", "iconPolygonLine.svg", 0, 1},
        {14, "Loop", "iconPolygonLoop.svg", 1, 0},          {15, "Filled", "iconPolygonFilled.svg", 1, 1},
        {16, "Spline", "iconPolygonSpline.svg", 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        QwtEditButton* button = select.button(row.kind);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parent(), &select);
        // Sentinel values, so the position checks fail unless getItemPosition writes a real cell.
        int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(button), &r, &c, &rowSpan, &columnSpan);
        EXPECT_EQ(r, row.row);
        EXPECT_EQ(c, row.column);
        EXPECT_EQ(button->size(), QSize(32, 32));
        EXPECT_EQ(button->iconSize(), QSize(30, 30));
        EXPECT_EQ(button->toolTip(), row.toolTip);
        EXPECT_EQ(picture(button->icon()), resource(row.icon));
        EXPECT_TRUE(button->isCheckable());
        EXPECT_FALSE(button->isChecked());
    }
    // Kind 11 was never added, so the lookup returns no button.
    EXPECT_EQ(select.button(11), nullptr);

    // A further kind takes the next cell.
    select.addMode("more", 17, QIcon());
    int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
    layout->getItemPosition(layout->indexOf(select.button(17)), &r, &c, &rowSpan, &columnSpan);
    // Five kinds fill cells up to (2,0); the sixth takes column 1 of row 2, written as
    // QPoint(column, row).
    EXPECT_EQ(QPoint(c, r), QPoint(1, 2));
}

TEST(WidgetPolygonSelectTest, ClickedKindIsReportedAndStaysChecked)
{
    WidgetPolygonSelect select(nullptr);
    QSignalSpy changed(&select, &WidgetPolygonSelect::signalChanged);
    // Spies on the button's own signal as well as the selector's, to show that both fire for one
    // click.
    QSignalSpy ownSignal(select.button(15), &QwtEditButton::signalSelect);
    clickButton(select.button(15));
    clickButton(select.button(12));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 15);
    EXPECT_EQ(changed[1][0].toInt(), 12);
    EXPECT_TRUE(select.button(12)->isChecked());
    // Checking 12 unchecks 15, so the kinds behave as one exclusive set.
    EXPECT_FALSE(select.button(15)->isChecked());
    // The button itself reports the polygon button's id, which nobody hears.
    ASSERT_FALSE(ownSignal.isEmpty());
    EXPECT_EQ(ownSignal[0][1].toInt(), 4);
}

TEST_F(DialogMainEditModeTest, ChoosingSplineClosesThePopupAndSwitchesEveryCanvas)
{
    // Id 4 is the polygon button; before any choice its icon is the line kind.
    QwtEditButton* polygon = editButton(4);
    EXPECT_EQ(picture(polygon->icon()), resource("iconPolygonLine.svg"));
    EXPECT_EQ(canvasMode(), EditMoveResize);

    QWidgetAction* action = mDialogMain.polygonAction();
    bool shown = false;
    bool stuck = false;
    // A zero-delay timer only runs from an event loop; shown can only be true if the menu's own
    // loop is running while showMenu has not yet returned, and the lambda then clicks the spline
    // kind (16).
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = popup && popup->isVisible() && mDialogMain.polygonSelect()->isVisible() &&
                popup->isAncestorOf(mDialogMain.polygonSelect());
        clickButton(mDialogMain.polygonSelect()->button(16));
    });
    // Keeps a pop-up that failed to close from blocking the test.
    QTimer::singleShot(5000, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // Recorded so that a pop-up the guard had to close fails the test below instead of
            // hanging it.
            stuck = true;
            popup->close();
        }
    });
    polygon->showMenu();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The selector stays the action's default widget after the menu closes, so the next showMenu
    // can show it again.
    EXPECT_EQ(action->defaultWidget(), mDialogMain.polygonSelect());
    EXPECT_EQ(mDialogMain.polygonKind(), 16);
    EXPECT_EQ(picture(polygon->icon()), resource("iconPolygonSpline.svg"));
    EXPECT_TRUE(polygon->isChecked());
    EXPECT_FALSE(editButton(0)->isChecked());
    // At once, not only when the timer fires.
    EXPECT_EQ(canvasMode(), EditCreatePolygonSpline);
    EXPECT_FALSE(mDialogMain.editModeSticky());
}

TEST_F(DialogMainEditModeTest, KindChosenWhilePolygonIsSelectedWaitsForTheTimer)
{
    // Button 4 alone draws the stored kind, the line at start.
    clickButton(editButton(4));
    EXPECT_EQ(canvasMode(), EditCreatePolygonLine);

    // Polygon is already the active mode: the icon changes at once, while every canvas stays on
    // the line kind.
    mDialogMain.slotPolygonSelect(EditCreatePolygonFilled);
    EXPECT_EQ(canvasMode(), EditCreatePolygonLine);
    EXPECT_EQ(picture(editButton(4)->icon()), resource("iconPolygonFilled.svg"));
    // Called directly in place of the timer firing, so the test does not wait for it.
    mDialogMain.slotTimeoutEditMode();
    EXPECT_EQ(canvasMode(), EditCreatePolygonFilled);
    EXPECT_FALSE(mDialogMain.editModeSticky());

    // A tab opened after the change keeps its own mode; selecting it checks
    // that mode's button, which every canvas follows.
    QuarnWidget* later = addViewTab(mDialogMain)->quarnWidget();
    // The new tab starts in the move mode; selecting it checks button 0, and every canvas, the two
    // older ones included, follows to that mode.
    EXPECT_EQ(later->editMode(), EditMoveResize);
    EXPECT_TRUE(editButton(0)->isChecked());
    EXPECT_EQ(canvasMode(), EditMoveResize);
}

TEST_F(DialogMainEditModeTest, PolygonIconFollowsOnlyKnownKinds)
{
    // Known kinds switch the icon; unknown values (11, 17, -1) keep the icon of the row before.
    // After 12 gives the two-point icon, 11 keeps it; after 14 the loop icon stays for 17; after
    // 16 the spline icon stays for -1.
    const struct
    {
        int kind;
        const char* icon;
    } rows[] = {
        {EditCreatePolygonTwoPoint, "iconPolygonLine2.svg"},
        {11, "iconPolygonLine2.svg"},
        {EditCreatePolygonLoop, "iconPolygonLoop.svg"},
        {17, "iconPolygonLoop.svg"},
        {EditCreatePolygonSpline, "iconPolygonSpline.svg"},
        {-1, "iconPolygonSpline.svg"},
        {EditCreatePolygonLine, "iconPolygonLine.svg"},
        {EditCreatePolygonFilled, "iconPolygonFilled.svg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        mDialogMain.slotPolygonSelect(row.kind);
        // The stored kind follows every value, unknown ones included; only the icon ignores them.
        EXPECT_EQ(mDialogMain.polygonKind(), row.kind);
        EXPECT_EQ(picture(editButton(4)->icon()), resource(row.icon));
        EXPECT_TRUE(editButton(4)->isChecked());
    }
}

TEST_F(DialogMainEditModeTest, PressingTheSelectedButtonAgainMakesItsModeSticky)
{
    QwtEditButton* rectangle = editButton(EditCreateRectangle);
    QSignalSpy reports(rectangle, &QwtEditButton::signalSelect);

    clickButton(rectangle);
    EXPECT_EQ(canvasMode(), EditCreateRectangle);
    EXPECT_FALSE(mDialogMain.editModeSticky());
    EXPECT_FALSE(editButton(0)->isChecked());

    // The second click on the already checked button reports StateSticky in argument 0 and the
    // mode id in argument 1.
    clickButton(rectangle);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[1][0].toInt(), QwtEditButton::StateSticky);
    EXPECT_EQ(reports[1][1].toInt(), EditCreateRectangle);
    EXPECT_TRUE(rectangle->isChecked());
    EXPECT_TRUE(mDialogMain.editModeSticky());
    EXPECT_EQ(canvasMode(), EditCreateRectangle);

    // Another button ends the sticky mode.
    clickButton(editButton(EditCreateEllipse));
    // Choosing another mode clears sticky and unchecks the rectangle, so only one edit button
    // stays checked.
    EXPECT_FALSE(mDialogMain.editModeSticky());
    EXPECT_FALSE(rectangle->isChecked());
    EXPECT_EQ(canvasMode(), EditCreateEllipse);
}

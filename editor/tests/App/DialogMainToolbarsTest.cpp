// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// Tool bars, their fields and edit-mode buttons, and the docks of the
// default layout.
#include "App/DialogMain.h"

#include "App/Console.h"
#include "App/Quarn.h"
#include "App/WidgetPolygonSelect.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtEditButton.h"
#include "Panels/WidgetProperties.h"

#include "support/EditorStart.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnEditorTest::parseEditorArguments;

// As in the other window tests, the surface format is set during static initialisation, before the
// fixture builds the window.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// A tool bar as one line: command ids, "|" for a separator, and for widgets
// "E<id>" (edit-mode button), "[tip]" (tool button), "<name>", "<zoom>",
// "#" (geometry field) or the label's text in quotes.
QString outline(QToolBar* bar)
{
    // One part is collected per tool bar action, in the bar's order.
    QStringList parts;
    for (QAction* entry : bar->actions()) {
        // widgetForAction gives the widget the bar shows for the action. For a plain command that
        // is the tool button the bar made, whose default action is the command itself.
        QWidget* widget = bar->widgetForAction(entry);
        // The order of tests matters. Edit-mode buttons are matched before generic tool buttons. A
        // tool button made for a command has a default action, so it falls through to the last
        // branch and prints the action's data as its id.
        if (entry->isSeparator())
            parts << "|";
        else if (auto* edit = qobject_cast<QwtEditButton*>(widget))
            parts << "E" + QString::number(edit->id());
        else if (auto* button = qobject_cast<QToolButton*>(widget); button && !button->defaultAction())
            parts << "[" + button->toolTip() + "]";
        else if (qobject_cast<QLineEdit*>(widget))
            parts << "<name>";
        else if (qobject_cast<QComboBox*>(widget))
            parts << "<zoom>";
        else if (qobject_cast<QwtDoubleSpinBox*>(widget))
            parts << "#";
        else if (auto* label = qobject_cast<QLabel*>(widget))
            parts << "'" + label->text() + "'";
        else
            parts << QString::number(entry->data().toInt());
    }
    // Parts are joined by single spaces, the form the expected strings in the table use.
    return parts.join(' ');
}

// Each test gets a fresh main window. bar and dock find children by object name anywhere below it
// and return null when none matches.
class DialogMainToolbarsTest : public testing::Test
{
protected:
    DialogMainToolbarsTest() { parseEditorArguments({}); }

    QToolBar* bar(const char* name) { return mDialogMain.findChild<QToolBar*>(name); }
    QDockWidget* dock(const char* name) { return mDialogMain.findChild<QDockWidget*>(name); }

    DialogMain mDialogMain;
};

} // namespace

// Each row gives a tool bar's object name, title, area, whether a line break comes before it, and
// its outline.
TEST_F(DialogMainToolbarsTest, ToolbarsCarryTheirNamesTitlesAndEntries)
{
    const struct
    {
        const char* name;
        const char* title;
        Qt::ToolBarArea area;
        bool breakBefore;
        const char* entries;
    } rows[] = {
        {"ToolbarEdit", "File/Edit", Qt::TopToolBarArea, false,
         "0 1 2 | 5 6 9 11 | [Zoom In] [Zoom Out] 14 15 <zoom>"},
        {"ToolbarAlign", "Object Align", Qt::TopToolBarArea, false, "16 17 20 21 | 22 23 | 71 72 73 74 75 76"},
        {"ToolbarEditor", "Editor Properties", Qt::TopToolBarArea, false, "25 77 78 | 26 40 51"},
        {"ToolbarObjectProperties", "Object Properties", Qt::TopToolBarArea, true,
         "<name> 'X: ' # 'Y: ' # 'Z: ' # 'W: ' # 'H: ' #"},
        {"ToolbarObjectEdit", "Object Edit", Qt::TopToolBarArea, false, "63 64 65 66 67 68 69 70 101 102 103"},
        {"ToolbarObjectDistribute", "Object Distribute", Qt::TopToolBarArea, true, "87 79 80 81 82 83 84 85 86"},
        {"ToolbarNodeEdit", "Edit Nodes", Qt::TopToolBarArea, false, "88 89 90 91 | 96 97 | 92 99"},
        {"ToolbarEditMode", "Object Edit Mode", Qt::LeftToolBarArea, false, "E0 E1 E2 | E4 E6 E7 E8 | E11"},
        {"ToolbarEditProps", "Properties", Qt::LeftToolBarArea, false, "106 55 56 53"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QToolBar* toolBar = bar(row.name);
        ASSERT_NE(toolBar, nullptr);
        EXPECT_EQ(toolBar->windowTitle(), row.title);
        EXPECT_EQ(mDialogMain.toolBarArea(toolBar), row.area);
        // A break before ObjectProperties and before ObjectDistribute splits the top area into the
        // three lines checked in the layout test.
        EXPECT_EQ(mDialogMain.toolBarBreak(toolBar), row.breakBefore);
        EXPECT_EQ(outline(toolBar), row.entries);
    }
    // The first entry, id 0, is the window's action(0), which ties the ids in the outlines to the
    // window's action numbering.
    EXPECT_EQ(bar("ToolbarEdit")->actions().first(), mDialogMain.action(0));
}

TEST_F(DialogMainToolbarsTest, DocksAndTheToolbarsSubmenu)
{
    const struct
    {
        const char* name;
        const char* title;
        Qt::DockWidgetAreas allowed;
        Qt::DockWidgetArea area;
        bool hidden;
        const char* content;
    } rows[] = {
        {"ObjectBrowser", "Object Browser", Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
         false, "Quarn2D::WidgetObjectBrowser"},
        {"Properties", "Properties", Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, Qt::RightDockWidgetArea, false,
         "Quarn2D::WidgetProperties"},
        {"ConsoleOutput", "Console Output", Qt::BottomDockWidgetArea, Qt::BottomDockWidgetArea, true,
         "Quarn2D::Console"},
    };
    // Each dock must exist, allow only its listed areas, start in its area, and hold a widget of
    // the named class. The class name includes the namespace.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDockWidget* dockWidget = dock(row.name);
        ASSERT_NE(dockWidget, nullptr);
        EXPECT_EQ(dockWidget->windowTitle(), row.title);
        EXPECT_EQ(dockWidget->allowedAreas(), row.allowed);
        EXPECT_EQ(mDialogMain.dockWidgetArea(dockWidget), row.area);
        EXPECT_EQ(dockWidget->isHidden(), row.hidden);
        ASSERT_NE(dockWidget->widget(), nullptr);
        EXPECT_STREQ(dockWidget->widget()->metaObject()->className(), row.content);
    }

    QMenu* view = nullptr;
    // The View menu is found by its text, including the "&" of its mnemonic.
    for (QAction* entry : mDialogMain.menuBar()->actions())
        if (entry->text() == "&View")
            view = entry->menu();
    ASSERT_NE(view, nullptr);
    // The first entry of the View menu is the submenu listing the tool bars and docks.
    QMenu* toolbars = view->actions().first()->menu();
    ASSERT_NE(toolbars, nullptr);
    QStringList texts;
    for (QAction* entry : toolbars->actions())
        texts << entry->text();
    // Tool bars come first, in their table order, then the docks. "Properties" appears twice, once
    // as a tool bar and once as a dock.
    EXPECT_EQ(texts, QStringList({"File/Edit", "Object Align", "Editor Properties", "Object Properties", "Object Edit",
                                  "Object Distribute", "Edit Nodes", "Object Edit Mode", "Properties",
                                  "Object Browser", "Properties", "Console Output"}));
    // Entries 8 and 10 share the text "Properties" but are the toggle actions of two different
    // objects.
    EXPECT_EQ(toolbars->actions()[8], bar("ToolbarEditProps")->toggleViewAction());
    EXPECT_EQ(toolbars->actions()[10], dock("Properties")->toggleViewAction());

    // Same text, different objects: hiding the tool bar leaves the dock.
    toolbars->actions()[8]->trigger();
    EXPECT_TRUE(bar("ToolbarEditProps")->isHidden());
    EXPECT_TRUE(dock("Properties")->isVisible());
    // A second trigger shows the tool bar again, so the toggle works both ways.
    toolbars->actions()[8]->trigger();
    EXPECT_FALSE(bar("ToolbarEditProps")->isHidden());
}

TEST_F(DialogMainToolbarsTest, DefaultLayoutHasThreeTopLinesAndStackedSides)
{
    // Events are processed so the layout has placed the bars and docks before positions are read.
    QApplication::processEvents();
    // Tool bars of one line share their top edge.
    for (const char* name : {"ToolbarEdit", "ToolbarAlign", "ToolbarEditor"})
        EXPECT_EQ(bar(name)->y(), bar("ToolbarEdit")->y()) << name;
    for (const char* name : {"ToolbarObjectProperties", "ToolbarObjectEdit"})
        EXPECT_EQ(bar(name)->y(), bar("ToolbarObjectProperties")->y()) << name;
    // Distribute and NodeEdit form the third top line.
    EXPECT_EQ(bar("ToolbarNodeEdit")->y(), bar("ToolbarObjectDistribute")->y());
    EXPECT_LT(bar("ToolbarEdit")->y(), bar("ToolbarObjectProperties")->y());
    EXPECT_LT(bar("ToolbarObjectProperties")->y(), bar("ToolbarObjectDistribute")->y());

    // Both left tool bars share one column, with edit mode above properties.
    EXPECT_LT(bar("ToolbarEditMode")->y(), bar("ToolbarEditProps")->y());
    EXPECT_EQ(bar("ToolbarEditMode")->x(), bar("ToolbarEditProps")->x());
    EXPECT_LT(dock("ObjectBrowser")->y(), dock("Properties")->y());
    EXPECT_EQ(dock("ObjectBrowser")->x(), dock("Properties")->x());
    // The console dock starts hidden, so only the two right docks take part in the stacking.
    EXPECT_FALSE(dock("ConsoleOutput")->isVisible());
}

TEST_F(DialogMainToolbarsTest, ZoomControlsAndGeometryFields)
{
    QToolBar* edit = bar("ToolbarEdit");
    // The edit-mode group is a button group too; take the one with id 12.
    QButtonGroup* zoomGroup = nullptr;
    // Of all button groups below the window, the last one holding a button with id 12 is kept.
    for (QButtonGroup* group : mDialogMain.findChildren<QButtonGroup*>())
        if (group->button(12))
            zoomGroup = group;
    ASSERT_NE(zoomGroup, nullptr);
    // The zoom group holds only the two buttons, In (12) and Out (13).
    ASSERT_EQ(zoomGroup->buttons().size(), 2);
    for (int id : {12, 13}) {
        SCOPED_TRACE(id);
        QAbstractButton* button = zoomGroup->button(id);
        ASSERT_NE(button, nullptr);
        // Zoom buttons act on press and stay unchecked, unlike the edit-mode buttons.
        EXPECT_FALSE(button->isCheckable());
        EXPECT_FALSE(button->icon().pixmap(QSize(24, 24)).isNull());
        EXPECT_EQ(button->statusTip(), id == 12 ? "Zoom In" : "Zoom Out");
    }

    // The first combo box in the Edit tool bar is the zoom field.
    auto* combo = edit->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The field is editable, so a percentage other than the eight presets can be typed.
    EXPECT_TRUE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
        EXPECT_TRUE(combo->itemIcon(i).isNull());
        // The entries carry only their text: no icon and no item data.
        EXPECT_FALSE(combo->itemData(i).isValid());
    }
    EXPECT_EQ(items, QStringList({"10 %", "30 %", "50 %", "75 %", "100 %", "200 %", "500 %", "900 %"}));

    const QList<QwtDoubleSpinBox*> fields = bar("ToolbarObjectProperties")->findChildren<QwtDoubleSpinBox*>();
    ASSERT_EQ(fields.size(), 5);
    for (QwtDoubleSpinBox* field : fields) {
        // Every geometry field shares the range -100000 to 100000, steps of 10 and two decimals.
        EXPECT_EQ(field->minimum(), -100000);
        EXPECT_EQ(field->maximum(), 100000);
        EXPECT_EQ(field->singleStep(), 10);
        EXPECT_EQ(field->decimals(), 2);
    }
    // A value near the bottom of the range with one decimal is kept exactly.
    fields.last()->setValue(-99999.5);
    EXPECT_EQ(fields.last()->value(), -99999.5);
}

TEST_F(DialogMainToolbarsTest, EditModeButtonsInTheirExclusiveGroup)
{
    const struct
    {
        int id;
        const char* toolTip;
        const char* icon;
    } rows[] = {
        {0, "Edit Resize/Move Objects", "iconEditMove.svg"}, {1, "Rotate/Shear Objects", "iconEditRotate.svg"},
        {2, "Edit Object Nodes", "iconEditNode.svg"},       {4, "Line / Bezier", "iconPolygonLine.svg"},
        {6, "Ellipse / Circle", "iconCircle.svg"},           {7, "Rectangle", "iconRectangle.svg"},
        {8, "Text", "iconText.svg"},                         {11, "Zoom Rectangle", "iconZoomRectangle.svg"},
    };
    // Only one edit mode can be checked at a time.
    QwtButtonGroup* group = mDialogMain.editModeGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->exclusive());
    // Ids 3, 5, 9 and 10 have no button, which leaves eight.
    EXPECT_EQ(group->buttons().size(), 8);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        auto* button = qobject_cast<QwtEditButton*>(group->button(row.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->id(), row.id);
        EXPECT_EQ(button->size(), QSize(48, 32));
        EXPECT_EQ(button->toolTip(), row.toolTip);
        EXPECT_TRUE(button->isCheckable());
        // Only the move/resize mode, id 0, is checked when the window opens.
        EXPECT_EQ(button->isChecked(), row.id == 0);
        // Icons are compared by their 24x24 rendering, since QIcon has no equality operator.
        EXPECT_EQ(button->icon().pixmap(QSize(24, 24)).toImage(),
                  QIcon(QString(":/icons/") + row.icon).pixmap(QSize(24, 24)).toImage());
        // Only the polygon button, id 4, splits into a click part and a menu arrow.
        EXPECT_EQ(button->popupMode(), row.id == 4 ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }

    // The polygon button's menu holds the selector's widget action alone.
    QAbstractButton* polygon = group->button(4);
    // The polygon button carries exactly one action, the window's polygon action.
    ASSERT_EQ(polygon->actions().size(), 1);
    EXPECT_EQ(polygon->actions().first(), mDialogMain.polygonAction());
    EXPECT_EQ(mDialogMain.polygonAction()->defaultWidget(), mDialogMain.polygonSelect());
}

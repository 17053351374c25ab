// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: one action per command id, shared by menus and tool bars.
#include "DialogMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QTabWidget>

namespace Quarn2D {

namespace {

// One row of the command table, read only by createActions. Each string is marked with
// QT_TRANSLATE_NOOP under the "DialogMain" context, which only records it for extraction. The
// lookup happens later in tr() inside DialogMain, so that context must stay equal to the one tr()
// uses, or the translation is never found.
struct CommandRow
{
    // Key into mActions and the value stored as the action's data, so slotAction can hand it to
    // slotToolButtonRelease. Ids have gaps (no 4, 12 or 13; Redo is 29) and must be unique. A
    // repeated id reuses the first action: its icon and text stay, while shortcut, tips and
    // checkable are overwritten by the later row. createActions looks up 124 and 125 by id, so
    // those two rows must stay.
    int id;
    // Menu text, translated by tr() at creation. An '&' marks the mnemonic letter, and several
    // rows here share one ('&Paste', '&Paste Place', '&Paste Style').
    const char* text;
    // File under ":/icons/"; null for an entry without icon.
    const char* icon;
    // Shortcut in the portable text form QKeySequence parses, such as "Ctrl+Shift+Z". Null leaves
    // the action without a shortcut, as for Close, Paste Place and every zoom step.
    const char* shortcut;
    // Null skips setToolTip, and Qt then shows the action's text, without its '&', as the tool
    // tip. Rows 107, 117, 119, 124 and 125 rely on this.
    const char* toolTip;
    // Null skips setStatusTip, so hovering the entry puts no text in the status bar.
    const char* statusTip;
    // True makes a toggle action with a checked state: the align modes 25, 77 and 78, and Show
    // Grid, Show Ruler and Show Workspace. Because the command group is non-exclusive, each of
    // these toggles on its own.
    bool checkable;
};

// Texts and tips stay as users have always seen them, slips of the pen
// included ("Delect", "Symetric", Redo with Undo's tips).
const CommandRow kCommands[] = {
    {0, QT_TRANSLATE_NOOP("DialogMain", "&New View"), "iconFileNew.svg", "Ctrl+N",
     QT_TRANSLATE_NOOP("DialogMain", "Create a new Quarn2D view"), QT_TRANSLATE_NOOP("DialogMain", "Create view"), false},
    {1, QT_TRANSLATE_NOOP("DialogMain", "&Open"), "iconFileOpen.svg", "Ctrl+O",
     QT_TRANSLATE_NOOP("DialogMain", "Open a Quarn2D view"), QT_TRANSLATE_NOOP("DialogMain", "Open view"), false},
    {2, QT_TRANSLATE_NOOP("DialogMain", "Save"), "iconFileSave.svg", "Ctrl+S",
     QT_TRANSLATE_NOOP("DialogMain", "Save the current Quarn2D view"), QT_TRANSLATE_NOOP("DialogMain", "Save view"), false},
    {3, QT_TRANSLATE_NOOP("DialogMain", "Close"), "iconFileClose.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Close the current Quarn2D view"), QT_TRANSLATE_NOOP("DialogMain", "Close view"), false},
    {5, QT_TRANSLATE_NOOP("DialogMain", "&Copy"), "iconCopy.svg", "Ctrl+C",
     QT_TRANSLATE_NOOP("DialogMain", "Copy selected elements"), QT_TRANSLATE_NOOP("DialogMain", "Copy"), false},
    {6, QT_TRANSLATE_NOOP("DialogMain", "&Paste"), "iconPaste.svg", "Ctrl+V",
     QT_TRANSLATE_NOOP("DialogMain", "Paste elements"), QT_TRANSLATE_NOOP("DialogMain", "Paste"), false},
    {7, QT_TRANSLATE_NOOP("DialogMain", "&Paste Place"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Paste elements at mouse position"), QT_TRANSLATE_NOOP("DialogMain", "Paste"), false},
    {8, QT_TRANSLATE_NOOP("DialogMain", "&Paste Style"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Paste Style"), QT_TRANSLATE_NOOP("DialogMain", "Paste"), false},
    {9, QT_TRANSLATE_NOOP("DialogMain", "&Cut"), "iconCut.svg", "Ctrl+X",
     QT_TRANSLATE_NOOP("DialogMain", "Cut selected elements"), QT_TRANSLATE_NOOP("DialogMain", "Cut"), false},
    {10, QT_TRANSLATE_NOOP("DialogMain", "&Delete"), "iconDelete.svg", "Del",
     QT_TRANSLATE_NOOP("DialogMain", "Delete selected elements"), QT_TRANSLATE_NOOP("DialogMain", "Delete"), false},
    {11, QT_TRANSLATE_NOOP("DialogMain", "&Undo"), "iconUndo.svg", "Ctrl+Z",
     QT_TRANSLATE_NOOP("DialogMain", "Undo last operation"), QT_TRANSLATE_NOOP("DialogMain", "Undo"), false},
    {14, QT_TRANSLATE_NOOP("DialogMain", "Zoom 1:1"), "iconZoom1.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom 1:1"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 1:1"), false},
    {15, QT_TRANSLATE_NOOP("DialogMain", "Zoom to Content"), "iconZoomContent.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom to Content"), QT_TRANSLATE_NOOP("DialogMain", "Zoom Content"), false},
    {16, QT_TRANSLATE_NOOP("DialogMain", "Front"), "iconOrderFront.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Put Object in front"), QT_TRANSLATE_NOOP("DialogMain", "Front"), false},
    {17, QT_TRANSLATE_NOOP("DialogMain", "Back"), "iconOrderBack.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Put Object in back"), QT_TRANSLATE_NOOP("DialogMain", "Back"), false},
    {18, QT_TRANSLATE_NOOP("DialogMain", "&Select All"), "iconSelectAll.svg", "Ctrl+A",
     QT_TRANSLATE_NOOP("DialogMain", "Select all elements"), QT_TRANSLATE_NOOP("DialogMain", "Select all"), false},
    {19, QT_TRANSLATE_NOOP("DialogMain", "&Deselect All"), "iconSelectNone.svg", "Ctrl+Shift+A",
     QT_TRANSLATE_NOOP("DialogMain", "Delect all elements"), QT_TRANSLATE_NOOP("DialogMain", "Deselect all"), false},
    {20, QT_TRANSLATE_NOOP("DialogMain", "Up"), "iconOrderRaise.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Move Object Up"), QT_TRANSLATE_NOOP("DialogMain", "Up"), false},
    {21, QT_TRANSLATE_NOOP("DialogMain", "Down"), "iconOrderLower.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Move Object Down"), QT_TRANSLATE_NOOP("DialogMain", "Down"), false},
    {22, QT_TRANSLATE_NOOP("DialogMain", "Group"), "iconGroup.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Group selected Objects"), QT_TRANSLATE_NOOP("DialogMain", "Group"), false},
    {23, QT_TRANSLATE_NOOP("DialogMain", "Ungroup"), "iconUngroup.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Ungroup selected Objects"), QT_TRANSLATE_NOOP("DialogMain", "Ungroup"), false},
    {24, QT_TRANSLATE_NOOP("DialogMain", "Edit Group Content"), "iconGroup.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Edit Group Content"), QT_TRANSLATE_NOOP("DialogMain", "Edit Group Content"), false},
    {25, QT_TRANSLATE_NOOP("DialogMain", "Align at &Grid"), "iconAlignGrid.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align objects at Grid"), QT_TRANSLATE_NOOP("DialogMain", "Align Grid"), true},
    {26, QT_TRANSLATE_NOOP("DialogMain", "&Show Grid"), "iconGrid.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Show Grid"), QT_TRANSLATE_NOOP("DialogMain", "Show Grid"), true},
    {28, QT_TRANSLATE_NOOP("DialogMain", "Save As"), "iconFileSaveAs.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Save the current Quarn2D view as"), QT_TRANSLATE_NOOP("DialogMain", "Save view as"),
     false},
    {29, QT_TRANSLATE_NOOP("DialogMain", "&Redo"), "iconRedo.svg", "Ctrl+Shift+Z",
     QT_TRANSLATE_NOOP("DialogMain", "Undo last operation"), QT_TRANSLATE_NOOP("DialogMain", "Undo"), false},
    {33, QT_TRANSLATE_NOOP("DialogMain", "&Quit"), "iconExit.svg", "Ctrl+Q",
     QT_TRANSLATE_NOOP("DialogMain", "Quit Quarn2D"), QT_TRANSLATE_NOOP("DialogMain", "Quit Quarn2D"), false},
    // The recent-file slots; the File menu gives them their paths.
    {34, QT_TRANSLATE_NOOP("DialogMain", "Load"), "iconFileOpen.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), false},
    {35, QT_TRANSLATE_NOOP("DialogMain", "Load"), "iconFileOpen.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), false},
    {36, QT_TRANSLATE_NOOP("DialogMain", "Load"), "iconFileOpen.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), false},
    {37, QT_TRANSLATE_NOOP("DialogMain", "Load"), "iconFileOpen.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), false},
    {38, QT_TRANSLATE_NOOP("DialogMain", "Load"), "iconFileOpen.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), false},
    {39, QT_TRANSLATE_NOOP("DialogMain", "Load"), "iconFileOpen.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), QT_TRANSLATE_NOOP("DialogMain", "Load Recent File"), false},
    {40, QT_TRANSLATE_NOOP("DialogMain", "Show Ruler"), "iconRuler.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Show Ruler"), QT_TRANSLATE_NOOP("DialogMain", "Show Ruler"), true},
    {42, QT_TRANSLATE_NOOP("DialogMain", "10 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 10 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 10 %"), false},
    {43, QT_TRANSLATE_NOOP("DialogMain", "30 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 30 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 30 %"), false},
    {44, QT_TRANSLATE_NOOP("DialogMain", "50 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 50 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 50 %"), false},
    {45, QT_TRANSLATE_NOOP("DialogMain", "75 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 75 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 75 %"), false},
    {46, QT_TRANSLATE_NOOP("DialogMain", "100 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 100 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 100 %"), false},
    {47, QT_TRANSLATE_NOOP("DialogMain", "200 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 200 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 200 %"), false},
    {48, QT_TRANSLATE_NOOP("DialogMain", "500 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 500 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 500 %"), false},
    {49, QT_TRANSLATE_NOOP("DialogMain", "900 %"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Zoom view to 900 %"), QT_TRANSLATE_NOOP("DialogMain", "Zoom 900 %"), false},
    {51, QT_TRANSLATE_NOOP("DialogMain", "Show Workspace"), "iconWorkspace.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Show Workspace"), QT_TRANSLATE_NOOP("DialogMain", "Show Workspace"), true},
    {53, QT_TRANSLATE_NOOP("DialogMain", "&Properties"), "iconProperties.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Open Property Dialog"), QT_TRANSLATE_NOOP("DialogMain", "Properties"), false},
    {55, QT_TRANSLATE_NOOP("DialogMain", "&Action Routines"), "iconAction.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Open Action Dialog"), QT_TRANSLATE_NOOP("DialogMain", "Actions"), false},
    {56, QT_TRANSLATE_NOOP("DialogMain", "Transformations"), "iconTransformation.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Open Transformation Dialog"), QT_TRANSLATE_NOOP("DialogMain", "Transformations"),
     false},
    {63, QT_TRANSLATE_NOOP("DialogMain", "Scale Object"), "iconScaleXY.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Scale Object"), QT_TRANSLATE_NOOP("DialogMain", "Scale Object"), false},
    {64, QT_TRANSLATE_NOOP("DialogMain", "Scale Object X"), "iconScaleX.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Scale Object X"), QT_TRANSLATE_NOOP("DialogMain", "Scale X"), false},
    {65, QT_TRANSLATE_NOOP("DialogMain", "Scale Object Y"), "iconScaleY.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Scale Object Y"), QT_TRANSLATE_NOOP("DialogMain", "Scale Y"), false},
    {66, QT_TRANSLATE_NOOP("DialogMain", "Mirror X"), "iconMirrorHorizontally.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Mirror Object X"), QT_TRANSLATE_NOOP("DialogMain", "Mirror Object X"), false},
    {67, QT_TRANSLATE_NOOP("DialogMain", "Mirror Y"), "iconMirrorVertically.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Mirror Object Y"), QT_TRANSLATE_NOOP("DialogMain", "Mirror Object Y"), false},
    {68, QT_TRANSLATE_NOOP("DialogMain", "Rotate Left 90 Deg"), "iconRotateLeft.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Rotate Left"), QT_TRANSLATE_NOOP("DialogMain", "Rotate Left"), false},
    {69, QT_TRANSLATE_NOOP("DialogMain", "Rotate Right 90 Deg"), "iconRotateRight.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Rotate Right"), QT_TRANSLATE_NOOP("DialogMain", "Rotate Right"), false},
    {70, QT_TRANSLATE_NOOP("DialogMain", "Rotate"), "iconRotate.svg", nullptr, QT_TRANSLATE_NOOP("DialogMain", "Rotate"),
     QT_TRANSLATE_NOOP("DialogMain", "Rotate"), false},
    {71, QT_TRANSLATE_NOOP("DialogMain", "Align Left"), "iconAlignLeft.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align Objects Left"), QT_TRANSLATE_NOOP("DialogMain", "Align Left"), false},
    {72, QT_TRANSLATE_NOOP("DialogMain", "Align Right"), "iconAlignRight.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align Objects Right"), QT_TRANSLATE_NOOP("DialogMain", "Align Right"), false},
    {73, QT_TRANSLATE_NOOP("DialogMain", "Align Top"), "iconAlignTop.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align Objects Top"), QT_TRANSLATE_NOOP("DialogMain", "Align Top"), false},
    {74, QT_TRANSLATE_NOOP("DialogMain", "Align Bottom"), "iconAlignBottom.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align Objects Bottom"), QT_TRANSLATE_NOOP("DialogMain", "Align Bottom"), false},
    {75, QT_TRANSLATE_NOOP("DialogMain", "Align Center X"), "iconAlignHorizontal.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align X Center"), QT_TRANSLATE_NOOP("DialogMain", "Align X Center"), false},
    {76, QT_TRANSLATE_NOOP("DialogMain", "Align Center Y"), "iconAlignVertical.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align Y Center"), QT_TRANSLATE_NOOP("DialogMain", "Align Y Center"), false},
    {77, QT_TRANSLATE_NOOP("DialogMain", "Align at &Help Lines"), "iconAlignHelper.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align objects at help lines"), QT_TRANSLATE_NOOP("DialogMain", "Align Helpers"),
     true},
    {78, QT_TRANSLATE_NOOP("DialogMain", "Align at other &Objects"), "iconAlignObject.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Align at other objects"), QT_TRANSLATE_NOOP("DialogMain", "Align Objects"), true},
    {79, QT_TRANSLATE_NOOP("DialogMain", "Distribute X Left"), "iconDistributeXLeft.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects X Left"), QT_TRANSLATE_NOOP("DialogMain", "Distribute X Left"),
     false},
    {80, QT_TRANSLATE_NOOP("DialogMain", "Distribute X Right"), "iconDistributeXRight.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects X Right"), QT_TRANSLATE_NOOP("DialogMain", "Distribute X Right"),
     false},
    {81, QT_TRANSLATE_NOOP("DialogMain", "Distribute X Center"), "iconDistributeXCenter.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects X Center"),
     QT_TRANSLATE_NOOP("DialogMain", "Distribute X Center"), false},
    {82, QT_TRANSLATE_NOOP("DialogMain", "Distribute X Space"), "iconDistributeXSpace.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects X Space"), QT_TRANSLATE_NOOP("DialogMain", "Distribute X Space"),
     false},
    {83, QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Top"), "iconDistributeYTop.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects Y Top"), QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Top"),
     false},
    {84, QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Bottom"), "iconDistributeYBottom.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects Y Bottom"),
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Bottom"), false},
    {85, QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Center"), "iconDistributeYCenter.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects Y Center"),
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Center"), false},
    {86, QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Space"), "iconDistributeYSpace.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Distribute Objects Y Space"), QT_TRANSLATE_NOOP("DialogMain", "Distribute Y Space"),
     false},
    {87, QT_TRANSLATE_NOOP("DialogMain", "Clone"), "iconClone.svg", nullptr, QT_TRANSLATE_NOOP("DialogMain", "Clone Objects"),
     QT_TRANSLATE_NOOP("DialogMain", "Clone Objects"), false},
    {88, QT_TRANSLATE_NOOP("DialogMain", "Make Sharp Corner From Node"), "iconNodeCornerSharp.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Make Sharp Corner From Node"),
     QT_TRANSLATE_NOOP("DialogMain", "Make Sharp Corner From Node"), false},
    {89, QT_TRANSLATE_NOOP("DialogMain", "Make Corner From Node"), "iconNodeCorner.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Make Corner From Node"), QT_TRANSLATE_NOOP("DialogMain", "Make Corner From Node"),
     false},
    {90, QT_TRANSLATE_NOOP("DialogMain", "Smooth Selected Corner"), "iconNodeSmooth.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Smooth Selected Corner"), QT_TRANSLATE_NOOP("DialogMain", "Smooth Selected Corner"),
     false},
    {91, QT_TRANSLATE_NOOP("DialogMain", "Make Selected Corner Symetric"), "iconNodeSmoothSymetric.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Make Selected Corner Symetric"),
     QT_TRANSLATE_NOOP("DialogMain", "Make Selected Corner Symetric"), false},
    {92, QT_TRANSLATE_NOOP("DialogMain", "Insert New Node"), "iconNodeAdd.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Insert New Node"), QT_TRANSLATE_NOOP("DialogMain", "Insert New Node"), false},
    {96, QT_TRANSLATE_NOOP("DialogMain", "Make Arc From Segment"), "iconNodeMakeArc.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Make Arc From Segment"), QT_TRANSLATE_NOOP("DialogMain", "Make Arc From Segment"),
     false},
    {97, QT_TRANSLATE_NOOP("DialogMain", "Make Line From Segment"), "iconNodeMakeLine.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Make Line From Segment"), QT_TRANSLATE_NOOP("DialogMain", "Make Line From Segment"),
     false},
    {99, QT_TRANSLATE_NOOP("DialogMain", "Remove Selected Node"), "iconNodeDelete.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Remove Selected Node"), QT_TRANSLATE_NOOP("DialogMain", "Remove Selected Node"),
     false},
    {101, QT_TRANSLATE_NOOP("DialogMain", "Same Object Size"), "iconSizeXY.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Same Object Size for all selected Objects"),
     QT_TRANSLATE_NOOP("DialogMain", "Same Object Size"), false},
    {102, QT_TRANSLATE_NOOP("DialogMain", "Same Object Width"), "iconSizeX.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Same Object Width for all selected Objects"),
     QT_TRANSLATE_NOOP("DialogMain", "Same Object Width"), false},
    {103, QT_TRANSLATE_NOOP("DialogMain", "Same Object Height"), "iconSizeY.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Same Object Height for all selected Objects"),
     QT_TRANSLATE_NOOP("DialogMain", "Same Object Height"), false},
    {104, QT_TRANSLATE_NOOP("DialogMain", "&Preferences"), nullptr, nullptr, QT_TRANSLATE_NOOP("DialogMain", "Preferences"),
     QT_TRANSLATE_NOOP("DialogMain", "Preferences"), false},
    {105, QT_TRANSLATE_NOOP("DialogMain", "&View Preferences"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "View Preferences"), QT_TRANSLATE_NOOP("DialogMain", "View Preferences"), false},
    {106, QT_TRANSLATE_NOOP("DialogMain", "&Datasources"), "iconDataSource.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Open Datasources"), QT_TRANSLATE_NOOP("DialogMain", "Open Datasources"), false},
    {107, QT_TRANSLATE_NOOP("DialogMain", "Save View Preferences as default"), nullptr, nullptr, nullptr, nullptr, false},
    {108, QT_TRANSLATE_NOOP("DialogMain", "&Start/Stop View"), "iconPlay.svg", "F2",
     QT_TRANSLATE_NOOP("DialogMain", "Start View"), QT_TRANSLATE_NOOP("DialogMain", "Start View"), false},
    {110, QT_TRANSLATE_NOOP("DialogMain", "&Pause View"), "iconPause.svg", "F3",
     QT_TRANSLATE_NOOP("DialogMain", "Freeze View"), QT_TRANSLATE_NOOP("DialogMain", "Freeze View"), false},
    {117, QT_TRANSLATE_NOOP("DialogMain", "&About"), "iconAbout.svg", nullptr, nullptr, nullptr, false},
    {119, QT_TRANSLATE_NOOP("DialogMain", "&Manual"), "iconHelp.svg", "F1", nullptr, nullptr, false},
    {124, QT_TRANSLATE_NOOP("DialogMain", "Close Current"), "iconFileClose.svg", nullptr, nullptr, nullptr, false},
    {125, QT_TRANSLATE_NOOP("DialogMain", "&Close All"), "iconFileClose.svg", nullptr, nullptr, nullptr, false},
    {132, QT_TRANSLATE_NOOP("DialogMain", "Reset Object Matrix"), "iconReset.svg", nullptr,
     QT_TRANSLATE_NOOP("DialogMain", "Reset Object Matrix"), QT_TRANSLATE_NOOP("DialogMain", "Reset Object Matrix"),
     false},
};

// Turns a row's icon file name into an icon from the Qt resource tree under ":/icons/".
QIcon rowIcon(const char* file)
{
    // A row without an icon still gets a QIcon, an empty one built from a null pixmap, so
    // createAction always receives a value and the entry shows no picture.
    if (!file)
        return QIcon(QPixmap());
    // Example: "iconUndo.svg" becomes the resource path ":/icons/iconUndo.svg". QLatin1String
    // avoids a decode step, which suits these plain ASCII names.
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(file));
}

} // namespace

// Looks up or creates the single action for a command id, so every menu and tool bar that asks for
// the same id shares one QAction and one checked state. A new action gets the given icon and text
// and belongs to parent for its lifetime. An existing one keeps its first icon and text; only its
// data and group membership are set again.
QAction* DialogMain::createAction(int id, const QIcon& icon, const QString& text, QObject* parent)
{
    // operator[] inserts a null entry the first time an id is seen. Taking a reference to that
    // entry lets the assignment below store the new pointer straight into the map.
    QAction*& stored = mActions[id];
    // Only a missing or null entry creates an action, so calling this twice with one id never
    // leaves two actions behind one id.
    if (!stored)
        stored = new QAction(icon, text, parent);
    // The id goes into the action's data because the group signal passes only the action.
    // slotAction reads it back with toInt to know which command fired.
    stored->setData(id);
    // Needs mpCommandGroup to exist, which createActions ensures by making the group before any
    // row. Membership routes the action's trigger into slotAction.
    mpCommandGroup->addAction(stored);
    return stored;
}

// Read-only lookup by command id. It uses find rather than operator[], so asking for an unknown id
// inserts nothing and returns nullptr; action(4), for example, gives nullptr because no row has id
// 4.
QAction* DialogMain::action(int id) const
{
    // find keeps the method const and the map unchanged, unlike the operator[] used in
    // createAction.
    const auto found = mActions.find(id);
    // found->second is the stored QAction pointer, owned by its QObject parent rather than by the
    // map.
    return found == mActions.end() ? nullptr : found->second;
}

// Builds every command action from kCommands. It must run once before any code calls action(), and
// its steps are ordered: the groups come first because createAction adds to mpCommandGroup, then
// the rows, then the extra connections on 124 and 125, which need those actions to exist.
void DialogMain::createActions()
{
    // The group has this window as parent, so it lives as long as the window and outlives every
    // action it routes.
    mpCommandGroup = new QActionGroup(this);
    // QActionGroup is exclusive by default, which would let only one checkable action be checked
    // at a time. Show Grid, for instance, would then uncheck Show Ruler.
    mpCommandGroup->setExclusive(false);
    // The single route from any table action to the command handling: one connection here instead
    // of one per row.
    connect(mpCommandGroup, &QActionGroup::triggered, this, &DialogMain::slotAction);
    // A second group for entries that stand for open tabs. Its actions carry a tab index as data,
    // not a command id, so they must not share the command group.
    mpTabEntryGroup = new QActionGroup(this);
    // Non-exclusive for the same reason as the command group: the group decides nothing about
    // checked state and only forwards triggers.
    mpTabEntryGroup->setExclusive(false);
    // slotActionFile reads each triggering action's data as the tab index to show. No actions join
    // this group here.
    connect(mpTabEntryGroup, &QActionGroup::triggered, this, &DialogMain::slotActionFile);

    // Table order does not matter to the map, but a repeated id takes its shortcut, tips and
    // checkable state from its last row.
    for (const CommandRow& row : kCommands) {
        // tr() translates row.text at runtime under this class's context, which matches the
        // QT_TRANSLATE_NOOP markers in the table.
        QAction* action = createAction(row.id, rowIcon(row.icon), tr(row.text), this);
        // fromLatin1 suits the plain ASCII shortcut strings, and QKeySequence's string constructor
        // parses the portable form. Example: "Ctrl+Shift+A" becomes the Deselect All shortcut.
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // Only set when present, so Qt's fallback to the action text stays in place for rows that
        // give none.
        if (row.toolTip)
            action->setToolTip(tr(row.toolTip));
        // Same pattern: rows without a status tip leave the status bar untouched when hovered.
        if (row.statusTip)
            action->setStatusTip(tr(row.statusTip));
        // Set on every row, not only checkable ones, so a reused action always ends with the flag
        // of its latest row.
        action->setCheckable(row.checkable);
    }
    // Close Current also belongs to the command group, so triggering it reaches slotAction with id
    // 124 as well as slotCloseActiveTab.
    connect(action(124), &QAction::triggered, this, &DialogMain::slotCloseActiveTab);
    // The same applies to Close All: slotAction gets id 125, and slotCloseAllTabs runs too.
    connect(action(125), &QAction::triggered, this, &DialogMain::slotCloseAllTabs);
}

// Receives every trigger from the command group and passes the command id, together with the
// action itself, on to slotToolButtonRelease.
void DialogMain::slotAction(QAction* action)
{
    // The null check guards against a signal with no action. Example: pressing Ctrl+S triggers row
    // 2's action, whose data 2 leads to slotToolButtonRelease(2, action).
    if (action)
        slotToolButtonRelease(action->data().toInt(), action);
}

// Switches the tab widget to the tab whose index the triggered entry carries as data.
void DialogMain::slotActionFile(QAction* action)
{
    // QVariant::toInt returns 0 when the data holds no number, so an entry without an index
    // selects the first tab.
    if (action)
        mpTabWidget->setCurrentIndex(action->data().toInt());
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// The two context menus: helper lines without a selection, the object
// commands with one. Entries carry command ids for the main window.
#include "QuarnWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>

#include <initializer_list>

namespace Quarn2D {

namespace {

// Carried out by the canvas itself.
constexpr int kAddVerticalHelper = 128;
constexpr int kAddHorizontalHelper = 129;
// These three ids are the only cases slotAction handles itself, and they are also the entries
// createMenus puts into the helper menu.
constexpr int kDeleteHelper = 130;

// One row of kActions. The id becomes the QAction's data and its key in mActions. The text is only
// a QT_TR_NOOP marker and is translated when the action is created. The icon is a Qt resource
// path.
struct ActionEntry
{
    int id;
    const char* text;
    const char* icon;
};

// In creation order.
const ActionEntry kActions[] = {
    {11, QT_TR_NOOP("&Undo"), ":/icons/iconUndo.svg"},
    {9, QT_TR_NOOP("&Cut"), ":/icons/iconCut.svg"},
    {5, QT_TR_NOOP("&Copy"), ":/icons/iconCopy.svg"},
    {6, QT_TR_NOOP("&Paste"), ":/icons/iconPaste.svg"},
    {10, QT_TR_NOOP("&Delete"), ":/icons/iconDelete.svg"},
    {18, QT_TR_NOOP("&Select All"), ":/icons/iconSelectAll.svg"},
    {19, QT_TR_NOOP("&Deselect All"), ":/icons/iconSelectNone.svg"},
    {53, QT_TR_NOOP("&Properties"), ":/icons/iconProperties.svg"},
    {55, QT_TR_NOOP("&Action Routines"), ":/icons/iconAction.svg"},
    {56, QT_TR_NOOP("Transformations"), ":/icons/iconTransformation.svg"},
    {132, QT_TR_NOOP("Reset Object Matrix"), ":/icons/iconReset.svg"},
    {24, QT_TR_NOOP("Edit Group Content"), ":/icons/iconGroup.svg"},
    {16, QT_TR_NOOP("Front"), ":/icons/iconOrderFront.svg"},
    {17, QT_TR_NOOP("Back"), ":/icons/iconOrderBack.svg"},
    {20, QT_TR_NOOP("Up"), ":/icons/iconOrderRaise.svg"},
    {21, QT_TR_NOOP("Down"), ":/icons/iconOrderLower.svg"},
    {22, QT_TR_NOOP("Group"), ":/icons/iconGroup.svg"},
    {23, QT_TR_NOOP("Ungroup"), ":/icons/iconUngroup.svg"},
    {71, QT_TR_NOOP("Align Left"), ":/icons/iconAlignLeft.svg"},
    {72, QT_TR_NOOP("Align Right"), ":/icons/iconAlignRight.svg"},
    {73, QT_TR_NOOP("Align Top"), ":/icons/iconAlignTop.svg"},
    {74, QT_TR_NOOP("Align Bottom"), ":/icons/iconAlignBottom.svg"},
    {75, QT_TR_NOOP("Align Center X"), ":/icons/iconAlignHorizontal.svg"},
    {76, QT_TR_NOOP("Align Center Y"), ":/icons/iconAlignVertical.svg"},
    {87, QT_TR_NOOP("Clone"), ":/icons/iconClone.svg"},
    {79, QT_TR_NOOP("Distribute X Left"), ":/icons/iconDistributeXLeft.svg"},
    {80, QT_TR_NOOP("Distribute X Right"), ":/icons/iconDistributeXRight.svg"},
    {81, QT_TR_NOOP("Distribute X Center"), ":/icons/iconDistributeXCenter.svg"},
    {82, QT_TR_NOOP("Distribute X Space"), ":/icons/iconDistributeXSpace.svg"},
    {83, QT_TR_NOOP("Distribute Y Top"), ":/icons/iconDistributeYTop.svg"},
    {84, QT_TR_NOOP("Distribute Y Bottom"), ":/icons/iconDistributeYBottom.svg"},
    {85, QT_TR_NOOP("Distribute Y Center"), ":/icons/iconDistributeYCenter.svg"},
    {86, QT_TR_NOOP("Distribute Y Space"), ":/icons/iconDistributeYSpace.svg"},
    {101, QT_TR_NOOP("Same Object Size"), ":/icons/iconSizeXY.svg"},
    {102, QT_TR_NOOP("Same Object Width"), ":/icons/iconSizeX.svg"},
    {103, QT_TR_NOOP("Same Object Height"), ":/icons/iconSizeY.svg"},
    {63, QT_TR_NOOP("Scale Object"), ":/icons/iconScaleXY.svg"},
    {64, QT_TR_NOOP("Scale Object X"), ":/icons/iconScaleX.svg"},
    {65, QT_TR_NOOP("Scale Object Y"), ":/icons/iconScaleY.svg"},
    {66, QT_TR_NOOP("Mirror X"), ":/icons/iconMirrorHorizontally.svg"},
    {67, QT_TR_NOOP("Mirror Y"), ":/icons/iconMirrorVertically.svg"},
    {68, QT_TR_NOOP("Rotate Left 90 Deg"), ":/icons/iconRotateLeft.svg"},
    {69, QT_TR_NOOP("Rotate Right 90 Deg"), ":/icons/iconRotateRight.svg"},
    {70, QT_TR_NOOP("Rotate"), ":/icons/iconRotate.svg"},
    {kAddVerticalHelper, QT_TR_NOOP("Add vertical Helper"), ":/icons/iconHelperVertically.svg"},
    {kAddHorizontalHelper, QT_TR_NOOP("Add horizontal Helper"),
     ":/icons/iconHelperHorizontally.svg"},
    {kDeleteHelper, QT_TR_NOOP("Delete Helper"), ":/icons/iconDelete.svg"},
};

// A titled cascade of the object menu. The title is translated when the menu is built. Each id
// must be one of those created from kActions, since the menus look them up in mActions.
struct SubMenu
{
    const char* title;
    std::initializer_list<int> ids;
};

} // namespace

// Storing the id as the action's data is how slotAction later recovers it. Registering the action
// in mActions lets createMenus find it by id. If an id were repeated, the map entry would point at
// the later action, while both actions stay children of parent.
QAction* QuarnWidget::createAction(int id, const QIcon& icon, const QString& text,
                                   QObject* parent)
{
    QAction* action = new QAction(icon, text, parent);
    action->setData(id);
    mActions[id] = action;
    return action;
}

void QuarnWidget::createActions()
{
    // All actions share one group, so a single triggered connection reaches slotAction whichever
    // menu shows them.
    mActionGroup = new QActionGroup(this);
    // Plain entries: a group is exclusive by default, which would make them checkable.
    mActionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    connect(mActionGroup, &QActionGroup::triggered, this, &QuarnWidget::slotAction);
    for (const ActionEntry& entry : kActions) {
        // kActions holds only strings marked for extraction, so tr() performs the actual
        // translation here. The icon path is resource text and is read as Latin-1.
        createAction(entry.id, QIcon(QString::fromLatin1(entry.icon)), tr(entry.text),
                     mActionGroup);
    }
}

void QuarnWidget::createMenus()
{
    // pressRight shows this menu when nothing is selected.
    mHelperMenu = new QMenu(this);
    mHelperMenu->setObjectName(QStringLiteral("helperMenu"));
    // mActions must already hold these ids, so createActions has to run before createMenus.
    for (int id : {kAddVerticalHelper, kAddHorizontalHelper, kDeleteHelper})
        mHelperMenu->addAction(mActions.at(id));
    mHelperMenu->addSeparator();

    // pressRight shows this menu when an object is selected.
    mObjectMenu = new QMenu(this);
    mObjectMenu->setObjectName(QStringLiteral("objectMenu"));
    const auto addActions = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids)
            menu->addAction(mActions.at(id));
    };
    // Ids 53, 55 and 56 are the Properties, Action Routines and Transformations entries. The menu
    // order comes from these lists, not from the order in kActions.
    addActions(mObjectMenu, {53, 55, 56});
    mObjectMenu->addSeparator();
    addActions(mObjectMenu, {11, 9, 5, 6});
    mObjectMenu->addSeparator();
    addActions(mObjectMenu, {10, 18, 19});
    mObjectMenu->addSeparator();
    addActions(mObjectMenu, {24, 132});
    // In the Distribute cascade, Clone (87) comes first. Each title is translated in the loop
    // below.
    const SubMenu subMenus[] = {
        {QT_TR_NOOP("Arrange Objects"), {16, 17, 20, 21}},
        {QT_TR_NOOP("Group Objects"), {22, 23}},
        {QT_TR_NOOP("Align"), {71, 72, 73, 74, 75, 76}},
        {QT_TR_NOOP("Distribute"), {87, 79, 80, 81, 82, 83, 84, 85, 86}},
        {QT_TR_NOOP("Size"), {101, 102, 103}},
        {QT_TR_NOOP("Scale"), {63, 64, 65}},
        {QT_TR_NOOP("Mirror"), {66, 67}},
        {QT_TR_NOOP("Rotate"), {68, 69, 70}},
    };
    // addMenu returns a new submenu owned by mObjectMenu, and the listed ids are added to it in
    // order.
    for (const SubMenu& sub : subMenus)
        addActions(mObjectMenu->addMenu(tr(sub.title)), sub.ids);
}

// Ids 128 to 130 act on the canvas at the drawing position recorded by the last mouseMoveEvent.
// Every other id is forwarded to the main window through signalToolButton.
void QuarnWidget::slotAction(QAction* action)
{
    const int id = action->data().toInt();
    switch (id) {
    case kAddVerticalHelper:
        // mMouseX and mMouseY are the unsnapped drawing coordinates from the last pointer move
        // over the canvas.
        mView.addVerticalHelper(mMouseX);
        break;
    case kAddHorizontalHelper:
        mView.addHorizontalHelper(mMouseY);
        break;
    case kDeleteHelper:
        // By id: the line may have gone since the pointer was over it.
        mView.removeHelper(static_cast<unsigned>(mHoverHelper));
        // Cleared so no hovered line remains for a left press. Without this, pressLeft could start
        // a helper drag on the removed id before the next pickHover.
        mHoverHelper = 0;
        break;
    default:
        emit signalToolButton(id);
        break;
    }
    // Every context command counts as an edit, copying and dialogs too.
    mView.setEdited(true);
}

} // namespace Quarn2D

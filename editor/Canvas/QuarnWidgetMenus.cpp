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
constexpr int kDeleteHelper = 130;

struct ActionEntry
{
    int id;
    const char* text;
    const char* icon;
};

// In creation order.
const ActionEntry kActions[] = {
    {11, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Undo"), "iconUndo"},
    {9, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Cut"), "iconCut"},
    {5, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Copy"), "iconCopy"},
    {6, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Paste"), "iconPaste"},
    {10, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Delete"), "iconDelete"},
    {18, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Select All"), "iconSelectAll"},
    {19, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Deselect All"), "iconSelectNone"},
    {53, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Properties"), "iconProperties"},
    {55, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "&Action Routines"), "iconAction"},
    {56, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Transformations"), "iconTransformation"},
    {132, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Reset Object Matrix"), "iconReset"},
    {24, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Edit Group Content"), "iconGroup"},
    {16, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Front"), "iconOrderFront"},
    {17, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Back"), "iconOrderBack"},
    {20, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Up"), "iconOrderRaise"},
    {21, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Down"), "iconOrderLower"},
    {22, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Group"), "iconGroup"},
    {23, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Ungroup"), "iconUngroup"},
    {71, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Align Left"), "iconAlignLeft"},
    {72, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Align Right"), "iconAlignRight"},
    {73, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Align Top"), "iconAlignTop"},
    {74, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Align Bottom"), "iconAlignBottom"},
    {75, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Align Center X"), "iconAlignHorizontal"},
    {76, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Align Center Y"), "iconAlignVertical"},
    {87, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Clone"), "iconClone"},
    {79, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute X Left"), "iconDistributeXLeft"},
    {80, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute X Right"), "iconDistributeXRight"},
    {81, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute X Center"), "iconDistributeXCenter"},
    {82, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute X Space"), "iconDistributeXSpace"},
    {83, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute Y Top"), "iconDistributeYTop"},
    {84, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute Y Bottom"), "iconDistributeYBottom"},
    {85, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute Y Center"), "iconDistributeYCenter"},
    {86, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Distribute Y Space"), "iconDistributeYSpace"},
    {101, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Same Object Size"), "iconSizeXY"},
    {102, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Same Object Width"), "iconSizeX"},
    {103, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Same Object Height"), "iconSizeY"},
    {63, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Scale Object"), "iconScaleXY"},
    {64, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Scale Object X"), "iconScaleX"},
    {65, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Scale Object Y"), "iconScaleY"},
    {66, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Mirror X"), "iconMirrorHorizontally"},
    {67, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Mirror Y"), "iconMirrorVertically"},
    {68, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Rotate Left 90 Deg"), "iconRotateLeft"},
    {69, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Rotate Right 90 Deg"), "iconRotateRight"},
    {70, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Rotate"), "iconRotate"},
    {kAddVerticalHelper, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Add vertical Helper"),
     "iconHelperVertically"},
    {kAddHorizontalHelper, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Add horizontal Helper"),
     "iconHelperHorizontally"},
    {kDeleteHelper, QT_TRANSLATE_NOOP("Quarn2D::QuarnWidget", "Delete Helper"), "iconDelete"},
};

struct SubMenu
{
    const char* title;
    std::initializer_list<int> ids;
};

} // namespace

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
    mActionGroup = new QActionGroup(this);
    // Plain entries: a group is exclusive by default, which would make them checkable.
    mActionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    connect(mActionGroup, &QActionGroup::triggered, this, &QuarnWidget::slotAction);
    for (const ActionEntry& entry : kActions) {
        const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry.icon)));
        createAction(entry.id, icon, tr(entry.text), mActionGroup);
    }
}

void QuarnWidget::createMenus()
{
    mHelperMenu = new QMenu(this);
    mHelperMenu->setObjectName(QStringLiteral("helperMenu"));
    for (int id : {kAddVerticalHelper, kAddHorizontalHelper, kDeleteHelper})
        mHelperMenu->addAction(mActions.at(id));
    mHelperMenu->addSeparator();

    mObjectMenu = new QMenu(this);
    mObjectMenu->setObjectName(QStringLiteral("objectMenu"));
    const auto addActions = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids)
            menu->addAction(mActions.at(id));
    };
    addActions(mObjectMenu, {53, 55, 56});
    mObjectMenu->addSeparator();
    addActions(mObjectMenu, {11, 9, 5, 6});
    mObjectMenu->addSeparator();
    addActions(mObjectMenu, {10, 18, 19});
    mObjectMenu->addSeparator();
    addActions(mObjectMenu, {24, 132});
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
    for (const SubMenu& sub : subMenus)
        addActions(mObjectMenu->addMenu(tr(sub.title)), sub.ids);
}

void QuarnWidget::slotAction(QAction* action)
{
    const int id = action->data().toInt();
    switch (id) {
    case kAddVerticalHelper:
        mView.addVerticalHelper(mMouseX);
        break;
    case kAddHorizontalHelper:
        mView.addHorizontalHelper(mMouseY);
        break;
    case kDeleteHelper:
        // By id: the line may have gone since the pointer was over it.
        mView.removeHelper(static_cast<unsigned>(mHoverHelper));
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

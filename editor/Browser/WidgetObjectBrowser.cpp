// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetObjectBrowser.h"

#include "BrowserItemRole.h"
#include "BrowserMetaTypes.h"
#include "ObjectItemDelegate.h"
#include "ObjectItemDelegateSmallText.h"
#include "WidgetFindItem.h"

#include "Kit/QwtToolButton.h"
#include "Kit/QwtTreeWidget.h"
#include "View/View.h"

#include <QBrush>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTimer>
#include <QTreeWidgetItem>

namespace Quarn2D {

// toggles chooses the delegate with eye and lock boxes and keeps the two all-buttons. Otherwise
// the small-text delegate is used and the buttons are hidden.
WidgetObjectBrowser::WidgetObjectBrowser(QWidget* parent, bool toggles) : QWidget(parent)
{
    mTree = new QwtTreeWidget(this);
    mTree->setHeaderLabels({tr("Objects")});
    mTree->setSortingEnabled(false);
    mTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mTree->setUniformRowHeights(true);
    mTree->header()->hide();
    mTree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    mTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse tracking makes the view mark rows as hovered without a button held, which the delegate
    // needs for its box highlight and tip.
    mTree->setMouseTracking(true);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    mTree->setIconSize(QSize(iconSize, iconSize));

    if (toggles) {
        // The delegate is parented to the tree, so it is deleted with the tree.
        auto* delegate = new ObjectItemDelegate(mTree);
        connect(delegate, &ObjectItemDelegate::visibilityToggled, this, &WidgetObjectBrowser::slotVisible);
        connect(delegate, &ObjectItemDelegate::editToggled, this, &WidgetObjectBrowser::slotEditable);
        connect(delegate, &ObjectItemDelegate::toolTip, this, &WidgetObjectBrowser::slotToolTip);
        mTree->setItemDelegate(delegate);
    } else {
        mTree->setItemDelegate(new ObjectItemDelegateSmallText(mTree));
    }

    connect(mTree, &QTreeWidget::itemExpanded, this, &WidgetObjectBrowser::slotExpanded);
    connect(mTree, &QTreeWidget::itemCollapsed, this, &WidgetObjectBrowser::slotCollapsed);
    connect(mTree, &QTreeWidget::itemSelectionChanged, this, &WidgetObjectBrowser::slotSelection);
    connect(mTree, &QTreeWidget::customContextMenuRequested, this, &WidgetObjectBrowser::slotContextMenu);
    connect(mTree, &QTreeWidget::itemDoubleClicked, this, &WidgetObjectBrowser::slotDoubleClick);

    // The search bar searches this tree and never owns it.
    mFindItem = new WidgetFindItem(this, mTree);

    // The pixmaps are rendered at the icon size in device pixels: 16 at a ratio of 2 gives 32, and
    // 16 at 1.25 truncates to 20.
    const int side = int(iconSize * devicePixelRatioF());
    const auto render = [side](const char* path) {
        return QIcon(QLatin1String(path)).pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
    };
    mPixmapCircle = render(":/icons/iconCircle.svg");
    mPixmapRectangle = render(":/icons/iconRectangle.svg");
    mPixmapText = render(":/icons/iconText.svg");
    mPixmapCurve = render(":/icons/iconCurve.svg");
    mPixmapWorkspace = render(":/icons/iconWorkspace.svg");
    mPixmapMask = render(":/icons/iconMask.svg");
    mPixmapAction = render(":/icons/iconAction.svg");
    mPixmapTransformation = render(":/icons/iconTransformation.svg");

    const auto makeButton = [this](const char* icon, const QString& toolTip) {
        auto* button = new QwtToolButton(this);
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setCheckable(true);
        button->setToolTip(toolTip);
        // As high as the search bar beside them.
        button->setFixedSize(24, 24);
        return button;
    };
    mButtonEditAll = makeButton(":/icons/iconLocked.svg", tr("Lock On/Off All"));
    connect(mButtonEditAll, &QwtToolButton::clicked, this, &WidgetObjectBrowser::slotEditAll);
    mButtonShowAll = makeButton(":/icons/iconVisibleOff.svg", tr("Show/Hide all"));
    connect(mButtonShowAll, &QwtToolButton::clicked, this, &WidgetObjectBrowser::slotShowHideAll);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Row 1 holds the search bar and the two buttons, and row 2 holds the tree across all three
    // columns. Only column 0 and row 2 stretch.
    layout->addWidget(mFindItem, 1, 0);
    layout->addWidget(mButtonEditAll, 1, 1);
    layout->addWidget(mButtonShowAll, 1, 2);
    layout->addWidget(mTree, 2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 0);
    layout->setColumnStretch(2, 0);
    layout->setRowStretch(1, 0);
    layout->setRowStretch(2, 1);
    if (!toggles) {
        mButtonEditAll->hide();
        mButtonShowAll->hide();
    }

    // A single-shot timer of 200 milliseconds limits how often the rows are rebuilt.
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(200);
    connect(mTimer, &QTimer::timeout, this, &WidgetObjectBrowser::slotTimeout);

    createActions();
    createMenus();
}

// The first call rebuilds at once and starts the timer. Calls made while the timer runs only mark
// a pending update, and the timeout then rebuilds once for the latest view. Example: three calls
// within 100 milliseconds give one rebuild at once and one at the timeout.
void WidgetObjectBrowser::update(View* view)
{
    // Rows of another view (perhaps of a closed tab) must not stay clickable
    // until the window ends: a click would select in the wrong view, or call
    // a null one.
    const bool otherView = view != mView;
    mView = view;
    if (mTimer->isActive()) {
        mUpdatePending = true;
        if (otherView)
            clearRows();
        return;
    }
    mUpdatePending = false;
    mTimer->start(200);
    // The flag stays set for the whole rebuild. clearRows saves and restores it instead of
    // clearing it.
    mUpdating = true;
    // Repaints are held off so the tree does not redraw for each inserted row.
    mTree->setUpdatesEnabled(false);
    clearRows();
    if (view) {
        // Fills from the view's top-level objects, recursing into the children.
        fillList(mTree->invisibleRootItem(), view->objects());
        updateSelection();
        mUpdating = true;
    }
    mTree->setUpdatesEnabled(true);
    // The old hits pointed at rows that no longer exist, so the search is dropped.
    mFindItem->clear();
    mUpdating = false;
}

void WidgetObjectBrowser::clearRows()
{
    // Keeping the caller's value lets the pending branch of update clear the rows without changing
    // the flag.
    const bool updating = mUpdating;
    mUpdating = true;
    mTree->clear();
    // The maps are emptied together with the tree, since their items were just deleted.
    mObjectItems.clear();
    mActionItems.clear();
    mTransformationItems.clear();
    mScrollItem = nullptr;
    mFindItem->clear();
    mUpdating = updating;
}

void WidgetObjectBrowser::slotTimeout()
{
    // Rebuilds only when a call arrived during the wait. Otherwise the timer just ends, and the
    // next update rebuilds at once.
    if (mUpdatePending)
        update(mView);
}

// Goes depth first: each object row is followed by its transformations, then its actions, then its
// child objects. Null entries get no row.
void WidgetObjectBrowser::fillList(QTreeWidgetItem* parent, PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        if (object.isNull())
            continue;
        auto* item = new QTreeWidgetItem(parent);
        // If the same object appears twice, the map keeps its last row.
        mObjectItems[object] = item;
        item->setData(0, RoleObject, QVariant::fromValue(object));
        item->setData(0, RoleVisible, object->visibleEnabled());
        item->setData(0, RoleEditable, object->editEnabled());
        item->setData(0, RoleObjectRow, true);
        item->setText(0, QString::fromStdString(object->propertyObject().name));
        setObjectIcon(item, object);
        fillTransformations(item, object);
        fillActions(item, object);
        fillList(item, object->objects());
        // Expanded once its rows exist, so the flag is written back unchanged.
        if (object->expanded)
            item->setExpanded(true);
    }
}

void WidgetObjectBrowser::fillTransformations(QTreeWidgetItem* parent, SmartPtr<Object> object)
{
    QFont bold = mTree->font();
    bold.setWeight(QFont::Bold);
    for (SmartPtr<Transformation>& transformation : object->transformations()) {
        if (transformation.isNull())
            continue;
        auto* item = new QTreeWidgetItem(parent);
        mTransformationItems[transformation] = item;
        // Transformation and action rows also carry their owning object under RoleObject.
        item->setData(0, RoleObject, QVariant::fromValue(object));
        item->setData(0, RoleTransformation, QVariant::fromValue(transformation));
        item->setFont(0, bold);
        // Transformation rows are bold light blue; action rows are bold dark red.
        item->setForeground(0, QBrush(QColor(96, 197, 255)));
        item->setText(0, QString::fromStdString(transformation->name()));
        item->setIcon(0, QIcon(mPixmapTransformation));
    }
}

void WidgetObjectBrowser::fillActions(QTreeWidgetItem* parent, SmartPtr<Object> object)
{
    QFont bold = mTree->font();
    bold.setWeight(QFont::Bold);
    for (SmartPtr<Action>& action : object->actions()) {
        if (action.isNull())
            continue;
        auto* item = new QTreeWidgetItem(parent);
        mActionItems[action] = item;
        item->setData(0, RoleObject, QVariant::fromValue(object));
        item->setData(0, RoleAction, QVariant::fromValue(action));
        item->setData(0, RoleDetailText, true);
        item->setFont(0, bold);
        item->setForeground(0, QBrush(QColor(200, 0, 0)));
        // The text is "name,(variable)". paintBrowserRow splits it at the first comma and paints
        // "(variable)" as the small grey detail.
        item->setText(0, QStringLiteral("%1,(%2)")
                             .arg(QString::fromStdString(action->name()),
                                  QString::fromStdString(action->actionParameter().variable)));
        item->setIcon(0, QIcon(mPixmapAction));
    }
}

void WidgetObjectBrowser::setObjectIcon(QTreeWidgetItem* item, SmartPtr<Object> object)
{
    // A mask gets the mask icon whatever its type.
    if (object->propertyObject().mask) {
        item->setIcon(0, QIcon(mPixmapMask));
        return;
    }
    const QPixmap* pixmap = nullptr;
    switch (object->type()) {
    case ObjectRectangle:
        pixmap = &mPixmapRectangle;
        break;
    case ObjectGroup:
        pixmap = &mPixmapWorkspace;
        break;
    case ObjectEllipse:
        pixmap = &mPixmapCircle;
        break;
    case ObjectText:
        pixmap = &mPixmapText;
        break;
    case ObjectPolygon:
        pixmap = &mPixmapCurve;
        break;
    // Any other type gets no icon.
    default:
        break;
    }
    if (pixmap)
        item->setIcon(0, QIcon(*pixmap));
}

void WidgetObjectBrowser::setLayerIcon(QTreeWidgetItem* item)
{
    // Loads the icon from its resource on each call, not from a stored pixmap.
    item->setIcon(0, QIcon(QStringLiteral(":/icons/iconGroup.svg")));
}

void WidgetObjectBrowser::slotExpanded(QTreeWidgetItem* pItem)
{
    // A null item, or a row without an object, changes nothing. The stored flag lets the next
    // rebuild expand the row again.
    const SmartPtr<Object> object = pItem ? pItem->data(0, RoleObject).value<SmartPtr<Object>>() : SmartPtr<Object>();
    if (!object.isNull())
        object->expanded = true;
}

void WidgetObjectBrowser::slotCollapsed(QTreeWidgetItem* pItem)
{
    // A null item, or a row without an object, changes nothing. The cleared flag keeps the row
    // collapsed on the next rebuild.
    const SmartPtr<Object> object = pItem ? pItem->data(0, RoleObject).value<SmartPtr<Object>>() : SmartPtr<Object>();
    if (!object.isNull())
        object->expanded = false;
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPreferencesView.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtToolButton.h"
#include "Model/Helper.h"
#include "Model/Workspace.h"
#include "Pickers/WidgetColorButton.h"
#include "View/View.h"
#include "View/ViewData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace Quarn2D {

DialogPreferencesView::DialogPreferencesView(QWidget* parent)
    : DialogPages(parent, tr("Quarn2D View Preferences"))
{
    addItem(tr("Workspace"), QIcon(":/icons/iconWorkspace"), 0, nullptr);
    addItem(tr("Grid"), QIcon(":/icons/iconGrid"), 1, nullptr);
    addItem(tr("Helper Lines"), QIcon(":/icons/iconHelper"), 2, nullptr);

    // The pages are built before any connect below, because each create function fills the control
    // pointers those connects read; the pages are added in the same order as the three items
    // above.
    mpPages->addWidget(createWorkspacePage());
    mpPages->addWidget(createGridPage());
    mpPages->addWidget(createHelperPage());
    layOut(0, 0, {500, 300});

    // Controls are wired only after creation, so setting their ranges while building the pages
    // sends nothing to a view.
    connect(mpColor, &WidgetColorButton::signalColorChanged, this, &DialogPreferencesView::slotColor);
    connect(mpGridColor1, &WidgetColorButton::signalColorChanged, this, &DialogPreferencesView::slotGridColor1);
    connect(mpGridColor2, &WidgetColorButton::signalColorChanged, this, &DialogPreferencesView::slotGridColor2);
    connect(mpX, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotX);
    connect(mpY, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotY);
    connect(mpWidth, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotWidth);
    connect(mpHeight, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotHeight);
    connect(mpSubGrids, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotGridSubSpace);
    connect(mpThickness1, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotGridSize1);
    connect(mpThickness2, &QSpinBox::valueChanged, this, &DialogPreferencesView::slotGridSize2);
    connect(mpGridType, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &DialogPreferencesView::slotGridType);
    connect(mpGridSpace, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this,
            &DialogPreferencesView::slotGridSpace);
    connect(mpAddHor, &QToolButton::clicked, this, &DialogPreferencesView::slotHelperAddHor);
    connect(mpAddVer, &QToolButton::clicked, this, &DialogPreferencesView::slotHelperAddVer);
    connect(mpDeleteHor, &QToolButton::clicked, this, &DialogPreferencesView::slotHelperDeleteHor);
    connect(mpDeleteVer, &QToolButton::clicked, this, &DialogPreferencesView::slotHelperDeleteVer);
    // Both lists share one pair of slots: slotHelper finds its helper through the id stored in the
    // row, so it does not need to know which list sent the change.
    for (QTreeWidget* list : {mpListHor, mpListVer}) {
        connect(list, &QTreeWidget::itemChanged, this, &DialogPreferencesView::slotHelper);
        connect(list, &QTreeWidget::itemSelectionChanged, this, &DialogPreferencesView::slotHelperSelection);
    }
}

// The page must already own a QGridLayout, since the cast is unchecked: the label goes into column
// 0 and the box into column 1 of the given row, and the caller keeps the returned box.
QSpinBox* DialogPreferencesView::addSpinBox(QWidget* page, int row, const QString& label,
                                            int minimum, int maximum, int step)
{
    auto* grid = static_cast<QGridLayout*>(page->layout());
    grid->addWidget(new QLabel(label, page), row, 0);
    auto* box = new QSpinBox(page);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    grid->addWidget(box, row, 1);
    return box;
}

WidgetColorButton* DialogPreferencesView::addColorButton(QWidget* page, int row, const QString& label)
{
    auto* grid = static_cast<QGridLayout*>(page->layout());
    grid->addWidget(new QLabel(label, page), row, 0);
    auto* button = new WidgetColorButton(page);
    grid->addWidget(button, row, 1);
    return button;
}

// X and Y accept negative values, while width and height start at 1, so the workspace cannot be
// given a zero size from here.
QWidget* DialogPreferencesView::createWorkspacePage()
{
    auto* page = new QWidget(mpPages);
    auto* grid = new QGridLayout(page);
    mpColor = addColorButton(page, 0, tr("Color"));
    mpX = addSpinBox(page, 1, tr("X-Position"), -100000, 100000, 10);
    mpY = addSpinBox(page, 2, tr("Y-Position"), -100000, 100000, 10);
    mpWidth = addSpinBox(page, 3, tr("Width"), 1, 100000, 10);
    mpHeight = addSpinBox(page, 4, tr("Height"), 1, 100000, 10);
    // The empty row 10 takes up all spare height, which keeps the filled rows packed at the top of
    // the page.
    grid->setRowStretch(10, 1);
    return page;
}

QWidget* DialogPreferencesView::createGridPage()
{
    auto* page = new QWidget(mpPages);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("Type"), page), 0, 0);
    mpGridType = new QwtComboBox(page);
    // Each entry carries its enum value as item data, and slotGridType checks that value again
    // before casting it.
    mpGridType->addItem(tr("Points"), int(Workspace::EGridPoints));
    mpGridType->addItem(tr("Lines"), int(Workspace::EGridLines));
    grid->addWidget(mpGridType, 0, 1);

    grid->addWidget(new QLabel(tr("Space"), page), 1, 0);
    mpGridSpace = new QwtDoubleSpinBox(page);
    mpGridSpace->setRange(1, 100000);
    mpGridSpace->setSingleStep(10);
    grid->addWidget(mpGridSpace, 1, 1);

    // Sub grids range from 2 to 20, and the thickness boxes below from 1 to 10.
    mpSubGrids = addSpinBox(page, 2, tr("Sub Grids"), 2, 20, 1);
    mpGridColor1 = addColorButton(page, 3, tr("Main Color"));
    mpGridColor2 = addColorButton(page, 4, tr("Sub Color"));
    mpThickness1 = addSpinBox(page, 5, tr("Thickness 1"), 1, 10, 1);
    mpThickness2 = addSpinBox(page, 6, tr("Thickness 2"), 1, 10, 1);
    grid->setRowStretch(10, 1);
    return page;
}

// Fills three rows from row onward: the label, then the add and delete buttons side by side, then
// the list spanning both columns. That is why the second call on the helper page starts at row 3.
// Delete starts disabled until slotHelperSelection sees a selected row, and MultiSelection lets
// several helpers be deleted at once.
void DialogPreferencesView::addHelperList(QWidget* page, int row, const QString& label,
                                          QwtToolButton*& add, QwtToolButton*& remove,
                                          QTreeWidget*& list)
{
    auto* grid = static_cast<QGridLayout*>(page->layout());
    grid->addWidget(new QLabel(label, page), row, 0);
    add = commandButton(page, tr("New Helper"), ":/icons/iconAdd.svg");
    grid->addWidget(add, row + 1, 0);
    remove = commandButton(page, tr("Delete Helper"), ":/icons/iconDelete.svg");
    remove->setEnabled(false);
    grid->addWidget(remove, row + 1, 1);
    list = new QTreeWidget(page);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->addWidget(list, row + 2, 0, 1, 2);
}

QWidget* DialogPreferencesView::createHelperPage()
{
    auto* page = new QWidget(mpPages);
    new QGridLayout(page);
    addHelperList(page, 0, tr("Horizontal:"), mpAddHor, mpDeleteHor, mpListHor);
    addHelperList(page, 3, tr("Vertical:"), mpAddVer, mpDeleteVer, mpListVer);
    return page;
}

// Trims, drops a trailing "px", then trims again: " 12.5 px " becomes "12.5 px", then "12.5 ",
// then 12.5. "12.5px" and "12.5" give the same result.
double DialogPreferencesView::helperPosition(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith("px"))
        number.chop(2);
    // A text that is no number as a whole gives 0, the line's start.
    return number.trimmed().toDouble();
}

// Refills at once so the controls match the new view. With null, updateDialog returns early and
// the controls keep their old values, but editable() is then null, so edits are dropped.
void DialogPreferencesView::setView(View* view)
{
    mpView = view;
    updateDialog();
}

void DialogPreferencesView::updateDialog()
{
    if (!mpView || !isVisible())
        return;
    // While mGuard is set, editable() returns null. So the value and color signals fired by the
    // setters below neither write back into the workspace nor emit signalChanged.
    mGuard = true;
    const Workspace& workspace = mpView->data()->mWorkspace;
    mpColor->setColor(workspace.backgroundColor());
    // The boxes show whole units: the fraction is dropped, not rounded.
    mpX->setValue(static_cast<int>(workspace.x()));
    mpY->setValue(static_cast<int>(workspace.y()));
    mpWidth->setValue(static_cast<int>(workspace.width()));
    mpHeight->setValue(static_cast<int>(workspace.height()));
    mpGridType->setValue(int(workspace.gridType()));
    mpGridSpace->setValue(workspace.gridSpace());
    mpSubGrids->setValue(workspace.subGrids());
    mpGridColor1->setColor(workspace.gridColor1());
    mpGridColor2->setColor(workspace.gridColor2());
    mpThickness1->setValue(workspace.gridSizeThickness1());
    mpThickness2->setValue(workspace.gridSizeThickness2());

    // The lists are rebuilt from scratch, so any selection is lost. Each row stores its helper's
    // id under Qt::UserRole, which the delete and edit slots use to find the helper.
    mpListHor->clear();
    mpListVer->clear();
    const QIcon horizontal(":/icons/iconHelperHorizontally");
    const QIcon vertical(":/icons/iconHelperVertically");
    for (const Helper& helper : mpView->helpers()) {
        const bool isHorizontal = helper.type == Helper::EHorizontal;
        auto* item = new QTreeWidgetItem(isHorizontal ? mpListHor : mpListVer);
        // The position is shown with up to 6 significant digits plus " px", a form helperPosition
        // reads back: 120.25 shows "120.25 px", and 1234567 shows "1.23457e+06 px".
        item->setText(0, tr("%1 px").arg(double(helper.position), 0, 'g', 6));
        item->setIcon(0, isHorizontal ? horizontal : vertical);
        item->setData(0, Qt::UserRole, uint(helper.id));
        // Editable rows let the user type a new position, which arrives through itemChanged in
        // slotHelper.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    mGuard = false;
    // The guard is already cleared, and this slot only sets button states; after the rebuild
    // nothing is selected, so both delete buttons end up disabled.
    slotHelperSelection();
}

View* DialogPreferencesView::editable() const
{
    return mGuard ? nullptr : mpView;
}

// Like every workspace slot below, this writes the value straight into the view's workspace and
// announces it, but only when editable() gives a view, which is not the case during a refill.
void DialogPreferencesView::slotColor(Color color)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setBackgroundColor(color);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotX(int value)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setX(value);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotY(int value)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setY(value);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotWidth(int value)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setWidth(value);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotHeight(int value)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setHeight(value);
        emit signalChanged();
    }
}

// Any value other than the two grid types is rejected before the cast, so setGridType only ever
// receives a known enum value.
void DialogPreferencesView::slotGridType(int type)
{
    View* view = editable();
    if (!view || (type != Workspace::EGridPoints && type != Workspace::EGridLines))
        return;
    view->data()->mWorkspace.setGridType(static_cast<Workspace::EGridType>(type));
    emit signalChanged();
}

void DialogPreferencesView::slotGridSpace(double space)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setGridSpace(space);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotGridSubSpace(int count)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setSubGrids(count);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotGridColor1(Color color)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setGridColor1(color);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotGridColor2(Color color)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setGridColor2(color);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotGridSize1(int thickness)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setGridSizeThickness1(thickness);
        emit signalChanged();
    }
}

void DialogPreferencesView::slotGridSize2(int thickness)
{
    if (View* view = editable()) {
        view->data()->mWorkspace.setGridSizeThickness2(thickness);
        emit signalChanged();
    }
}

// Checks only for a view, not the guard. The new helper starts at position 0, and the lists are
// rebuilt so that it appears.
void DialogPreferencesView::slotHelperAddHor()
{
    if (!mpView)
        return;
    mpView->addHorizontalHelper(0);
    emit signalChanged();
    updateDialog();
}

void DialogPreferencesView::slotHelperAddVer()
{
    if (!mpView)
        return;
    mpView->addVerticalHelper(0);
    emit signalChanged();
    updateDialog();
}

// Reads the id of every selected row, then removes each helper from the view. With nothing
// selected the id list is empty, yet signalChanged is still emitted and the lists are rebuilt.
void DialogPreferencesView::deleteSelectedHelpers(QTreeWidget* list)
{
    if (!mpView)
        return;
    std::vector<unsigned> ids;
    for (QTreeWidgetItem* item : list->selectedItems())
        ids.push_back(item->data(0, Qt::UserRole).toUInt());
    for (unsigned id : ids)
        mpView->removeHelper(id);
    emit signalChanged();
    updateDialog();
}

void DialogPreferencesView::slotHelperDeleteHor()
{
    deleteSelectedHelpers(mpListHor);
}

void DialogPreferencesView::slotHelperDeleteVer()
{
    deleteSelectedHelpers(mpListVer);
}

// Fires on every item change, including the setText and setFlags calls made by updateDialog;
// editable() is null then, so only user edits reach the view. Typed text goes through
// helperPosition, so "40", "40px" and "40 px" all set 40, and the rebuild then shows "40 px".
void DialogPreferencesView::slotHelper(QTreeWidgetItem* item, int /*column*/)
{
    View* view = editable();
    if (!view || !item)
        return;
    view->setHelperPos(item->data(0, Qt::UserRole).toUInt(), helperPosition(item->text(0)));
    emit signalChanged();
    // The row that sent this is still in use by its sender: rebuild the
    // lists once the notification has returned.
    QMetaObject::invokeMethod(this, &DialogPreferencesView::updateDialog, Qt::QueuedConnection);
}

// Each delete button follows only its own list's selection.
void DialogPreferencesView::slotHelperSelection()
{
    mpDeleteHor->setEnabled(!mpListHor->selectedItems().isEmpty());
    mpDeleteVer->setEnabled(!mpListVer->selectedItems().isEmpty());
}

} // namespace Quarn2D

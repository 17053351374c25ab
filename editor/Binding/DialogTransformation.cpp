// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogTransformation.h"

#include "DialogGetTransformation.h"
#include "WidgetTransformationRotate.h"
#include "WidgetTransformationScale.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtToolButton.h"
#include "Model/Actions/Transformation.h"
#include "Model/Object.h"
#include "View/View.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Quarn2D {

namespace {

QwtToolButton* toolButton(QWidget* parent, const QString& text, const char* icon)
{
    auto* button = new QwtToolButton(parent);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

DialogTransformation::DialogTransformation(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Object Transformations"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);
    auto* close = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Close"), this);
    close->setDefault(true);
    layout->addWidget(close);

    auto* left = new QWidget(splitter);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    mpBrowser = new WidgetObjectBrowser(left, false);
    mpBrowser->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(mpBrowser, 0, 0, 1, 2);
    grid->setRowStretch(0, 1);
    mpNew = toolButton(left, tr("New Transformation"), ":/icons/iconFileNew.svg");
    mpDelete = toolButton(left, tr("Delete Transformation"), ":/icons/iconDelete.svg");
    mpUp = toolButton(left, tr("Move Up"), ":/icons/iconArrowUp.svg");
    mpDown = toolButton(left, tr("Move Down"), ":/icons/iconArrowDown.svg");
    grid->addWidget(mpNew, 1, 0);
    grid->addWidget(mpDelete, 1, 1);
    grid->addWidget(mpUp, 2, 0);
    grid->addWidget(mpDown, 2, 1);

    auto* right = new QWidget(splitter);
    auto* pane = new QVBoxLayout(right);
    pane->setContentsMargins(0, 0, 0, 0);
    mpStack = new QStackedWidget(right);
    pane->addWidget(mpStack);
    pane->addStretch(1);
    splitter->addWidget(left);
    splitter->addWidget(right);

    // A blank first page stands for "no page": a stack cannot show none.
    mpNoPage = new QWidget(mpStack);
    mpStack->addWidget(mpNoPage);
    mpRotate = new WidgetTransformationRotate(mpStack);
    mpScale = new WidgetTransformationScale(mpStack);
    mpStack->addWidget(mpRotate);
    mpStack->addWidget(mpScale);

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(mpBrowser, &WidgetObjectBrowser::selectionChanged, this, &DialogTransformation::selectionChanged);
    connect(mpNew, &QToolButton::clicked, this, &DialogTransformation::slotNew);
    connect(mpDelete, &QToolButton::clicked, this, &DialogTransformation::slotDelete);
    connect(mpUp, &QToolButton::clicked, this, &DialogTransformation::slotUp);
    connect(mpDown, &QToolButton::clicked, this, &DialogTransformation::slotDown);
    connect(mpRotate, &WidgetTransformationRotate::signalChanged, this, &DialogTransformation::slotChanged);
    connect(mpScale, &WidgetTransformationScale::signalChanged, this, &DialogTransformation::slotChanged);
    updateControls();
}

void DialogTransformation::setPagesTransformation(SmartPtr<Transformation> transformation)
{
    mpRotate->setTransformation(transformation);
    mpScale->setTransformation(transformation);
}

void DialogTransformation::update(View* view)
{
    if (view != mView) {
        mObject = SmartPtr<Object>();
        mTransformation = SmartPtr<Transformation>();
        setPagesTransformation(SmartPtr<Transformation>());
        mpStack->setCurrentWidget(mpNoPage);
        mView = view;
        updateControls();
    }
    mpBrowser->update(view);
    checkSelection();
}

void DialogTransformation::updateSelection()
{
    mpBrowser->updateSelection();
    checkSelection();
}

void DialogTransformation::updateNames()
{
    mpBrowser->updateNames();
}

void DialogTransformation::checkSelection()
{
    if (!mView)
        return;
    mObject = mView->selectedTransformationObject();
    mTransformation = mView->selectedTransformation();
    if (!mTransformation.isNull() && mTransformation->type() == TransformationRotate) {
        mpRotate->setTransformation(mTransformation);
        mpStack->setCurrentWidget(mpRotate);
    } else if (!mTransformation.isNull() && mTransformation->type() == TransformationScale) {
        mpScale->setTransformation(mTransformation);
        mpStack->setCurrentWidget(mpScale);
    } else {
        // Also for an unknown type: the previous page would edit the previous entry.
        mpStack->setCurrentWidget(mpNoPage);
    }
    updateControls();
}

void DialogTransformation::updateControls()
{
    const bool entry = mView && !mTransformation.isNull();
    mpNew->setEnabled(mView && !mObject.isNull());
    mpDelete->setEnabled(entry);
    mpUp->setEnabled(entry);
    mpDown->setEnabled(entry);
    mpStack->setEnabled(entry && mpStack->currentWidget() != mpNoPage);
}

void DialogTransformation::slotNew()
{
    if (!mView || mObject.isNull())
        return;
    bool ok = false;
    const int type = DialogGetTransformation::getTransformation(ok);
    if (!ok || type <= 0 || !mView || mObject.isNull())
        return;
    SmartPtr<Transformation> transformation(new Transformation);
    transformation->setType(static_cast<ETransformationType>(type));
    if (type == TransformationScale)
        transformation->setValue(1.0);
    mObject->transformations().append(transformation);
    mView->clearSelection(true);
    mView->selectTransformation(transformation, true);
    mView->notify(NotifyView);
    mpBrowser->showTransformation(transformation);
    checkSelection();
    mView->setEdited(true);
}

void DialogTransformation::slotDelete()
{
    if (!mView || mTransformation.isNull() || mObject.isNull())
        return;
    // NotifyView refreshes the current handles; the object is held here.
    const SmartPtr<Object> object = mObject;
    object->transformations().remove(mTransformation);
    mView->notify(NotifyView);
    mView->setEdited(true);
    object->calcOutline();
    mView->calcSticky();
    emit signalChanged();
}

void DialogTransformation::slotUp()
{
    if (!mView || mTransformation.isNull() || mObject.isNull())
        return;
    const SmartPtr<Object> object = mObject;
    object->transformations().moveUp(mTransformation);
    mView->notify(NotifyView);
    mView->setEdited(true);
    object->calcOutline();
}

void DialogTransformation::slotDown()
{
    if (!mView || mTransformation.isNull() || mObject.isNull())
        return;
    const SmartPtr<Object> object = mObject;
    object->transformations().moveDown(mTransformation);
    mView->notify(NotifyView);
    mView->setEdited(true);
    object->calcOutline();
}

void DialogTransformation::slotChanged()
{
    if (mView)
        mView->setEdited(true);
    if (!mObject.isNull())
        mObject->calcOutline();
    emit signalChanged();
}

} // namespace Quarn2D

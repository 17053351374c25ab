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

#include <QStackedWidget>

namespace Quarn2D {

DialogTransformation::DialogTransformation(QWidget* parent)
    : DialogEntryList(parent, tr("Object Transformations"), tr("New Transformation"),
                      tr("Delete Transformation"))
{
    // mpStack is used right after this call, so addStack must come before the pages are created.
    addStack();
    mpRotate = new WidgetTransformationRotate(mpStack);
    mpScale = new WidgetTransformationScale(mpStack);
    mpStack->addWidget(mpRotate);
    mpStack->addWidget(mpScale);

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
    // Both pages receive the same entry, whichever of them is currently shown.
    mpRotate->setTransformation(transformation);
    mpScale->setTransformation(transformation);
}

// Both the dialog's own handle and the two pages' handles are cleared.
void DialogTransformation::dropEntry()
{
    mTransformation = SmartPtr<Transformation>();
    setPagesTransformation(SmartPtr<Transformation>());
}

void DialogTransformation::checkSelection()
{
    if (!mView)
        return;
    // The object and transformation are taken from the view's selection each time; without a view
    // nothing changes.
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

bool DialogTransformation::entryHasPage() const
{
    return mpStack->currentWidget() != mpNoPage;
}

void DialogTransformation::slotNew()
{
    if (!mView || mObject.isNull())
        return;
    bool ok = false;
    // A type of 0 or below counts as no choice, just as a cancelled query does. The view and
    // object are checked again after the query returns.
    const int type = DialogGetTransformation::getTransformation(ok);
    if (!ok || type <= 0 || !mView || mObject.isNull())
        return;
    SmartPtr<Transformation> transformation(new Transformation);
    transformation->setType(static_cast<ETransformationType>(type));
    // A Scale entry starts with value 1.0 instead of the default value.
    if (type == TransformationScale)
        transformation->setValue(1.0);
    mObject->transformations().append(transformation);
    // The new entry becomes the view's only selection and is shown in the browser, so
    // checkSelection below picks it up as the current entry and opens its page.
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
    // The outline and sticky points are recomputed after the list shrinks, and only then is
    // signalChanged emitted.
    object->calcOutline();
    mView->calcSticky();
    emit signalChanged();
}

void DialogTransformation::slotUp()
{
    if (!mView || mTransformation.isNull() || mObject.isNull())
        return;
    const SmartPtr<Object> object = mObject;
    // Reordering marks the view edited and recomputes the outline, but it does not emit
    // signalChanged, unlike a delete.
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

// Page edits reach this slot. Any of the view and the object may be null, and each present one is
// updated on its own.
void DialogTransformation::slotChanged()
{
    if (mView)
        mView->setEdited(true);
    if (!mObject.isNull())
        mObject->calcOutline();
    emit signalChanged();
}

} // namespace Quarn2D

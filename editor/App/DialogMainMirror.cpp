// SPDX-License-Identifier: GPL-3.0-or-later
// Edits from the two property hosts and the Object Properties fields: each is
// applied to the current view, then the edited record is copied into the
// other host, so both always show the same record.
#include "DialogMain.h"

#include "DialogStatusBar.h"
#include "Binding/DialogAction.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Canvas/QuarnWidget.h"
#include "Panels/DialogProperties.h"
#include "Panels/WidgetProperties.h"
#include "View/View.h"

namespace Quarn2D {

namespace {

// Apply, sticky points, names, repaint, then the copy into the other host.
// The record is a copy: the View's refreshes refill the source host meanwhile.
template <class Record>
void mirror(QuarnWidget& widget, Record record, void (View::*apply)(Record), bool sticky,
            WidgetObjectBrowser* names, PropertyPanels& other, void (PropertyPanels::*copy)(const Record&))
{
    // Every step works on the view of the canvas the edit targets.
    View* view = widget.view();
    (view->*apply)(record);
    // Object, rectangle, ellipse and text edits recompute sticky points; fill and line edits pass
    // false.
    if (sticky)
        view->calcSticky();
    // Only the object records pass the browser, so only they refresh its names.
    if (names)
        names->updateNames();
    // The canvas is repainted before the copy, so the other host is written last.
    widget.update();
    (other.*copy)(record);
}

// A host's polygon record carries the first selected polygon's points: only
// its closed flag may reach the other selected objects.
void mirrorPolygon(QuarnWidget& widget, PropertyPolygon record, PropertyPanels& other)
{
    View* view = widget.view();
    // The host's other polygon changes are not applied to the view.
    if (record.changedProp() & PropertyPolygon::ChangedClosed)
        view->setPolygonClosed(record.closed);
    // Sticky points are recomputed even when the closed flag did not change.
    view->calcSticky();
    widget.update();
    // The whole record goes to the other host, points included, so both hosts show the same
    // record.
    other.setPropertyPolygon(record);
}

} // namespace

// Null while update() runs (mUpdating), so the change signals that the refresh itself causes write
// nothing back to the view.
QuarnWidget* DialogMain::editTarget() const
{
    return mUpdating ? nullptr : currentWidget();
}

// Slots without the D suffix read from the widget host and copy into the properties dialog; those
// with D go the other way.
void DialogMain::slotObjectChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpWidgetProperties->propertyObject(), &View::setPropertyObject, true, mpObjectBrowser,
               *mpProperties, &DialogProperties::setPropertyObject);
}

void DialogMain::slotObjectChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpProperties->propertyObject(), &View::setPropertyObject, true, mpObjectBrowser,
               *mpWidgetProperties, &WidgetProperties::setPropertyObject);
}

void DialogMain::slotFillChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpWidgetProperties->propertyFill(), &View::setPropertyFill, false, nullptr, *mpProperties,
               &DialogProperties::setPropertyFill);
}

void DialogMain::slotFillChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpProperties->propertyFill(), &View::setPropertyFill, false, nullptr, *mpWidgetProperties,
               &WidgetProperties::setPropertyFill);
}

void DialogMain::slotLineChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpWidgetProperties->propertyLine(), &View::setPropertyLine, false, nullptr, *mpProperties,
               &DialogProperties::setPropertyLine);
}

void DialogMain::slotLineChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpProperties->propertyLine(), &View::setPropertyLine, false, nullptr, *mpWidgetProperties,
               &WidgetProperties::setPropertyLine);
}

void DialogMain::slotRectangleChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpWidgetProperties->propertyRectangle(), &View::setPropertyRectangle, true, nullptr,
               *mpProperties, &DialogProperties::setPropertyRectangle);
}

void DialogMain::slotRectangleChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpProperties->propertyRectangle(), &View::setPropertyRectangle, true, nullptr,
               *mpWidgetProperties, &WidgetProperties::setPropertyRectangle);
}

void DialogMain::slotEllipseChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpWidgetProperties->propertyEllipse(), &View::setPropertyEllipse, true, nullptr,
               *mpProperties, &DialogProperties::setPropertyEllipse);
}

void DialogMain::slotEllipseChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpProperties->propertyEllipse(), &View::setPropertyEllipse, true, nullptr,
               *mpWidgetProperties, &WidgetProperties::setPropertyEllipse);
}

void DialogMain::slotTextChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpWidgetProperties->propertyText(), &View::setPropertyText, true, nullptr, *mpProperties,
               &DialogProperties::setPropertyText);
}

void DialogMain::slotTextChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirror(*widget, mpProperties->propertyText(), &View::setPropertyText, true, nullptr, *mpWidgetProperties,
               &WidgetProperties::setPropertyText);
}

void DialogMain::slotPolygonChanged()
{
    if (QuarnWidget* widget = editTarget())
        mirrorPolygon(*widget, mpWidgetProperties->propertyPolygon(), *mpProperties);
}

void DialogMain::slotPolygonChangedD()
{
    if (QuarnWidget* widget = editTarget())
        mirrorPolygon(*widget, mpProperties->propertyPolygon(), *mpWidgetProperties);
}

// After the move the widget host's object record is read back from the view. The properties dialog
// gets no copy here.
void DialogMain::slotX(double value)
{
    QuarnWidget* widget = editTarget();
    if (!widget)
        return;
    widget->view()->moveObjectsX(value);
    // The record is refilled because the move changes what the view reports for the selection.
    mpWidgetProperties->setPropertyObject(widget->view()->getSelectedPropertyObject());
    widget->update();
}

void DialogMain::slotY(double value)
{
    QuarnWidget* widget = editTarget();
    if (!widget)
        return;
    widget->view()->moveObjectsY(value);
    mpWidgetProperties->setPropertyObject(widget->view()->getSelectedPropertyObject());
    widget->update();
}

void DialogMain::slotZ(double value)
{
    QuarnWidget* widget = editTarget();
    if (!widget)
        return;
    widget->view()->moveObjectsZ(value);
    mpWidgetProperties->setPropertyObject(widget->view()->getSelectedPropertyObject());
    widget->update();
}

// Unlike X, Y and Z, width and height refill no record.
void DialogMain::slotWidth(double value)
{
    QuarnWidget* widget = editTarget();
    if (!widget)
        return;
    widget->view()->setObjectsWidth(value);
    widget->update();
}

void DialogMain::slotHeight(double value)
{
    QuarnWidget* widget = editTarget();
    if (!widget)
        return;
    widget->view()->setObjectsHeight(value);
    widget->update();
}

void DialogMain::slotName(const QString& name)
{
    QuarnWidget* widget = editTarget();
    if (!widget)
        return;
    View* view = widget->view();
    // Comparing with the old name means that retyping the same name leaves the edited flag as it
    // was.
    const std::string before = view->getSelectionName();
    view->setObjectName(name.toStdString());
    // A rename registers no undo step and leaves the edited flag alone: mark
    // it here, so the close question and the backup see the new name.
    if (view->getSelectionName() != before)
        view->setEdited(true);
    // The widget host's object record is read back so it shows the name the view kept.
    mpWidgetProperties->setPropertyObject(view->getSelectedPropertyObject());
}

void DialogMain::slotRegisterUndo(const QString& label)
{
    View* view = currentView();
    if (!view)
        return;
    view->registerUndo(label.toStdString());
    // The status bar shows the view's undo text after the new step.
    mpStatusBar->slotUndoText(QString::fromStdString(view->getUndoText()));
}

void DialogMain::slotStartUndo(const QString& label)
{
    View* view = currentView();
    if (!view)
        return;
    view->startUndo(label.toStdString());
    mpStatusBar->slotUndoText(QString::fromStdString(view->getUndoText()));
}

// Finishing a step does not refresh the status bar text.
void DialogMain::slotFinishUndo()
{
    if (View* view = currentView())
        view->finishUndo();
}

// Only sticky points and the canvas are refreshed; no panel is told.
void DialogMain::slotSelectionChanged()
{
    QuarnWidget* widget = currentWidget();
    if (!widget)
        return;
    widget->view()->calcSticky();
    widget->update();
}

// This adds the browser, the properties dialog and the action dialog. Unlike the observer's
// NotifySelection, it leaves out the transformation dialog and the records.
void DialogMain::slotSelectionChangedDataSource()
{
    QuarnWidget* widget = currentWidget();
    if (!widget)
        return;
    widget->view()->calcSticky();
    widget->update();
    // These refresh from the selection the data-source dialog set in the view.
    mpObjectBrowser->updateSelection();
    mpProperties->updateSelection();
    mpAction->updateSelection();
}

} // namespace Quarn2D

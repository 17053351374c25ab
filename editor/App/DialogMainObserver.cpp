// SPDX-License-Identifier: GPL-3.0-or-later
// The observer of every open View: its change codes refresh the browser, both
// property hosts, the action and transformation dialogs, the Object
// Properties fields and the status bar from the current view.
#include "DialogMain.h"

#include "DialogStatusBar.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogTransformation.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Canvas/QuarnWidget.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Panels/DialogProperties.h"
#include "Panels/WidgetProperties.h"
#include "View/View.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <utility>

namespace Quarn2D {

// The model argument is unused: the code alone chooses which panels refresh.
void DialogMain::update(Model* /*model*/, int code)
{
    // Whichever View sent the code, the panels show the current one. The
    // flag makes the fields' change signals fall into the edit slots' early
    // return; a nested refresh leaves it as the outer one needs it.
    QScopedValueRollback<bool> updating(mUpdating, true);
    // This can be null with no tab open; the panel updates are then skipped, and the refresh
    // helpers return at once.
    View* view = currentView();
    switch (code) {
    // Only the titles follow the edited state.
    case NotifyEdited:
        updateWindowTitle();
        updateTabTitle();
        break;
    case NotifyZoom:
        refreshZoomText();
        break;
    // A change of objects rebuilds the four panels from the view but refills no records, only the
    // fields.
    case NotifyObjects:
        if (view) {
            mpObjectBrowser->update(view);
            mpProperties->update(view);
            mpAction->update(view);
            mpTransformation->update(view);
        }
        // This runs even without a view and then returns at once.
        refreshSelectionFields();
        break;
    // A selection change refreshes the panels' selections, all records and the fields.
    case NotifySelection:
        if (view) {
            mpObjectBrowser->updateSelection();
            mpProperties->updateSelection();
            mpAction->updateSelection();
            mpTransformation->updateSelection();
        }
        refreshRecords();
        refreshSelectionFields();
        break;
    // The status bar gets the view even when it is null; the other steps need a view.
    case NotifyView:
        mpStatusBar->setView(view);
        // PENDING(view preferences): DialogPreferencesView::setView(view) comes with the dialog.
        if (view) {
            mpObjectBrowser->update(view);
            mpProperties->update(view);
            mpAction->update(view);
            mpTransformation->update(view);
        }
        refreshZoomText();
        refreshToggles();
        break;
    case NotifySticky:
        refreshSelectionFields();
        break;
    // Names are refreshed in all four panels without testing for a current view.
    case NotifyObjectName:
        mpObjectBrowser->updateNames();
        mpProperties->updateNames();
        mpAction->updateNames();
        mpTransformation->updateNames();
        break;
    // Undo and edit steps change only what the records show.
    case NotifyUndo:
    case NotifyEditStep:
        refreshRecords();
        break;
    default:
        break;
    }
}

// These fields are written while mUpdating is true, so their change signals write nothing back.
void DialogMain::refreshSelectionFields()
{
    View* view = currentView();
    if (!view)
        return;
    // Z is not a selection value: the field keeps what was typed.
    mpSpinX->setValue(view->getSelectionX());
    mpSpinY->setValue(view->getSelectionY());
    mpSpinWidth->setValue(view->getSelectionWidth());
    mpSpinHeight->setValue(view->getSelectionHeight());
    mpLineName->setText(QString::fromStdString(view->getSelectionName()));
    mpStatusBar->slotSelection(QString::fromStdString(view->getSelectionText()));
    mpStatusBar->slotUndoText(QString::fromStdString(view->getUndoText()));
    // The properties dialog refreshes its values from its own state here.
    mpProperties->updateValues();

    // Only the four shape records go to both hosts here; the object, fill and line records are
    // refilled only by refreshRecords.
    const PropertyRectangle rectangle = view->getSelectedPropertyRectangle();
    const PropertyEllipse ellipse = view->getSelectedPropertyEllipse();
    const PropertyText text = view->getSelectedPropertyText();
    const PropertyPolygon polygon = view->getSelectedPropertyPolygon();
    mpWidgetProperties->setPropertyRectangle(rectangle);
    mpWidgetProperties->setPropertyEllipse(ellipse);
    mpWidgetProperties->setPropertyText(text);
    mpWidgetProperties->setPropertyPolygon(polygon);
    mpProperties->setPropertyRectangle(rectangle);
    mpProperties->setPropertyEllipse(ellipse);
    mpProperties->setPropertyText(text);
    mpProperties->setPropertyPolygon(polygon);
}

void DialogMain::refreshRecords()
{
    View* view = currentView();
    if (!view)
        return;
    const PropertyObject object = view->getSelectedPropertyObject();
    const PropertyFill fill = view->getSelectedPropertyFill();
    const PropertyLine line = view->getSelectedPropertyLine();
    const PropertyRectangle rectangle = view->getSelectedPropertyRectangle();
    const PropertyEllipse ellipse = view->getSelectedPropertyEllipse();
    const PropertyText text = view->getSelectedPropertyText();
    const PropertyPolygon polygon = view->getSelectedPropertyPolygon();
    mpWidgetProperties->setPropertyObject(object);
    mpWidgetProperties->setPropertyFill(fill);
    mpWidgetProperties->setPropertyLine(line);
    mpWidgetProperties->setPropertyRectangle(rectangle);
    mpWidgetProperties->setPropertyEllipse(ellipse);
    mpWidgetProperties->setPropertyText(text);
    mpWidgetProperties->setPropertyPolygon(polygon);
    mpProperties->setPropertyObject(object);
    mpProperties->setPropertyFill(fill);
    mpProperties->setPropertyLine(line);
    mpProperties->setPropertyRectangle(rectangle);
    mpProperties->setPropertyEllipse(ellipse);
    mpProperties->setPropertyText(text);
    mpProperties->setPropertyPolygon(polygon);
}

void DialogMain::refreshZoomText()
{
    View* view = currentView();
    if (!view)
        return;
    const double zoom = view->getZoom();
    // "%.0f" rounds to whole percent: 0.75 shows "75 %" and 0.333 shows "33 %".
    mpComboZoom->setEditText(QString::asprintf("%.0f %%", zoom * 100.0));
    // The status bar takes the factor as a float, not as a percentage.
    mpStatusBar->slotZoom(static_cast<float>(zoom));
}

void DialogMain::refreshToggles()
{
    View* view = currentView();
    if (!view)
        return;
    // This is the same workspace that the dispatcher's toggle setters write.
    const Workspace& workspace = view->data()->mWorkspace;
    // The ids match toggleSetter's, paired with each one's getter.
    const std::pair<int, bool> states[] = {
        {25, workspace.alignGrid()}, {77, workspace.alignHelper()}, {78, workspace.alignObject()},
        {26, workspace.gridOn()},    {40, workspace.showRuler()},   {51, workspace.showWorkspace()},
    };
    // Ids whose action(id) is null are skipped.
    for (const auto& [id, checked] : states) {
        // Checking an action triggers nothing: the dispatcher listens to triggers.
        if (QAction* toggle = action(id))
            toggle->setChecked(checked);
    }
}

} // namespace Quarn2D

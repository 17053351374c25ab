// SPDX-License-Identifier: GPL-3.0-or-later
// The one dispatcher of command ids: menus, tool bars, the status bar, the
// canvases and the object browser all end up here.
#include "DialogMain.h"

#include "DialogAbout.h"
#include "DialogPreferences.h"
#include "DialogPreferencesView.h"
#include "DialogStatusBar.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogTransformation.h"
#include "Canvas/DialogClone.h"
#include "Canvas/DialogRotate.h"
#include "Canvas/DialogScale.h"
#include "Canvas/QuarnWidget.h"
#include "Kit/QwtButtonGroup.h"
#include "Manual/DialogHelp.h"
#include "Panels/DialogProperties.h"
#include "View/View.h"
#include "View/ViewData.h"

#include <QAction>

namespace Quarn2D {

namespace {

// The View operations that need nothing but a current canvas and a repaint.
bool runViewCommand(int id, View& view)
{
    // Cut and delete register a step holding a copy of the whole drawing and
    // mark the view edited: without a selection that records a change that
    // never happened.
    if ((id == 9 || id == 10) && view.selectedObject().isNull())
        return true;
    // Each id maps to exactly one View call. Returning false lets the caller try its other tables,
    // and returning true, including for the skipped cut or delete, makes the caller repaint.
    switch (id) {
    case 5: view.copySelectedObjects(nullptr); break;
    case 6: view.pasteSelectedObjects(); break;
    case 9: view.cutSelectedObjects(nullptr); break;
    case 10: view.deleteSelectedObjects(nullptr); break;
    case 16: view.moveObjectsFront(); break;
    case 17: view.moveObjectsBack(); break;
    case 18: view.selectAllObjects(); break;
    case 19: view.clearSelection(true); break;
    case 20: view.moveObjectsUp(); break;
    case 21: view.moveObjectsDown(); break;
    case 22: view.groupSelectedObjects(); break;
    case 23: view.ungroupSelectedObjects(); break;
    // Mirroring is a scale with one factor negated: this id flips along x, and the next one flips
    // along y.
    case 66: view.scaleObjects(-1, 1); break;
    case 67: view.scaleObjects(1, -1); break;
    case 68: view.rotateObjectsCenter(90); break;
    case 69: view.rotateObjectsCenter(-90); break;
    case 71: view.alignObjectsLeft(); break;
    case 72: view.alignObjectsRight(); break;
    case 73: view.alignObjectsTop(); break;
    case 74: view.alignObjectsBottom(); break;
    case 75: view.alignObjectsX(); break;
    case 76: view.alignObjectsY(); break;
    case 79: view.distributeObjectsLeftX(); break;
    case 80: view.distributeObjectsRightX(); break;
    case 81: view.distributeObjectsCenterX(); break;
    case 82: view.distributeObjectsSpaceX(); break;
    case 83: view.distributeObjectsTopY(); break;
    case 84: view.distributeObjectsBottomY(); break;
    case 85: view.distributeObjectsCenterY(); break;
    case 86: view.distributeObjectsSpaceY(); break;
    // The segment argument is not the id minus a constant: ids 96, 97 and 99 pass 7, 6 and 5.
    // Check this table when adding an id.
    case 88: view.editNodeSegment(0); break;
    case 89: view.editNodeSegment(1); break;
    case 90: view.editNodeSegment(2); break;
    case 91: view.editNodeSegment(3); break;
    case 92: view.editNodeSegment(4); break;
    case 96: view.editNodeSegment(7); break;
    case 97: view.editNodeSegment(6); break;
    case 99: view.editNodeSegment(5); break;
    case 101: view.setSameSize(); break;
    case 102: view.setSameWidth(); break;
    case 103: view.setSameHeight(); break;
    case 132: view.setIdentityMatrix(); break;
    // Ids with no entry here go on to the zoom, toggle and file tables.
    default: return false;
    }
    return true;
}

// The zoom factor of a zoom command; 0 for any other id.
double commandZoom(int id)
{
    // The caller tests the result as a boolean, so 0 means "not a zoom id" and no zoom command may
    // use factor 0. Ids 14 and 46 both give 1.0.
    switch (id) {
    case 14:
    case 46: return 1.0;
    case 42: return 0.1;
    case 43: return 0.3;
    case 44: return 0.5;
    case 45: return 0.75;
    case 47: return 2.0;
    case 48: return 5.0;
    case 49: return 9.0;
    default: return 0.0;
    }
}

// The workspace field a toggle command writes; null for any other id.
void (Workspace::*toggleSetter(int id))(bool)
{
    // The result is a pointer to a Workspace setter, which the caller applies to the current
    // view's workspace with the action's checked state.
    switch (id) {
    case 25: return &Workspace::setAlignGrid;
    case 26: return &Workspace::setGridOn;
    case 40: return &Workspace::setShowRuler;
    case 51: return &Workspace::setShowWorkspace;
    case 77: return &Workspace::setAlignHelper;
    case 78: return &Workspace::setAlignObject;
    default: return nullptr;
    }
}

} // namespace

// Ids go through the view table, then the zoom table, the toggle table, the file commands and
// finally the switch, and the first match ends the call. Id 12 is in none of the tables, so it
// reaches the switch's zoomIn(false).
void DialogMain::slotToolButtonRelease(int id, QAction* action)
{
    // view is null exactly when widget is, and each use of view below is reached only after widget
    // was tested.
    QuarnWidget* widget = currentWidget();
    View* view = widget ? widget->view() : nullptr;

    // Without a canvas a view id is never run: it passes every later table and ends in the
    // switch's default.
    if (widget && runViewCommand(id, *view)) {
        widget->update();
        return;
    }
    // A zoom id with no canvas returns here and still never reaches the later steps.
    if (const double zoom = commandZoom(id)) {
        if (widget)
            widget->setZoom(zoom);
        return;
    }
    if (auto setter = toggleSetter(id)) {
        // Qt flipped a checkable action before it triggered; without the
        // action there is no new state to write.
        if (!widget || !action)
            return;
        (view->data()->mWorkspace.*setter)(action->isChecked());
        widget->update();
        // The status bar is handed the view again after its workspace changed.
        mpStatusBar->setView(view);
        return;
    }

    // Files and tabs (DialogMainFileCommands.cpp); most need no canvas.
    if (fileCommand(id))
        return;

    switch (id) {
    // Id 11 undoes and id 29 redoes, both only with a canvas.
    case 11:
    case 29:
        if (!widget)
            return;
        if (id == 11)
            view->undo();
        else
            view->redo();
        widget->update();
        // Calling the observer directly with NotifyUndo makes it run refreshRecords, so both
        // property hosts show the records after the step.
        update(nullptr, NotifyUndo);
        break;
    case 12:
        // The release passes false; slotToolButtonPress passes true for the same id.
        if (widget)
            widget->zoomIn(false);
        break;
    case 13:
        if (widget)
            widget->zoomOut(false);
        break;
    case 15:
        if (widget)
            widget->zoomToPage();
        break;
    case 53:
        if (widget)
            mpProperties->show();
        break;
    case 55:
        if (!widget)
            return;
        // The dialog is filled from the current view before it is shown; slotDialogAction shows it
        // without this refill.
        mpAction->update(view);
        mpAction->show();
        break;
    case 56:
        if (!widget)
            return;
        mpTransformation->update(view);
        mpTransformation->show();
        break;
    case 63:
    case 64:
    case 65: {
        // Asked also without a canvas, as the menu offers it.
        bool ok = false;
        // The dialog returns a percentage, so an entry of 150 gives s = 1.5.
        const double s = DialogScale::getScale(ok) / 100.0;
        // The canvas is read again because the modal dialog ran the event loop.
        widget = currentWidget();
        if (!ok || !widget)
            return;
        // With s = 1.5, id 63 scales by (1.5, 1.5), id 64 by (1.5, 1.0) and id 65 by (1.0, 1.5).
        widget->view()->scaleObjects(id == 65 ? 1.0 : s, id == 64 ? 1.0 : s);
        widget->update();
        break;
    }
    case 70: {
        bool ok = false;
        const double angle = DialogRotate::getAngle(ok);
        widget = currentWidget();
        if (!ok || !widget)
            return;
        // The entered angle is passed negated, so an entry of 90 makes the same call as id 69.
        widget->view()->rotateObjectsCenter(-angle);
        widget->update();
        break;
    }
    case 87: {
        // Unlike scale and rotate, the clone dialog is asked only when a canvas exists.
        if (!widget)
            return;
        bool ok = false;
        const CloneValue value = DialogClone::getClone(ok);
        // The modal dialog may have let the tab go.
        widget = currentWidget();
        if (!ok || !widget)
            return;
        widget->view()->cloneObjects(value);
        widget->update();
        break;
    }
    case 104:
        mpPreferences->show();
        break;
    case 105:
        mpPreferencesView->show();
        break;
    case 106:
        if (!widget)
            return;
        mpDataSource->update(view);
        mpDataSource->show();
        break;
    case 108:
        if (!widget)
            return;
        // This id toggles run mode, and the widget's startView is called after either branch.
        if (view->runMode())
            view->stopView();
        else
            view->startView();
        widget->startView();
        widget->update();
        break;
    case 110:
        if (!widget)
            return;
        view->setPause(!view->getPause());
        widget->update();
        break;
    case 117:
        mpAbout->show();
        break;
    case 119:
        mpHelp->show();
        break;
    case 120:
        // This selects button 0 of the edit-mode group unless the last mode was chosen sticky;
        // slotEditMode sets mEditModeSticky.
        if (!mEditModeSticky)
            mpEditModeGroup->setChecked(0);
        break;
    case 133: {
        if (!widget)
            return;
        // The centre is moved in two steps with calcWin after each.
        const glm::vec3 position = view->selectedObjectPosition();
        view->setCenter(position.x, view->getCenterY());
        view->calcWin();
        // The y step reads getCenterX after calcWin, so the x as calcWin left it is kept.
        view->setCenter(view->getCenterX(), position.y);
        view->calcWin();
        widget->update();
        break;
    }
    default:
        // Ids without an effect, and those outside 0..133.
        break;
    }
}

// A press acts only on ids 12 and 13; every other command runs on release.
void DialogMain::slotToolButtonPress(int id)
{
    QuarnWidget* widget = currentWidget();
    if (!widget)
        return;
    if (id == 12)
        widget->zoomIn(true);
    else if (id == 13)
        widget->zoomOut(true);
}

void DialogMain::slotAddTab()
{
    // Id 0 is taken by none of the tables before fileCommand, which creates the view "default.q".
    slotToolButtonRelease(0, nullptr);
}

void DialogMain::slotDialogAction()
{
    // Shown without update(view), unlike id 55; the same holds for the transformation dialog
    // below.
    mpAction->show();
}

void DialogMain::slotDialogTransformation()
{
    mpTransformation->show();
}

} // namespace Quarn2D

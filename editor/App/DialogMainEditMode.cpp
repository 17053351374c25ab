// SPDX-License-Identifier: GPL-3.0-or-later
// Edit-mode buttons and the polygon kind: every open canvas follows them.
#include "DialogMain.h"

#include "DialogView.h"
#include "Canvas/QuarnWidget.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtEditButton.h"

#include <QIcon>
#include <QTabWidget>
#include <QTimer>
#include <QWidgetAction>

namespace Quarn2D {

namespace {

// Edit-mode id of the polygon button; it stands for the chosen polygon kind.
constexpr int kPolygonButton = 4;

} // namespace

void DialogMain::slotEditMode(int state, int id)
{
    // The group's setChecked reports the old button's release after the new
    // button's press: acting on it would put the canvases back in the old mode.
    if (state == QwtEditButton::StateOff)
        return;
    mEditModeSticky = state == QwtEditButton::StateSticky;
    if (id == kPolygonButton)
        id = mPolygonKind;
    // Only the tabs open now: a tab opened later keeps its own mode.
    for (int i = 0; i < mpTabWidget->count(); ++i) {
        if (auto* page = qobject_cast<DialogView*>(mpTabWidget->widget(i)))
            page->quarnWidget()->setEditMode(static_cast<TypeEdit>(id));
    }
}

void DialogMain::slotPolygonSelect(int kind)
{
    // Closes the pop-up menu that shows the selector.
    mpPolygonAction->activate(QAction::Trigger);
    mPolygonKind = kind;
    const char* icon = nullptr;
    switch (kind) {
    case EditCreatePolygonTwoPoint: icon = ":/icons/iconPolygonLine2.svg"; break;
    case EditCreatePolygonLine: icon = ":/icons/iconPolygonLine.svg"; break;
    case EditCreatePolygonLoop: icon = ":/icons/iconPolygonLoop.svg"; break;
    case EditCreatePolygonFilled: icon = ":/icons/iconPolygonFilled.svg"; break;
    case EditCreatePolygonSpline: icon = ":/icons/iconPolygonSpline.svg"; break;
    default: break;
    }
    if (icon)
        mpPolygonButton->setIcon(QIcon(QLatin1String(icon)));
    mEditModePending = kPolygonButton;
    // A polygon button that is already selected reports nothing when checked
    // again; the timer then brings the canvases to the new kind.
    mpEditModeTimer->start(10);
    mpEditModeGroup->setChecked(kPolygonButton);
}

void DialogMain::slotTimeoutEditMode()
{
    slotEditMode(QwtEditButton::StateSelected, mEditModePending);
}

} // namespace Quarn2D

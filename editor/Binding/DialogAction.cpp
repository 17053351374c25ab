// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogAction.h"

#include "DialogGetAction.h"
#include "WidgetActionColor.h"
#include "WidgetActionFill.h"
#include "WidgetActionFillStyle.h"
#include "WidgetActionLineStyle.h"
#include "WidgetActionLineWidth.h"
#include "WidgetActionMouse.h"
#include "WidgetActionParameter.h"
#include "WidgetActionRotate.h"
#include "WidgetActionScale.h"
#include "WidgetActionSegment.h"
#include "WidgetActionText.h"
#include "WidgetActionTranslate.h"
#include "WidgetActionTranslateNode.h"
#include "WidgetActionVisible.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtToolButton.h"
#include "Model/Actions/Action.h"
#include "Model/Object.h"
#include "View/View.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace Quarn2D {

// The stack of action pages is added between the two mapping panels, so the input panel sits above
// the selected action's page and the output panel below it. The pages are parented to mpStack, so
// they are created after addStack().
DialogAction::DialogAction(QWidget* parent)
    : DialogEntryList(parent, tr("Object Actions"), tr("New Action"), tr("Delete Action"))
{
    mpInput = new WidgetActionParameter(pane()->parentWidget(), false);
    mpOutput = new WidgetActionParameter(pane()->parentWidget(), true);
    pane()->addWidget(mpInput);
    addStack();
    pane()->addWidget(mpOutput);

    auto* rotate = new WidgetActionRotate(mpStack);
    auto* translate = new WidgetActionTranslate(mpStack);
    auto* node = new WidgetActionTranslateNode(mpStack);
    auto* scale = new WidgetActionScale(mpStack);
    auto* fill = new WidgetActionFill(mpStack);
    auto* visible = new WidgetActionVisible(mpStack);
    auto* color = new WidgetActionColor(mpStack);
    auto* width = new WidgetActionLineWidth(mpStack);
    auto* style = new WidgetActionLineStyle(mpStack);
    auto* fillStyle = new WidgetActionFillStyle(mpStack);
    auto* segment = new WidgetActionSegment(mpStack);
    auto* text = new WidgetActionText(mpStack);
    auto* mouse = new WidgetActionMouse(mpStack);
    addPage(rotate);
    addPage(translate);
    addPage(node);
    addPage(scale);
    addPage(fill);
    addPage(visible);
    addPage(color);
    addPage(width);
    addPage(style);
    addPage(fillStyle);
    addPage(segment);
    addPage(text);
    addPage(mouse);
    // Fill color and line color share one color page. mPages is keyed by page, so setPagesAction
    // still reaches that page once. A type missing from this map has no page, and checkSelection
    // shows mpNoPage for it.
    mPageOfType = {{ActionRotate, rotate},
                   {ActionTranslate, translate},
                   {ActionScale, scale},
                   {ActionFill, fill},
                   {ActionVisible, visible},
                   {ActionFillColor, color},
                   {ActionLineColor, color},
                   {ActionLineWidth, width},
                   {ActionLineStyle, style},
                   {ActionFillStyle, fillStyle},
                   {ActionSegment, segment},
                   {ActionText, text},
                   {ActionMouseInput, mouse},
                   {ActionTranslateNode, node}};

    connect(mpNew, &QToolButton::clicked, this, &DialogAction::slotActionNew);
    connect(mpDelete, &QToolButton::clicked, this, &DialogAction::slotActionDelete);
    connect(mpUp, &QToolButton::clicked, this, &DialogAction::slotActionUp);
    connect(mpDown, &QToolButton::clicked, this, &DialogAction::slotActionDown);
    connect(mpInput, &WidgetActionParameter::signalChanged, this, &DialogAction::slotChanged);
    connect(mpOutput, &WidgetActionParameter::signalChanged, this, &DialogAction::slotChanged);
    // Only a mouse-input action shows the output panel. checkSelection swaps the two panels'
    // visibility when it shows a page.
    mpOutput->hide();
    updateControls();
}

// A template, so that each page's own setAction and signalChanged are reached. The lambda keeps
// the concrete page type, and mPages can then call setAction through the plain QWidget* key.
template <typename Page>
void DialogAction::addPage(Page* page)
{
    mpStack->addWidget(page);
    mPages[page] = [page](SmartPtr<Action> action) { page->setAction(action); };
    connect(page, &Page::signalChanged, this, &DialogAction::slotChanged);
}

// Unknown types map to null instead of inserting into mPageOfType, which keeps the method const.
QWidget* DialogAction::pageOf(int type) const
{
    const auto it = mPageOfType.find(type);
    return it == mPageOfType.end() ? nullptr : it->second;
}

// Hands the same action to every page. dropEntry passes null through here to detach every page.
void DialogAction::setPagesAction(SmartPtr<Action> action)
{
    for (auto& page : mPages)
        page.second(action);
}

// mObject is kept. The action is cleared in the dialog, in every page and in both panels, so no
// widget keeps editing it.
void DialogAction::dropEntry()
{
    mAction = SmartPtr<Action>();
    setPagesAction(SmartPtr<Action>());
    mpInput->setAction(SmartPtr<Action>());
    mpOutput->setAction(SmartPtr<Action>());
}

void DialogAction::showView(View* view)
{
    mpInput->setView(view);
    mpOutput->setView(view);
}

// Both panels take the selected action before a page is chosen. Panel visibility changes only when
// the action has a page; for no action, or a type without a page, the last visibility stays.
void DialogAction::checkSelection()
{
    if (!mView)
        return;
    mObject = mView->selectedActionObject();
    mAction = mView->selectedAction();
    mpInput->setAction(mAction);
    mpOutput->setAction(mAction);
    if (mAction.isNull()) {
        mpStack->setCurrentWidget(mpNoPage);
    } else if (QWidget* page = pageOf(mAction->type())) {
        mPages[page](mAction);
        mpStack->setCurrentWidget(page);
        // For example, ActionMouseInput hides the input panel and shows the output panel. Any
        // other type with a page shows input and hides output.
        const bool mouse = mAction->type() == ActionMouseInput;
        mpInput->setVisible(!mouse);
        mpOutput->setVisible(mouse);
    } else {
        // No page of its own: the previous page would edit the previous action.
        mpStack->setCurrentWidget(mpNoPage);
    }
    updateControls();
}

void DialogAction::updateControls()
{
    DialogEntryList::updateControls();
    // The panels stay disabled while there is no view or no selected action.
    const bool action = mView && !mAction.isNull();
    mpInput->setEnabled(action);
    mpOutput->setEnabled(action);
}

// Calls type() on mAction, so mAction must not be null here.
bool DialogAction::entryHasPage() const
{
    return pageOf(mAction->type()) != nullptr;
}

// Views are notified before the edited flag is set.
void DialogAction::edited()
{
    mView->notify(NotifyView);
    mView->setEdited(true);
}

void DialogAction::slotActionNew()
{
    if (!mView || mObject.isNull())
        return;
    bool ok = false;
    const int type = DialogGetAction::getAction(ok);
    // The view and object are checked again after the question. A type of zero or below is refused
    // like a cancelled question.
    if (!ok || type <= 0 || !mView || mObject.isNull())
        return;
    // The new action goes at the end of the object's action list. It is selected in the view
    // before checkSelection, because checkSelection reads the view's selected action and loads it
    // into its page.
    SmartPtr<Action> action(new Action);
    action->setType(static_cast<EActionType>(type));
    mObject->actions().append(action);
    mView->clearSelection(true);
    mView->selectAction(action, true);
    mView->notify(NotifyView);
    mpBrowser->showAction(action);
    checkSelection();
    mView->setEdited(true);
}

void DialogAction::slotActionDelete()
{
    // All three must be set, because the list belongs to mObject and mAction is the entry to
    // remove.
    if (!mView || mAction.isNull() || mObject.isNull())
        return;
    mObject->actions().remove(mAction);
    edited();
}

// Moves the selected action one place up in its object's list, then reports the edit.
void DialogAction::slotActionUp()
{
    if (!mView || mAction.isNull() || mObject.isNull())
        return;
    mObject->actions().moveUp(mAction);
    edited();
}

// Moves the selected action one place down in its object's list, then reports the edit.
void DialogAction::slotActionDown()
{
    if (!mView || mAction.isNull() || mObject.isNull())
        return;
    mObject->actions().moveDown(mAction);
    edited();
}

void DialogAction::slotChanged()
{
    // edited() dereferences mView, so page changes made without a view are dropped.
    if (!mView)
        return;
    edited();
}

} // namespace Quarn2D

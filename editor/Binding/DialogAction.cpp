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

DialogAction::DialogAction(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Object Actions"));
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
    mpNew = toolButton(left, tr("New Action"), ":/icons/iconFileNew.svg");
    mpDelete = toolButton(left, tr("Delete Action"), ":/icons/iconDelete.svg");
    mpUp = toolButton(left, tr("Move Up"), ":/icons/iconArrowUp.svg");
    mpDown = toolButton(left, tr("Move Down"), ":/icons/iconArrowDown.svg");
    grid->addWidget(mpNew, 1, 0);
    grid->addWidget(mpDelete, 1, 1);
    grid->addWidget(mpUp, 2, 0);
    grid->addWidget(mpDown, 2, 1);

    auto* right = new QWidget(splitter);
    auto* pane = new QVBoxLayout(right);
    pane->setContentsMargins(0, 0, 0, 0);
    mpInput = new WidgetActionParameter(right, false);
    mpOutput = new WidgetActionParameter(right, true);
    mpStack = new QStackedWidget(right);
    pane->addWidget(mpInput);
    pane->addWidget(mpStack);
    pane->addStretch(1);
    pane->addWidget(mpOutput);
    splitter->addWidget(left);
    splitter->addWidget(right);

    // A blank first page stands for "no page": a stack cannot show none.
    mpNoPage = new QWidget(mpStack);
    mpStack->addWidget(mpNoPage);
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

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(mpBrowser, &WidgetObjectBrowser::selectionChanged, this, &DialogAction::selectionChanged);
    connect(mpNew, &QToolButton::clicked, this, &DialogAction::slotActionNew);
    connect(mpDelete, &QToolButton::clicked, this, &DialogAction::slotActionDelete);
    connect(mpUp, &QToolButton::clicked, this, &DialogAction::slotActionUp);
    connect(mpDown, &QToolButton::clicked, this, &DialogAction::slotActionDown);
    connect(mpInput, &WidgetActionParameter::signalChanged, this, &DialogAction::slotChanged);
    connect(mpOutput, &WidgetActionParameter::signalChanged, this, &DialogAction::slotChanged);
    mpOutput->hide();
    updateControls();
}

template <typename Page>
void DialogAction::addPage(Page* page)
{
    mpStack->addWidget(page);
    mPages[page] = [page](SmartPtr<Action> action) { page->setAction(action); };
    connect(page, &Page::signalChanged, this, &DialogAction::slotChanged);
}

QWidget* DialogAction::pageOf(int type) const
{
    const auto it = mPageOfType.find(type);
    return it == mPageOfType.end() ? nullptr : it->second;
}

void DialogAction::setPagesAction(SmartPtr<Action> action)
{
    for (auto& page : mPages)
        page.second(action);
}

void DialogAction::update(View* view)
{
    if (view != mView) {
        mObject = SmartPtr<Object>();
        mAction = SmartPtr<Action>();
        setPagesAction(SmartPtr<Action>());
        mpInput->setAction(SmartPtr<Action>());
        mpOutput->setAction(SmartPtr<Action>());
        mpStack->setCurrentWidget(mpNoPage);
        mView = view;
        updateControls();
    }
    mpBrowser->update(view);
    mpInput->setView(view);
    mpOutput->setView(view);
    checkSelection();
}

void DialogAction::updateSelection()
{
    mpBrowser->updateSelection();
    checkSelection();
}

void DialogAction::updateNames()
{
    mpBrowser->updateNames();
}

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
    const bool action = mView && !mAction.isNull();
    mpNew->setEnabled(mView && !mObject.isNull());
    mpDelete->setEnabled(action);
    mpUp->setEnabled(action);
    mpDown->setEnabled(action);
    mpInput->setEnabled(action);
    mpOutput->setEnabled(action);
    mpStack->setEnabled(action && pageOf(mAction->type()));
}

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
    if (!ok || type <= 0 || !mView || mObject.isNull())
        return;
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
    if (!mView || mAction.isNull() || mObject.isNull())
        return;
    mObject->actions().remove(mAction);
    edited();
}

void DialogAction::slotActionUp()
{
    if (!mView || mAction.isNull() || mObject.isNull())
        return;
    mObject->actions().moveUp(mAction);
    edited();
}

void DialogAction::slotActionDown()
{
    if (!mView || mAction.isNull() || mObject.isNull())
        return;
    mObject->actions().moveDown(mAction);
    edited();
}

void DialogAction::slotChanged()
{
    if (!mView)
        return;
    edited();
}

} // namespace Quarn2D

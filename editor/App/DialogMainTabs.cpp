// SPDX-License-Identifier: GPL-3.0-or-later
// View tabs: opening files and groups, selecting and closing tabs, their
// close buttons and the zoom box.
#include "DialogMain.h"

#include "DialogStatusBar.h"
#include "DialogView.h"
#include "Kit/UserDialogs.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogTransformation.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Canvas/QuarnWidget.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtToolButton.h"
#include "Model/Object.h"
#include "Panels/DialogProperties.h"
#include "View/View.h"
#include "View/ViewNotifyCode.h"

#include <QIcon>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace Quarn2D {

namespace {

DialogView* pageAt(const QTabWidget* tabs, int index)
{
    return qobject_cast<DialogView*>(tabs->widget(index));
}

// True when view is the content of a group of file, at any depth.
bool belongsTo(const View* view, const View* file)
{
    for (const View* parent = view->isGroupContent() ? view->parentView() : nullptr; parent;
         parent = parent->isGroupContent() ? parent->parentView() : nullptr) {
        if (parent == file)
            return true;
    }
    return false;
}

} // namespace

void DialogMain::createView(const QString& path)
{
    const std::string name = path.toStdString();
    for (int i = 0; i < mpTabWidget->count(); ++i) {
        DialogView* page = pageAt(mpTabWidget, i);
        // Group tabs are named after their group, not after a file.
        if (page && !page->quarnWidget()->view()->isGroupContent() &&
            page->quarnWidget()->view()->getName() == name) {
            mpTabWidget->setCurrentIndex(i);
            return;
        }
    }

    auto* page = new DialogView(this);
    mpTabWidget->setCurrentIndex(mpTabWidget->addTab(page, QIcon(":/icons/iconShapes.svg"), "Quarn2D"));
    QuarnWidget* widget = page->quarnWidget();
    connect(widget, &QuarnWidget::mousePosChanged, mpStatusBar, &DialogStatusBar::slotMousePosition);
    widget->view()->attach(this);
    connect(page, &DialogView::signalToolButton, this, [this](int id) { slotToolButtonRelease(id); });
    addCloseButtons();
    if (!path.isEmpty()) {
        page->loadView(path);
        updateRecent(path);
    }
    updateTabTitle();
    updateWindowTitle();
    update(nullptr, NotifyView);
}

void DialogMain::createView(SmartPtr<Object> group)
{
    View* parent = currentView();
    if (!parent || group.isNull())
        return;
    auto* page = new DialogView(this);
    const int index = mpTabWidget->addTab(page, QIcon(":/icons/iconShapes.svg"), "Quarn2D");
    mpTabWidget->setCurrentIndex(index);
    addCloseButtons();
    mpTabWidget->tabBar()->setTabTextColor(index, QColor(255, 0, 0));
    QuarnWidget* widget = page->quarnWidget();
    connect(widget, &QuarnWidget::mousePosChanged, mpStatusBar, &DialogStatusBar::slotMousePosition);
    widget->view()->attach(this);
    connect(page, &DialogView::signalToolButton, this, [this](int id) { slotToolButtonRelease(id); });
    page->loadView(parent, group);
    updateTabTitle();
    updateWindowTitle();
    mpEditModeGroup->setChecked(0);
    update(nullptr, NotifyView);
}

void DialogMain::loadView(const QString& path)
{
    QString name = path;
    name.replace('\\', '/');
    createView(name);
}

void DialogMain::slotSelectTab(int index)
{
    updateWindowTitle();
    QuarnWidget* widget = currentWidget();
    if (!widget) {
        // Nothing may keep showing a view whose tab is gone.
        if (mpObjectBrowser)
            mpObjectBrowser->update(nullptr);
        mpProperties->update(nullptr);
        mpDataSource->update(nullptr);
        mpAction->update(nullptr);
        mpTransformation->update(nullptr);
        update(nullptr, NotifyView);
        return;
    }
    View* view = widget->view();
    if (!view->checkGroup()) {
        mpTabWidget->removeTab(index);
        updateWindowTitle();
        UserDialogs::current().warning(this, "Quarn2D Warning", tr("Group does not exist anymore !\n"),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    view->recalcGroups();
    view->calcSticky();
    widget->update();
    if (mpObjectBrowser)
        mpObjectBrowser->update(view);
    mpProperties->update(view);
    mpDataSource->update(view);
    mpAction->update(view);
    mpTransformation->update(view);
    mpEditModeGroup->setChecked(static_cast<int>(view->editMode()));
    update(nullptr, NotifyView);
}

void DialogMain::slotCloseTab(int index)
{
    DialogView* page = pageAt(mpTabWidget, index);
    if (!page || !page->closeView())
        return;
    // The question may have run events that moved or removed tabs.
    index = mpTabWidget->indexOf(page);
    if (index < 0)
        return;
    const View* view = page->quarnWidget()->view();
    // The window stays a hidden child with its View: panels may still hold it.
    mpTabWidget->removeTab(index);
    if (!view->isGroupContent())
        removeGroupTabs(view);
    updateWindowTitle();
}

void DialogMain::removeGroupTabs(const View* view)
{
    // A group tab left alone would edit a view no tab shows and no exit asks about.
    for (int i = mpTabWidget->count() - 1; i >= 0; --i) {
        DialogView* page = pageAt(mpTabWidget, i);
        if (page && belongsTo(page->quarnWidget()->view(), view))
            mpTabWidget->removeTab(i);
    }
}

void DialogMain::slotCloseActiveTab()
{
    slotCloseTab(mpTabWidget->currentIndex());
}

void DialogMain::slotCloseAllTabs()
{
    // Closing a file tab takes its group tabs along, so indexes shift: each
    // page is looked up again and asked once.
    QList<QPointer<QWidget>> pages;
    for (int i = 0; i < mpTabWidget->count(); ++i)
        pages.append(mpTabWidget->widget(i));
    for (int i = pages.size() - 1; i >= 0; --i) {
        const int index = pages[i] ? mpTabWidget->indexOf(pages[i]) : -1;
        if (index >= 0)
            slotCloseTab(index);
    }
}

void DialogMain::addCloseButtons()
{
    QTabBar* bar = mpTabWidget->tabBar();
    for (int i = 0; i < mpTabWidget->count(); ++i) {
        QWidget* old = bar->tabButton(i, QTabBar::RightSide);
        bar->setTabButton(i, QTabBar::RightSide, createCloseButton(i));
        if (old)
            old->deleteLater();
    }
}

QwtToolButton* DialogMain::createCloseButton(int index)
{
    auto* button = new QwtToolButton(mpTabWidget);
    button->setIcon(QIcon(":/icons/iconCloseTab.svg"));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setCursor(Qt::ArrowCursor);
    button->setId(index);
    // The tab is found when clicked: tabs may have moved since.
    QTabWidget* tabs = mpTabWidget;
    connect(button, &QToolButton::clicked, tabs, [tabs, button] {
        const int at = tabs->tabBar()->tabAt(button->pos());
        if (at >= 0)
            emit tabs->tabCloseRequested(at);
    });
    return button;
}

void DialogMain::slotZoomValue(const QString& text)
{
    QuarnWidget* widget = currentWidget();
    if (!widget)
        return;
    bool ok = false;
    int percent = text.section(' ', 0, 0).toInt(&ok, 10);
    if (!ok)
        percent = 0;
    // The canvas holds the zoom in its limits.
    widget->setZoom(static_cast<float>(percent * 0.01));
}

} // namespace Quarn2D

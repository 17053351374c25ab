// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogEntryList.h"

#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtToolButton.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Quarn2D {

// Lays out the browser over a two-by-two block of command buttons on the left and an empty pane on
// the right; subclasses fill the pane and connect the buttons.
DialogEntryList::DialogEntryList(QWidget* parent, const QString& title, const QString& newText,
                                 const QString& deleteText)
    : QDialog(parent)
{
    setWindowTitle(title);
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
    // The browser spans both button columns, and the row stretch gives it all spare height.
    grid->addWidget(mpBrowser, 0, 0, 1, 2);
    grid->setRowStretch(0, 1);
    mpNew = commandButton(left, newText, ":/icons/iconFileNew.svg");
    mpDelete = commandButton(left, deleteText, ":/icons/iconDelete.svg");
    mpUp = commandButton(left, tr("Move Up"), ":/icons/iconArrowUp.svg");
    mpDown = commandButton(left, tr("Move Down"), ":/icons/iconArrowDown.svg");
    grid->addWidget(mpNew, 1, 0);
    grid->addWidget(mpDelete, 1, 1);
    grid->addWidget(mpUp, 2, 0);
    grid->addWidget(mpDown, 2, 1);

    auto* right = new QWidget(splitter);
    mpPane = new QVBoxLayout(right);
    mpPane->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(left);
    splitter->addWidget(right);

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The browser's selection change is passed on as the dialog's own selectionChanged signal.
    connect(mpBrowser, &WidgetObjectBrowser::selectionChanged, this, &DialogEntryList::selectionChanged);
}

// update() and updateControls() use mpStack without a null check, so a subclass must call addStack
// before either of them runs.
void DialogEntryList::addStack()
{
    mpStack = new QStackedWidget(mpPane->parentWidget());
    mpPane->addWidget(mpStack);
    // The stretch after the stack keeps the stack at the top of the pane.
    mpPane->addStretch(1);
    // A blank first page stands for "no page": a stack cannot show none.
    mpNoPage = new QWidget(mpStack);
    mpStack->addWidget(mpNoPage);
}

void DialogEntryList::update(View* view)
{
    // mView is set before updateControls runs, so the buttons reflect the new view; New stays
    // disabled because the object was just reset.
    if (view != mView) {
        mObject = SmartPtr<Object>();
        dropEntry();
        mpStack->setCurrentWidget(mpNoPage);
        mView = view;
        updateControls();
    }
    // The browser reloads first, then the subclass hook runs, then checkSelection takes the
    // selection from the reloaded browser.
    mpBrowser->update(view);
    showView(view);
    checkSelection();
}

void DialogEntryList::showView(View*)
{
}

void DialogEntryList::updateSelection()
{
    mpBrowser->updateSelection();
    checkSelection();
}

void DialogEntryList::updateNames()
{
    mpBrowser->updateNames();
}

void DialogEntryList::updateControls()
{
    // For example, a view with a selected object but no entry enables only New.
    const bool entry = mView && hasEntry();
    mpNew->setEnabled(mView && !mObject.isNull());
    mpDelete->setEnabled(entry);
    mpUp->setEnabled(entry);
    mpDown->setEnabled(entry);
    // The stack is enabled only when there is an entry and that entry has its own page.
    mpStack->setEnabled(entry && entryHasPage());
}

} // namespace Quarn2D

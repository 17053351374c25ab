// SPDX-License-Identifier: GPL-3.0-or-later
// The current tab's canvas and view, and the window and tab titles.
#include "DialogMain.h"

#include "DialogView.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include <QTabWidget>

namespace Quarn2D {

// Returns null when no tab is open or when the current page is not a DialogView.
QuarnWidget* DialogMain::currentWidget() const
{
    auto* page = qobject_cast<DialogView*>(mpTabWidget->currentWidget());
    return page ? page->quarnWidget() : nullptr;
}

View* DialogMain::currentView() const
{
    QuarnWidget* widget = currentWidget();
    return widget ? widget->view() : nullptr;
}

// The title carries the view's full name. Example: an edited view named dir/plant.q2d gives
// "Quarn2D (dir/plant.q2d*)  ". With no view, the title is only the translated "Quarn2D".
void DialogMain::updateWindowTitle()
{
    QString title = tr("Quarn2D");
    if (const View* view = currentView()) {
        title += " (" + QString::fromStdString(view->getName());
        if (view->edited())
            title += "*";
        title += ")  ";
    }
    setWindowTitle(title);
}

void DialogMain::updateTabTitle()
{
    // Each DialogView tab is retitled, not only the current one, so a rename or save shows
    // everywhere. Pages of another type keep their text.
    for (int i = 0; i < mpTabWidget->count(); ++i) {
        auto* page = qobject_cast<DialogView*>(mpTabWidget->widget(i));
        if (!page)
            continue;
        const View* view = page->quarnWidget()->view();
        const QString name = QString::fromStdString(view->getName());
        // dir/plant.main.q2d shows plant.
        QString text = name.mid(name.lastIndexOf('/') + 1);
        // With no '/', lastIndexOf gives -1 and mid(0) keeps the whole name. With no '.', indexOf
        // gives -1 and left(-1) keeps the whole text.
        text = text.left(text.indexOf('.'));
        if (view->edited())
            text += "*";
        mpTabWidget->setTabText(i, text);
        mpTabWidget->setTabToolTip(i, name);
    }
}

} // namespace Quarn2D

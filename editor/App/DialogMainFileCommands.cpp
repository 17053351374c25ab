// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of files and tabs: new, open, save, close, quit, the recent
// files and the group tabs.
#include "DialogMain.h"

#include "DialogView.h"
#include "Kit/Property.h"
#include "Kit/UserDialogs.h"
#include "Canvas/QuarnWidget.h"
#include "Model/Object.h"
#include "View/View.h"

#include <QTabWidget>

namespace Quarn2D {

bool DialogMain::fileCommand(int id)
{
    auto* page = qobject_cast<DialogView*>(mpTabWidget->currentWidget());
    switch (id) {
    case 0:
        // An old-format default.q in the working folder, else an empty view of that name.
        createView("default.q");
        return true;
    case 1: {
        const std::string folder = Property::instance().getString("LoadFilePath", "");
        const QString name = UserDialogs::current().openFileName(
            this, tr("Open Quarn2D View"), QString::fromStdString(folder),
            tr("Quarn2D View (*.q *.q2d *.q.bak *.q2d.bak);;All Files (*.*)"));
        if (!name.isEmpty())
            createView(name);
        return true;
    }
    case 2:
    case 28:
        if (page) {
            page->saveView(id == 2 ? 0 : 1);
            updateTabTitle();
            updateWindowTitle();
        }
        return true;
    case 3:
        // The save question runs in the window's close event; the tab stays.
        if (page)
            page->close();
        return true;
    case 24:
        if (View* view = currentView()) {
            SmartPtr<Object> object = view->selectedObject();
            if (!object.isNull() && object->type() == ObjectGroup)
                createView(object);
        }
        return true;
    case 33:
        close();
        return true;
    default:
        break;
    }
    if (id >= 34 && id <= 39) {
        // The File menu lists the non-empty entries under consecutive ids.
        int slot = id - 34;
        for (const QString& path : mRecentFiles) {
            if (path.isEmpty())
                continue;
            if (slot-- == 0) {
                createView(path);
                break;
            }
        }
        return true;
    }
    return false;
}

} // namespace Quarn2D

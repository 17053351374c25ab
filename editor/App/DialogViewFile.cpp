// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, saving and closing the view of one tab.
#include "DialogView.h"

#include "DialogMain.h"
#include "Kit/Property.h"
#include "Kit/UserDialogs.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QTabWidget>

#include <cstdio>

namespace Quarn2D {

namespace {

const char* const kWarningTitle = "Quarn2D Warning";

// The folder part of a path; empty without a "/".
std::string folderOf(const QString& path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? std::string() : path.left(slash).toStdString();
}

// Sets a flag for a scope and gives it back its value on every way out.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag)
        : mFlag(flag)
        , mBefore(flag)
    {
        mFlag = true;
    }
    ~FlagGuard() { mFlag = mBefore; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& mFlag;
    bool mBefore;
};

} // namespace

void DialogView::loadView(const QString& path)
{
    View* view = mpQuarnWidget->view();
    const bool loaded = view->loadView(path.toStdString());
    Property::instance().setString("LoadFilePath", folderOf(QString::fromStdString(view->getName())));
    // A missing file is a new view under that name ("&New View" relies on
    // it); one that is there but unreadable must not be overwritten by a
    // plain Save of the empty view.
    mAskName = !loaded && QFileInfo::exists(path);
    if (mAskName)
        UserDialogs::current().warning(this, kWarningTitle,
                                       tr("%1 cannot be loaded !\nSave asks for a new name.").arg(path),
                                       QMessageBox::Ok, QMessageBox::Ok);
}

void DialogView::loadView(View* parent, SmartPtr<Object> group)
{
    mpQuarnWidget->view()->loadView(parent, group);
}

QString DialogView::saveName(const QString& viewName)
{
    // Only a point in the file part starts a suffix: /u/my.views/plant has none.
    const int slash = viewName.lastIndexOf('/');
    const int dot = viewName.lastIndexOf('.');
    if (dot <= slash)
        return viewName + ".q2d";
    return viewName.left(dot) + ".q2d";
}

bool DialogView::saveView(int mode)
{
    // A group tab saves the file view it belongs to.
    View* view = mpQuarnWidget->view();
    while (view->isGroupContent() && view->parentView())
        view = view->parentView();
    // The file view's own page keeps whether its file was unreadable.
    DialogView* page = this;
    if (mpDialogMain) {
        QTabWidget* tabs = mpDialogMain->tabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            auto* other = qobject_cast<DialogView*>(tabs->widget(i));
            if (other && other->quarnWidget()->view() == view)
                page = other;
        }
    }

    const QString name = QString::fromStdString(view->getName());
    std::printf("Save View %d <%s>\n", mode, view->getName().c_str());
    QString target = saveName(name);
    if (mode == 0 && !target.startsWith("default") && !page->mAskName) {
        std::printf("Save %s\n", target.toUtf8().constData());
        // plant.q saved as plant.q2d must not silently replace another file.
        if (target != name && QFileInfo::exists(target) && !confirmOverwrite(target))
            return false;
        return writeView(view, target);
    }

    const std::string folder = Property::instance().getString("SaveFilePath", "");
    target = UserDialogs::current().saveFileName(this, tr("Save Quarn2D View"), QString::fromStdString(folder),
                                                 tr("Quarn2D View XML (*.q2d);;All Files (*.*)"), false);
    if (target.isEmpty())
        return false;
    if (target.mid(target.lastIndexOf('.') + 1) != "q2d" || !target.contains('.'))
        target += ".q2d";
    if (QFileInfo::exists(target) && !confirmOverwrite(target))
        return false;
    std::printf("Save as %s\n", target.toUtf8().constData());
    if (!writeView(view, target))
        return false;
    page->mAskName = false;
    return true;
}

bool DialogView::writeView(View* view, const QString& name)
{
    if (!view->saveView(name.toStdString(), false)) {
        UserDialogs::current().warning(this, kWarningTitle,
                                       tr("%1 cannot be written !\nThe view is not saved.").arg(name),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    Property::instance().setString("SaveFilePath", folderOf(QString::fromStdString(view->getName())));
    if (mpDialogMain)
        mpDialogMain->updateRecent(name);
    return true;
}

bool DialogView::confirmOverwrite(const QString& name)
{
    FlagGuard asking(mAsking);
    // Anything but Yes (Escape, a closed box) keeps the file.
    return UserDialogs::current().question(this, kWarningTitle, tr("%1 already exists !\nOverwrite ?").arg(name),
                                           QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel) ==
           QMessageBox::Yes;
}

bool DialogView::closeView()
{
    // A second close while the question or the save dialog is open waits
    // for the first.
    if (mAsking)
        return false;
    View* view = mpQuarnWidget->view();
    if (!view->edited())
        return true;
    FlagGuard asking(mAsking);
    const QMessageBox::StandardButton answer = UserDialogs::current().warning(
        this, kWarningTitle,
        tr("Warning ! View %1 not saved. Save now ?").arg(QString::fromStdString(view->getName())),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::No:
        return true;
    case QMessageBox::Yes:
        return saveView(0);
    default:
        // Escape or a closed box keeps the view and its edits.
        return false;
    }
}

void DialogView::closeEvent(QCloseEvent* event)
{
    event->setAccepted(closeView());
}

} // namespace Quarn2D

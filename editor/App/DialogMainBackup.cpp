// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic backup: every edited file view is written to the backup folder
// at the interval of the preferences.
#include "DialogMain.h"

#include "BackupNotice.h"

#include "DialogView.h"
#include "Kit/Property.h"

#include "Canvas/QuarnWidget.h"
#include "Foundation/Directory.h"
#include "Foundation/StandardLocations.h"
#include "View/View.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace Quarn2D {

int DialogMain::backupInterval(int minutes)
{
    // A timer holds an int of milliseconds; 0 would run the pass without pause.
    constexpr int kMinute = 60000;
    return std::clamp(minutes, 1, INT_MAX / kMinute) * kMinute;
}

QString DialogMain::backupFile(const View& view)
{
    // The stem keeps backups openable whatever the view's suffix (plant.q is
    // written as a .q2d); the hash of the full name keeps two plant.q2d of
    // two folders apart.
    const QString name = QString::fromStdString(view.getName());
    const QByteArray hash =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
    return QString::fromStdString(StandardLocations::backupPath())
        + QFileInfo(name).completeBaseName() + "-" + QString::fromLatin1(hash) + ".q2d";
}

void DialogMain::initBackup()
{
    const Property& settings = Property::instance();
    if (!settings.getSwitch("AutomaticBackupOn", true)) {
        mpBackupTimer->stop();
        return;
    }
    mpBackupTimer->start(backupInterval(settings.getInt("AutomaticBackupTime", 1)));
}

void DialogMain::slotBackup()
{
    bool written = false;
    bool folderTried = false;
    QString failed;
    QString failedView;
    for (int i = 0; i < mpTabWidget->count(); ++i) {
        auto* page = qobject_cast<DialogView*>(mpTabWidget->widget(i));
        if (!page)
            continue;
        View* view = page->quarnWidget()->view();
        // A group content view never reports itself edited: its file view
        // carries the mark and is written from its own tab.
        if (!view || !view->edited())
            continue;
        // Made again when it has gone since the start (a user clearing old
        // backups, or a file in its way that has since been removed), so
        // that backups resume; a file still in the way is left alone. Without
        // a home there is no data folder, and nothing is made at the root.
        if (!folderTried) {
            folderTried = true;
            if (!StandardLocations::dataPath().empty())
                Directory::createDirectoryRecursive(StandardLocations::backupPath());
        }
        const QString file = backupFile(*view);
        if (view->saveView(file.toStdString(), true)) {
            written = true;
        } else if (failed.isEmpty()) {
            failed = file;
            failedView = QString::fromStdString(view->getName());
        }
    }
    // A backup that silently does not happen would pass for one that did;
    // shown once, so a failing folder does not repeat it every interval.
    if (!failed.isEmpty()) {
        if (!mBackupFailed) {
            mBackupFailed = true;
            // The view's own file name first: a long folder may wrap, the name
            // stays whole. A view never saved has no name: its backup's then.
            const QFileInfo backup(failed);
            const QString name = failedView.isEmpty() ? backup.fileName() : QFileInfo(failedView).fileName();
            mpBackupNotice->showText(
                tr("Automatic backup failed: %1 could not be written to %2").arg(name, backup.absolutePath() + "/"),
                tr("Automatic backup failed: %1 could not be written").arg(failed));
        }
    } else if (written && mBackupFailed) {
        // Backups work again: the failure goes.
        mpBackupNotice->hide();
        mBackupFailed = false;
    }
}

} // namespace Quarn2D

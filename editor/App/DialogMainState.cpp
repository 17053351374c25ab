// SPDX-License-Identifier: GPL-3.0-or-later
// Window state between runs: the layout files, the open files, the recent
// files, and the exit work that writes them.
#include "DialogMain.h"

#include "DialogView.h"
#include "Kit/Property.h"
#include "WindowLayout.h"
#include "Canvas/QuarnWidget.h"
#include "Foundation/StandardLocations.h"
#include "View/View.h"

#include <QCloseEvent>
#include <QTabWidget>

#include <cstdio>
#include <string>

namespace Quarn2D {

namespace {

constexpr int kRecentFiles = 6;

std::string configFile()
{
    return StandardLocations::dataPath() + "/QuarnConfig.xml";
}

bool isOpenFileKey(const std::string& key)
{
    for (int i = 0; i < DialogMain::kOpenFileKeys; ++i) {
        if (key == DialogMain::openFileKey(i))
            return true;
    }
    return false;
}

} // namespace

std::string DialogMain::openFileKey(int index)
{
    return "OpenFile" + std::to_string(index);
}

void DialogMain::saveSettings() const
{
    WindowLayout(StandardLocations::dataPath()).save(*this);
}

void DialogMain::restoreSettings()
{
    WindowLayout(StandardLocations::dataPath()).restore(*this);
}

void DialogMain::updateRecent(const QString& path)
{
    mRecentFiles.removeOne(path);
    mRecentFiles.prepend(path);
    while (mRecentFiles.size() > kRecentFiles)
        mRecentFiles.removeLast();
    Property& settings = Property::instance();
    for (int n = 0; n < mRecentFiles.size(); ++n)
        settings.setString("RecentFile" + std::to_string(n + 1), mRecentFiles[n].toStdString());
    settings.writeXmlFile(configFile());
}

void DialogMain::reopenViews()
{
    // Keys come without gaps; the first empty one ends the list.
    for (int i = 0;; ++i) {
        const std::string path = Property::instance().getString(openFileKey(i), "");
        if (path.empty())
            break;
        createView(QString::fromStdString(path));
    }
}

bool DialogMain::cleanup() const
{
    saveSettings();
    Property& settings = Property::instance();
    int recorded = 0;
    for (int i = 0; i < mpTabWidget->count(); ++i) {
        auto* page = qobject_cast<DialogView*>(mpTabWidget->widget(i));
        if (!page)
            continue;
        const View* view = page->quarnWidget()->view();
        // A group tab comes back with its file only when the user opens it again.
        if (view->isGroupContent())
            continue;
        // The start reopens no more than the keys hold; the views after
        // them still get their save question.
        if (recorded < kOpenFileKeys)
            settings.setString(openFileKey(recorded), view->getName());
        if (!page->close())
            return false;
        ++recorded;
    }
    // Fewer views than last time leave no stale key; keys the start never
    // reads (an older run's past the last one, or a hand-edited file's) leave
    // the file.
    for (int i = recorded; i < kOpenFileKeys; ++i)
        settings.setString(openFileKey(i), "");
    for (const std::string& key : settings.keys("OpenFile")) {
        if (!isOpenFileKey(key))
            settings.setString(key, "");
    }
    settings.writeXmlFile(configFile());
    std::printf("cleanup and exit ...\n");
    return true;
}

void DialogMain::closeEvent(QCloseEvent* event)
{
    // A second close while the exit work asks its questions would close the
    // window under them.
    if (mClosing) {
        event->ignore();
        return;
    }
    mClosing = true;
    if (cleanup()) {
        event->accept();
        return;
    }
    event->ignore();
    mClosing = false;
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's main window: tabs of views, the dialogs that edit the current
// view, the status bar and the timers. Its sources are split by topic.
#pragma once

#include "Foundation/Observer.h"

#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QTabWidget;
class QTimer;

namespace Quarn2D {

class DialogAbout;
class DialogAction;
class DialogDataSource;
class DialogHelp;
class DialogPreferences;
class DialogPreferencesView;
class DialogProperties;
class DialogStatusBar;
class DialogTransformation;
class QuarnWidget;
class QwtToolButton;
class View;
class WidgetObjectBrowser;
class WidgetProperties;

class DialogMain : public QMainWindow, public Observer
{
    Q_OBJECT

public:
    DialogMain();
    ~DialogMain() override;

    // The canvas of the current tab; null without one or when the page is no
    // view window.
    QuarnWidget* currentWidget() const;
    View* currentView() const;

    void updateWindowTitle();
    void updateTabTitle();

    // Opens a file named on the command line in a tab, or selects its tab.
    void loadView(const QString& path);
    // (Re)arms the backup timer from the preferences.
    void initBackup();
    // The observer refresh; model is null for the editor's own refreshes.
    void update(Model* model, int code) override;

    // True while the exit work of a close request runs.
    bool closing() const { return mClosing; }

    QTabWidget* tabWidget() const { return mpTabWidget; }
    DialogStatusBar* dialogStatusBar() const { return mpStatusBar; }
    DialogPreferences* dialogPreferences() const { return mpPreferences; }
    DialogPreferencesView* dialogPreferencesView() const { return mpPreferencesView; }
    DialogProperties* dialogProperties() const { return mpProperties; }
    // Null without a -s style file.
    QTimer* styleTimer() const { return mpStyleTimer.get(); }
    const QStringList& recentFiles() const { return mRecentFiles; }

public slots:
    void slotCheckStyle();
    void slotPreferences();
    void slotPreferencesView();
    void slotStatusBar();

    // Tabs.
    void slotSelectTab(int index);
    void slotCloseTab(int index);
    // Commands.
    void slotAddTab();
    void slotAction(QAction* action);
    // The observer's edit slots.
    void slotSelectionChanged();
    void slotSelectionChangedDataSource();
    void slotObjectChangedD();
    void slotFillChangedD();
    void slotLineChangedD();
    void slotRectangleChangedD();
    void slotEllipseChangedD();
    void slotTextChangedD();
    void slotPolygonChangedD();
    void slotRegisterUndo(const QString& label);
    void slotStartUndo(const QString& label);
    void slotFinishUndo();
    // Timers.
    void slotTimeoutEditMode();
    void slotBackup();

private:
    void createDialogs();

    bool mUpdating = false;
    bool mClosing = false;
    QString mStyleFile;
    QDateTime mStyleTime;
    // The first tick installs the sheet whatever the time.
    bool mStyleSeen = false;
    QStringList mRecentFiles;

    QTabWidget* mpTabWidget = nullptr;
    QwtToolButton* mpCornerButton = nullptr;

    DialogProperties* mpProperties = nullptr;
    DialogAbout* mpAbout = nullptr;
    DialogHelp* mpHelp = nullptr;
    DialogDataSource* mpDataSource = nullptr;
    DialogAction* mpAction = nullptr;
    DialogTransformation* mpTransformation = nullptr;
    DialogPreferences* mpPreferences = nullptr;
    DialogPreferencesView* mpPreferencesView = nullptr;
    DialogStatusBar* mpStatusBar = nullptr;

    // Made by the dock set-up; null until then.
    WidgetObjectBrowser* mpObjectBrowser = nullptr;
    WidgetProperties* mpWidgetProperties = nullptr;

    std::unique_ptr<QTimer> mpEditModeTimer;
    std::unique_ptr<QTimer> mpBackupTimer;
    std::unique_ptr<QTimer> mpStyleTimer;

    int mEditModePending = 0;
    bool mEditModeSticky = false;
    int mPolygonKind = 13;
};

} // namespace Quarn2D

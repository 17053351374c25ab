// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's main window: tabs of views, the dialogs that edit the current
// view, the status bar and the timers. Its sources are split by topic.
#pragma once

#include "Foundation/Observer.h"
#include "Foundation/SmartPtr.h"

#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QCloseEvent;
class QButtonGroup;
class QComboBox;
class QDockWidget;
class QIcon;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QWidgetAction;

namespace Quarn2D {

class BackupNotice;
class Console;
class DialogAbout;
class DialogAction;
class DialogDataSource;
class DialogHelp;
class DialogPreferences;
class DialogPreferencesView;
class DialogProperties;
class DialogStatusBar;
class DialogTransformation;
class Object;
class QuarnWidget;
class QwtButtonGroup;
class QwtDoubleSpinBox;
class QwtEditButton;
class QwtToolButton;
class View;
class WidgetObjectBrowser;
class WidgetPolygonSelect;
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

    // View tabs and window state (DialogMainTabs.cpp, DialogMainState.cpp).
    // Selects the tab of the view named path, or opens it in a new tab.
    void createView(const QString& path);
    // Opens a group of the current view in a tab of its own.
    void createView(SmartPtr<Object> group);
    // Opens a file named on the command line; backslashes become slashes.
    void loadView(const QString& path);
    // Gives every tab a fresh close button that finds its tab when clicked.
    void addCloseButtons();
    QwtToolButton* createCloseButton(int index);
    // The layout files in the data folder.
    void saveSettings() const;
    void restoreSettings();
    // Puts path at the front of the recent-file list and stores the list.
    void updateRecent(const QString& path);
    // The open-file keys, OpenFile0 to OpenFile29: the exit writes them and
    // the start reopens them, no others.
    static constexpr int kOpenFileKeys = 30;
    static std::string openFileKey(int index);
    // The exit work: layout, open files, save questions; false when the
    // user cancelled and the editor stays.
    bool cleanup() const;
    // Commands 0-3, 24, 28, 33 and 34-39 (DialogMainFileCommands.cpp);
    // false for any other id.
    bool fileCommand(int id);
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
    // Automatic backup (DialogMainBackup.cpp): the repeating backup timer,
    // and where a view's backup goes.
    QTimer* backupTimer() const { return mpBackupTimer.get(); }
    // Where a failed backup is shown; hidden while backups work.
    BackupNotice* backupNotice() const { return mpBackupNotice; }
    static QString backupFile(const View& view);
    // The timer's interval for a stored number of minutes.
    static int backupInterval(int minutes);
    const QStringList& recentFiles() const { return mRecentFiles; }

    // The command table (DialogMainActions.cpp): the stored action of an id,
    // created on first use; the look-up gives null for an id without one.
    QAction* createAction(int id, const QIcon& icon, const QString& text, QObject* parent);
    QAction* action(int id) const;
    QwtButtonGroup* editModeGroup() const { return mpEditModeGroup; }
    WidgetPolygonSelect* polygonSelect() const { return mpPolygonSelect; }
    QWidgetAction* polygonAction() const { return mpPolygonAction; }
    int polygonKind() const { return mPolygonKind; }
    bool editModeSticky() const { return mEditModeSticky; }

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
    void slotActionFile(QAction* action);
    void slotToolButtonRelease(int id, QAction* action = nullptr);
    void slotToolButtonPress(int id);
    void slotZoomValue(const QString& text);
    void slotCloseActiveTab();
    void slotCloseAllTabs();
    void slotDialogAction();
    void slotDialogTransformation();
    // Menus rebuilt on every showing.
    void slotMenuFileAbout();
    void slotMenuWindowAbout();
    // Edit modes and the polygon kind.
    void slotEditMode(int state, int id);
    void slotPolygonSelect(int kind);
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
    // The dock panel's record edits and the tool bar's name and geometry fields.
    void slotObjectChanged();
    void slotFillChanged();
    void slotLineChanged();
    void slotRectangleChanged();
    void slotEllipseChanged();
    void slotTextChanged();
    void slotPolygonChanged();
    void slotName(const QString& name);
    void slotX(double value);
    void slotY(double value);
    void slotZ(double value);
    void slotWidth(double value);
    void slotHeight(double value);
    void slotRegisterUndo(const QString& label);
    void slotStartUndo(const QString& label);
    void slotFinishUndo();
    // Timers.
    void slotTimeoutEditMode();
    void slotBackup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reopenViews();
    // Removes the tabs that show the content of a group of view, at any depth.
    void removeGroupTabs(const View* view);

    void createActions();
    void createMenu();
    void createToolbar();
    void createDocks();
    QwtEditButton* addEditButton(const QIcon& icon, const QString& toolTip, int id);
    void createDialogs();

    // Observer refreshes (DialogMainObserver.cpp); each reads the current view.
    void refreshSelectionFields();
    void refreshRecords();
    void refreshZoomText();
    void refreshToggles();
    // The canvas an edit slot acts on: none while the observer fills.
    QuarnWidget* editTarget() const;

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

    // Command table, menus, tool bars and docks.
    std::map<int, QAction*> mActions;
    QActionGroup* mpCommandGroup = nullptr;
    QActionGroup* mpTabEntryGroup = nullptr;
    QMenu* mpMenuFile = nullptr;
    QMenu* mpMenuEdit = nullptr;
    QMenu* mpMenuView = nullptr;
    QMenu* mpMenuToolbars = nullptr;
    QMenu* mpMenuZoom = nullptr;
    QMenu* mpMenuObject = nullptr;
    QMenu* mpMenuArrange = nullptr;
    QMenu* mpMenuGroup = nullptr;
    QMenu* mpMenuAlign = nullptr;
    QMenu* mpMenuDistribute = nullptr;
    QMenu* mpMenuSize = nullptr;
    QMenu* mpMenuScale = nullptr;
    QMenu* mpMenuMirror = nullptr;
    QMenu* mpMenuRotate = nullptr;
    QMenu* mpMenuConfig = nullptr;
    QMenu* mpMenuRun = nullptr;
    QMenu* mpMenuWindow = nullptr;
    QMenu* mpMenuHelp = nullptr;
    QToolBar* mpToolbarEdit = nullptr;
    QToolBar* mpToolbarAlign = nullptr;
    QToolBar* mpToolbarEditor = nullptr;
    QToolBar* mpToolbarObjectProperties = nullptr;
    QToolBar* mpToolbarObjectEdit = nullptr;
    QToolBar* mpToolbarObjectDistribute = nullptr;
    QToolBar* mpToolbarNodeEdit = nullptr;
    QToolBar* mpToolbarEditMode = nullptr;
    QToolBar* mpToolbarEditProps = nullptr;
    QButtonGroup* mpZoomGroup = nullptr;
    QToolButton* mpZoomIn = nullptr;
    QToolButton* mpZoomOut = nullptr;
    QComboBox* mpComboZoom = nullptr;
    QLineEdit* mpLineName = nullptr;
    QwtDoubleSpinBox* mpSpinX = nullptr;
    QwtDoubleSpinBox* mpSpinY = nullptr;
    QwtDoubleSpinBox* mpSpinZ = nullptr;
    QwtDoubleSpinBox* mpSpinWidth = nullptr;
    QwtDoubleSpinBox* mpSpinHeight = nullptr;
    QwtButtonGroup* mpEditModeGroup = nullptr;
    QwtEditButton* mpPolygonButton = nullptr;
    // Owned by its widget action.
    WidgetPolygonSelect* mpPolygonSelect = nullptr;
    QWidgetAction* mpPolygonAction = nullptr;
    QDockWidget* mpDockObjectBrowser = nullptr;
    QDockWidget* mpDockProperties = nullptr;
    QDockWidget* mpDockConsole = nullptr;
    WidgetObjectBrowser* mpObjectBrowser = nullptr;
    WidgetProperties* mpWidgetProperties = nullptr;
    Console* mpConsole = nullptr;

    std::unique_ptr<QTimer> mpEditModeTimer;
    std::unique_ptr<QTimer> mpBackupTimer;
    // A failure was shown and no pass has written since: it is not shown again.
    bool mBackupFailed = false;
    BackupNotice* mpBackupNotice = nullptr;
    std::unique_ptr<QTimer> mpStyleTimer;

    int mEditModePending = 0;
    bool mEditModeSticky = false;
    int mPolygonKind = 13;
};

} // namespace Quarn2D

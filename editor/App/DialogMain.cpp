// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogMain.h"

#include "BackupNotice.h"
#include "DialogAbout.h"
#include "DialogPreferences.h"
#include "DialogPreferencesView.h"
#include "DialogStatusBar.h"
#include "DialogView.h"
#include "Kit/Property.h"

#include "Binding/DialogAction.h"
#include "Binding/DialogDataSource.h"
#include "Binding/DialogTransformation.h"
#include "Canvas/QuarnWidget.h"
#include "CmdLine.h"
#include "Kit/QwtToolButton.h"
#include "Manual/DialogHelp.h"
#include "Panels/DialogProperties.h"
#include "View/View.h"

#include <QIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Quarn2D {

DialogMain::DialogMain()
{
    // Reads the keys RecentFile1 to RecentFile6; a missing key gives an empty string, so the list
    // always holds six entries, empty ones included, with RecentFile1 at index 0.
    for (int i = 1; i <= 6; ++i)
        mRecentFiles.append(QString::fromStdString(
            Property::instance().getString("RecentFile" + std::to_string(i), "")));

    std::string style;
    // The -s option names a style sheet file; without it mStyleFile stays empty, no timer is made
    // and styleTimer() returns null.
    CmdLine::instance().getParameter("-s", style);
    mStyleFile = QString::fromStdString(style);
    if (!mStyleFile.isEmpty()) {
        mpStyleTimer = std::make_unique<QTimer>();
        connect(mpStyleTimer.get(), &QTimer::timeout, this, &DialogMain::slotCheckStyle);
        // Polls every 500 ms; each tick runs slotCheckStyle for as long as the window lives.
        mpStyleTimer->start(500);
    }

    // The central area: the view tabs, and under them the backup notice in
    // a place of its own, which no dock can take or cover.
    auto* central = new QWidget(this);
    central->setObjectName("CentralArea");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mpTabWidget = new QTabWidget(central);
    mpTabWidget->setTabsClosable(true);
    mpTabWidget->setMovable(true);
    // Stretch 1 gives all spare height to the tabs; the notice below gets only the height it asks
    // for.
    column->addWidget(mpTabWidget, 1);
    mpBackupNotice = new BackupNotice(central);
    // Added after the tabs, so it lies below them; it stays hidden until showText.
    column->addWidget(mpBackupNotice);
    setCentralWidget(central);
    connect(mpTabWidget, &QTabWidget::currentChanged, this, &DialogMain::slotSelectTab);
    connect(mpTabWidget, &QTabWidget::tabCloseRequested, this, &DialogMain::slotCloseTab);

    mpCornerButton = new QwtToolButton(mpTabWidget);
    mpCornerButton->setText("+");
    mpCornerButton->setToolTip(tr("Add new View"));
    connect(mpCornerButton, &QToolButton::clicked, this, &DialogMain::slotAddTab);
    // The tab widget gives its corner the tab bar's height, 0 without tabs:
    // the button must stay within reach when no view is open.
    mpCornerButton->setMinimumSize(mpCornerButton->sizeHint());
    // The button sits at the top right of the tab bar, so a new view can be added from the tab
    // row.
    mpTabWidget->setCornerWidget(mpCornerButton, Qt::TopRightCorner);

    createActions();
    createMenu();
    createToolbar();

    // Besides the edit dialogs this installs the status bar, which from then on belongs to the
    // window.
    createDialogs();

    mpEditModeTimer = std::make_unique<QTimer>();
    // Single shot: each start fires slotTimeoutEditMode once, and a restart before the timeout
    // delays it.
    mpEditModeTimer->setSingleShot(true);
    connect(mpEditModeTimer.get(), &QTimer::timeout, this, &DialogMain::slotTimeoutEditMode);
    // Created stopped; initBackup below arms it from the preferences.
    mpBackupTimer = std::make_unique<QTimer>();
    connect(mpBackupTimer.get(), &QTimer::timeout, this, &DialogMain::slotBackup);

    resize(1060, 700);
    show();
    setWindowTitle("Quarn2D  ");
    setWindowIcon(QIcon(":/icons/iconShapes.svg"));

    // Views are reopened before the backup timer is armed and the saved layout is restored.
    reopenViews();
    initBackup();
    // The -r switch skips restoring the saved layout, leaving the default size and docks set up
    // above.
    if (!CmdLine::instance().getSwitch("-r"))
        restoreSettings();
}

DialogMain::~DialogMain()
{
    // Children go after this destructor: no tab change may reach the slots
    // and no View may notify this window while they do.
    mpTabWidget->disconnect(this);
    // findChildren searches at any depth, so it finds the pages inside the tab widget; each page's
    // view stops notifying this window.
    for (DialogView* page : findChildren<DialogView*>())
        page->quarnWidget()->view()->detach(this);
}

void DialogMain::createDialogs()
{
    // Selection and change signals of the properties dialog all lead to slotSelectionChanged; each
    // record kind has its own slot.
    mpProperties = new DialogProperties(this);
    connect(mpProperties, &DialogProperties::selectionChanged, this, &DialogMain::slotSelectionChanged);
    connect(mpProperties, &DialogProperties::signalChanged, this, &DialogMain::slotSelectionChanged);
    connect(mpProperties, &DialogProperties::signalObjectChanged, this, &DialogMain::slotObjectChangedD);
    connect(mpProperties, &DialogProperties::signalFillChanged, this, &DialogMain::slotFillChangedD);
    connect(mpProperties, &DialogProperties::signalLineChanged, this, &DialogMain::slotLineChangedD);
    connect(mpProperties, &DialogProperties::signalRectangleChanged, this, &DialogMain::slotRectangleChangedD);
    connect(mpProperties, &DialogProperties::signalEllipseChanged, this, &DialogMain::slotEllipseChangedD);
    connect(mpProperties, &DialogProperties::signalTextChanged, this, &DialogMain::slotTextChangedD);
    connect(mpProperties, &DialogProperties::signalPolygonChanged, this, &DialogMain::slotPolygonChangedD);
    // Undo goes in three steps: one registration, or a start and a later finish around a longer
    // edit.
    connect(mpProperties, &DialogProperties::signalRegisterUndo, this, &DialogMain::slotRegisterUndo);
    connect(mpProperties, &DialogProperties::signalStartUndo, this, &DialogMain::slotStartUndo);
    connect(mpProperties, &DialogProperties::signalFinishUndo, this, &DialogMain::slotFinishUndo);

    mpAbout = new DialogAbout(this);
    mpHelp = new DialogHelp(this);

    mpDataSource = new DialogDataSource(this);
    // A selection in the data source dialog has its own slot, apart from the object selection.
    connect(mpDataSource, &DialogDataSource::selectionChanged, this, &DialogMain::slotSelectionChangedDataSource);

    mpAction = new DialogAction(this);
    connect(mpAction, &DialogAction::selectionChanged, this, &DialogMain::slotSelectionChanged);
    connect(mpAction, &DialogAction::signalChanged, this, &DialogMain::slotSelectionChanged);
    mpTransformation = new DialogTransformation(this);
    connect(mpTransformation, &DialogTransformation::selectionChanged, this, &DialogMain::slotSelectionChanged);
    connect(mpTransformation, &DialogTransformation::signalChanged, this, &DialogMain::slotSelectionChanged);

    // Each preferences dialog reports changes to its own slot.
    mpPreferences = new DialogPreferences(this);
    connect(mpPreferences, &DialogPreferences::signalChanged, this, &DialogMain::slotPreferences);
    mpPreferencesView = new DialogPreferencesView(this);
    connect(mpPreferencesView, &DialogPreferencesView::signalChanged, this, &DialogMain::slotPreferencesView);

    mpStatusBar = new DialogStatusBar(this);
    setStatusBar(mpStatusBar);
    connect(mpStatusBar, &DialogStatusBar::signalChanged, this, &DialogMain::slotStatusBar);
    connect(mpStatusBar, &DialogStatusBar::signalAction, this, &DialogMain::slotAction);
}

} // namespace Quarn2D

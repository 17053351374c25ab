// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The main window's preferences: the backup timer follows them, a backup
// pass writes every edited file view once, under a name of its own, as an
// openable view file, and the view preferences edit the current view.
#include "App/DialogMain.h"

#include "App/BackupNotice.h"
#include "App/NoticeLabel.h"

#include "App/DialogPreferences.h"
#include "App/DialogPreferencesView.h"
#include "Kit/Property.h"
#include "App/Quarn.h"
#include "Foundation/StandardLocations.h"
#include "Kit/QwtSwitch.h"
#include "Kit/QwtToolButton.h"
#include "Model/Actions/Action.h"
#include "Model/Group.h"
#include "Model/PropertyLine.h"
#include "Model/Rectangle.h"
#include "View/ViewData.h"

#include "support/EditorStart.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDockWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::parseEditorArguments;
using QuarnEditorTest::TempDir;
namespace fs = std::filesystem;

namespace {

// HOME of this program, so the backup folder holds only what its tests wrote.
const fs::path& root()
{
    static const fs::path dir = QuarnTest::programFolder().path();
    return dir;
}

const bool kEnvironment = [] {
    Quarn::installSurfaceFormat();
    return QuarnEditorTest::useProgramHome();
}();

class DialogMainPreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        parseEditorArguments({});
        fs::remove_all(backupFolder());
        fs::create_directories(backupFolder());
        fs::remove(settingsFile());
        // Absent keys: the defaults hold.
        Property::instance().readXmlFile(settingsFile().string());
    }

    static fs::path backupFolder() { return StandardLocations::backupPath(); }
    static fs::path settingsFile() { return StandardLocations::dataPath() + "/QuarnConfig.xml"; }

    static std::set<std::string> backups()
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(backupFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    static std::string nameOf(const View& view)
    {
        return fs::path(DialogMain::backupFile(view).toStdString()).filename().string();
    }

    // A view tab named by path, edited or not, holding one rectangle at x, y.
    View* viewTab(DialogMain& dialogMain, const std::string& path, bool edited, double x = 0)
    {
        View* view = addViewTab(dialogMain)->quarnWidget()->view();
        view->loadView(path);
        SmartPtr<Object> rectangle(new Rectangle);
        rectangle->moveTo(x, 5);
        view->objects().append(rectangle);
        view->setEdited(edited);
        return view;
    }
};

} // namespace

TEST_F(DialogMainPreferencesTest, IntervalIsAtLeastOneMinuteAndFitsATimer)
{
    const struct
    {
        int minutes;
        int milliseconds;
    } cases[] = {
        {INT_MIN, 60000}, {0, 60000}, {1, 60000}, {5, 300000}, {60, 3600000},
        {35791, 2147460000}, {35792, 2147460000}, {INT_MAX, 2147460000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(DialogMain::backupInterval(c.minutes), c.milliseconds);
    }
}

TEST_F(DialogMainPreferencesTest, TimerFollowsThePreferences)
{
    DialogMain dialogMain;
    QTimer* timer = dialogMain.backupTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60000);

    // Command 104 shows the dialog; showing it writes nothing.
    DialogPreferences* preferences = dialogMain.dialogPreferences();
    QSignalSpy changed(preferences, &DialogPreferences::signalChanged);
    dialogMain.slotToolButtonRelease(104);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_FALSE(preferences->isModal());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(fs::exists(settingsFile()));

    preferences->backupTimeBox()->setValue(5);
    Property written;
    ASSERT_TRUE(written.readXmlFile(settingsFile().string()));
    EXPECT_EQ(written.getInt("AutomaticBackupTime", 1), 5);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 300000);

    QTest::mouseClick(preferences->backupSwitch(), Qt::LeftButton);
    ASSERT_TRUE(written.readXmlFile(settingsFile().string()));
    EXPECT_FALSE(written.getSwitch("AutomaticBackupOn", true));
    EXPECT_FALSE(timer->isActive());

    // A stored 0 would run the pass without pause.
    Property::instance().setSwitch("AutomaticBackupOn", true);
    Property::instance().setInt("AutomaticBackupTime", 0);
    dialogMain.initBackup();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60000);
}

TEST_F(DialogMainPreferencesTest, PassWritesEachEditedFileViewOnceAsAnOpenableFile)
{
    DialogMain dialogMain;
    View* a = viewTab(dialogMain, (root() / "a/plant.q2d").string(), true, 70);
    a->data()->mWorkspace.setX(12);
    a->addHorizontalHelper(30);
    SmartPtr<Object> group(new Group);
    group->objects().append(SmartPtr<Object>(new Rectangle));
    static_cast<Group&>(*group).recalcGroup();
    a->objects().append(group);
    View* b = viewTab(dialogMain, (root() / "b/plant.q2d").string(), true, 90);
    View* calm = viewTab(dialogMain, (root() / "c/calm.q2d").string(), false);
    View* old = viewTab(dialogMain, (root() / "d/plant.q").string(), true);
    // A group tab: its edits mark the file view, which is written once.
    View* content = addViewTab(dialogMain)->quarnWidget()->view();
    content->loadView(a, group);
    content->setEdited(true);

    dialogMain.slotBackup();

    const std::set<std::string> expected = {nameOf(*a), nameOf(*b), nameOf(*old)};
    EXPECT_EQ(backups(), expected);
    EXPECT_EQ(expected.size(), 3u);
    EXPECT_EQ(nameOf(*calm).substr(0, 5), "calm-");
    for (const View* view : {a, b}) {
        EXPECT_EQ(nameOf(*view).substr(0, 6), "plant-");
        EXPECT_EQ(nameOf(*view).size(), std::string("plant-12345678.q2d").size());
    }

    View loaded;
    ASSERT_TRUE(loaded.loadView(DialogMain::backupFile(*a).toStdString()));
    ASSERT_EQ(loaded.objects().size(), 2u);
    EXPECT_EQ(loaded.objects().first()->type(), a->objects().first()->type());
    EXPECT_EQ(loaded.objects().first()->x(), 70);
    EXPECT_EQ(loaded.objects().back()->objects().size(), 1u);
    EXPECT_EQ(loaded.data()->mWorkspace.x(), 12);
    ASSERT_EQ(loaded.helpers().size(), 1u);
    EXPECT_EQ(loaded.helpers().front().position, 30.0f);
    View fromOld;
    EXPECT_TRUE(fromOld.loadView(DialogMain::backupFile(*old).toStdString()));
    EXPECT_EQ(fromOld.objects().size(), 1u);

    // The user's own save is still due.
    dialogMain.updateTabTitle();
    QTabWidget* tabs = dialogMain.tabWidget();
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(tabs->tabText(i).endsWith("*"));
    }
    EXPECT_EQ(a->getName(), (root() / "a/plant.q2d").string());
    EXPECT_TRUE(a->edited());
    EXPECT_TRUE(old->edited());
}

namespace {

// The widgets of the window that could lie over the notice or under it.
std::vector<QWidget*> neighbours(DialogMain& window)
{
    std::vector<QWidget*> found = {window.tabWidget(), window.statusBar()};
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        found.push_back(dock);
    // The docks' tab bars, made by the window when docks are tabbed.
    for (QTabBar* bar : window.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
        found.push_back(bar);
    return found;
}

// The status bar's permanent widgets fill it at the window's usual widths,
// so a message of its own was never drawn: the failure must be read where
// the window shows it, whole, in a place no other widget of it takes.
void expectReadable(DialogMain& window, const QString& viewName)
{
    BackupNotice* notice = window.backupNotice();
    ASSERT_TRUE(notice->isVisible());
    NoticeLabel* label = notice->label();
    const QString text = label->text();
    EXPECT_TRUE(text.startsWith("Automatic backup failed")) << text.toStdString();
    EXPECT_TRUE(text.contains(viewName)) << text.toStdString();

    // Inside the window, beside every other part of it.
    const QRect area(notice->mapTo(&window, QPoint(0, 0)), notice->size());
    const QRect inWindow(label->mapTo(&window, QPoint(0, 0)), label->size());
    EXPECT_TRUE(window.rect().contains(area)) << window.width() << " x " << window.height();
    EXPECT_EQ(window.childAt(inWindow.center()), label);
    for (QWidget* other : neighbours(window)) {
        if (!other->isVisible() || other->isWindow())
            continue;
        SCOPED_TRACE(std::string(other->metaObject()->className()) + " " + other->objectName().toStdString());
        const QRect place(other->mapTo(&window, QPoint(0, 0)), other->size());
        // A dock behind another one's tab is kept out of sight, not hidden.
        if (!window.rect().intersects(place))
            continue;
        EXPECT_FALSE(place.intersects(area));
        QWidget* reached = window.childAt(place.center());
        EXPECT_TRUE(reached == other || other->isAncestorOf(reached));
    }

    // Every character is on a line, and every line fits the label.
    const QRect room = label->contentsRect();
    const QStringList lines = label->lines(room.width());
    const QFontMetrics metrics = label->fontMetrics();
    EXPECT_EQ(lines.join(QString()), text);
    EXPECT_LE(lines.size() * metrics.lineSpacing(), room.height());

    // What the window draws there is the notice, and each line's dark
    // pixels run from the label's left edge to the end of its text.
    const QImage shown = window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = notice->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, own);
    const QPoint origin = inWindow.topLeft() - area.topLeft() + room.topLeft();
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        int left = INT_MAX;
        int right = -1;
        for (int y = 0; y < metrics.lineSpacing(); ++y)
            for (int x = 0; x < room.width(); ++x)
                if (qGray(shown.pixel(origin.x() + x, origin.y() + i * metrics.lineSpacing() + y)) < 96) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int advance = metrics.horizontalAdvance(line);
        EXPECT_LE(advance, room.width()) << line.toStdString();
        EXPECT_LE(left, 4) << line.toStdString();
        EXPECT_GE(right, advance - 4) << line.toStdString();
        EXPECT_LT(right, room.width() - 1) << line.toStdString();
    }
}

} // namespace

TEST_F(DialogMainPreferencesTest, AFailedBackupIsReadableOnScreenOnceUntilABackupSucceeds)
{
    DialogMain dialogMain;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogMain));
    // No blank in the name: at a narrow width it must break inside it.
    const QString name = "operations_manager_2_north_plant_pressure_overview.q2d";
    View* view = viewTab(dialogMain, (root() / "f" / name.toStdString()).string(), true);
    BackupNotice* notice = dialogMain.backupNotice();
    const fs::path folder = fs::path(backupFolder()).parent_path();
    const fs::path file = DialogMain::backupFile(*view).toStdString();
    // A file where the folder should be: nothing can be written there, not
    // even by root, for whom a read-only folder is no obstacle.
    const std::string inTheWay = "the user's own file";
    const auto blockFolder = [&] {
        fs::remove_all(folder);
        std::ofstream(folder) << inTheWay;
    };
    auto* browser = dialogMain.findChild<QDockWidget*>("ObjectBrowser");
    auto* properties = dialogMain.findChild<QDockWidget*>("Properties");
    auto* console = dialogMain.findChild<QDockWidget*>("ConsoleOutput");
    ASSERT_TRUE(browser && properties && console);
    const auto settle = [&](int width) {
        dialogMain.resize(width, 700);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogMain.statusBar()->width() == width; }, 10000));
        // The layout places the window's parts once its requests are handled.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    };

    // The first start's size, then narrower, the docks moved about as a user
    // would, down to the narrowest the window allows.
    EXPECT_EQ(dialogMain.size(), QSize(1060, 700));
    EXPECT_FALSE(notice->isVisible());
    blockFolder();
    dialogMain.slotBackup();
    EXPECT_TRUE(notice->toolTip().contains(QString::fromStdString(file.string()))) << notice->toolTip().toStdString();
    EXPECT_EQ(dialogMain.statusBar()->currentMessage(), "");
    // The file in the folder's place is the user's: kept byte for byte.
    EXPECT_TRUE(fs::is_regular_file(folder));
    EXPECT_EQ(TempDir::read(folder.string()), inTheWay);

    struct Arrangement
    {
        const char* what;
        int width; // 0: the window's minimum
        bool tabbed;
        bool console;
    };
    const Arrangement arrangements[] = {
        {"as made", 1060, false, false},
        {"narrow", 800, false, false},
        {"docks tabbed", 1060, true, false},
        {"docks tabbed, console shown", 800, true, true},
        {"narrowest", 0, true, true},
        {"narrowest, docks apart", 0, false, true},
    };
    for (const Arrangement& row : arrangements) {
        SCOPED_TRACE(row.what);
        if (row.tabbed) {
            dialogMain.tabifyDockWidget(browser, properties);
        } else {
            // Put back below the browser, as the window makes them.
            dialogMain.addDockWidget(Qt::RightDockWidgetArea, properties);
        }
        console->setVisible(row.console);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settle(row.width ? row.width : dialogMain.minimumSizeHint().width());
        if (row.tabbed) {
            const std::vector<QWidget*> around = neighbours(dialogMain);
            EXPECT_TRUE(std::any_of(around.begin(), around.end(), [](QWidget* widget) {
                return qobject_cast<QTabBar*>(widget) && widget->isVisible();
            }));
        }
        // The name is wider than the narrowest line: it must break inside.
        if (!row.width) {
            NoticeLabel* label = notice->label();
            EXPECT_GT(label->fontMetrics().horizontalAdvance(name), label->contentsRect().width());
        }
        expectReadable(dialogMain, name);
    }
    console->hide();
    settle(1060);

    // Closed by the user and failing again and again: shown once.
    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    dialogMain.slotBackup();
    dialogMain.slotBackup();
    EXPECT_FALSE(notice->isVisible());

    // The cause removed and no folder there: the next pass makes the folder
    // and writes; then the next failure is shown again.
    fs::remove(folder);
    dialogMain.slotBackup();
    EXPECT_TRUE(fs::exists(file));
    blockFolder();
    dialogMain.slotBackup();
    expectReadable(dialogMain, name);

    // A pass that writes takes the failure that is still shown away: the
    // window no longer draws the notice's colour where it was.
    const QRect area(notice->mapTo(&dialogMain, QPoint(0, 0)), notice->size());
    const QRgb colour = notice->grab().toImage().pixel(area.width() / 2, area.height() - 2);
    fs::remove(folder);
    dialogMain.slotBackup();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(fs::exists(file));
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage after = dialogMain.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    int kept = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            kept += after.pixel(x, y) == colour;
    EXPECT_LT(kept, after.width() * after.height() / 20);
    // The folder deleted while the editor runs, as when a user clears old
    // backups: the next pass makes it again.
    fs::remove_all(folder);
    dialogMain.slotBackup();
    EXPECT_TRUE(fs::exists(file));

    // The window goes while the notice is shown, as at a test's end.
    blockFolder();
    dialogMain.slotBackup();
    EXPECT_TRUE(notice->isVisible());
    fs::remove(folder);
    fs::create_directories(folder);
}

TEST_F(DialogMainPreferencesTest, RunningViewIsBackedUpAsDesigned)
{
    DialogMain dialogMain;
    View* view = viewTab(dialogMain, (root() / "run/pump.q2d").string(), true);
    Object& rectangle = *view->objects().first();
    auto setWidth = [&rectangle](double width) {
        PropertyLine line = rectangle.propertyLine();
        line.setLineWidth(width);
        line.setChangedProp(PropertyLine::ChangedLineWidth);
        rectangle.setPropertyLine(line);
    };
    setWidth(3);
    SmartPtr<Action> action(new Action);
    action->setType(ActionLineWidth);
    rectangle.actions().append(action);
    view->startView();
    // What an action writes into the object during a frame.
    setWidth(11);

    dialogMain.slotBackup();

    EXPECT_TRUE(view->runMode());
    EXPECT_EQ(rectangle.propertyLine().lineWidth(), 11.0);
    View loaded;
    ASSERT_TRUE(loaded.loadView(DialogMain::backupFile(*view).toStdString()));
    ASSERT_EQ(loaded.objects().size(), 1u);
    EXPECT_EQ(loaded.objects().first()->propertyLine().lineWidth(), 3.0);
    view->stopView();
}

TEST_F(DialogMainPreferencesTest, ViewPreferencesEditTheCurrentViewUntilNoTabIsLeft)
{
    DialogMain dialogMain;
    DialogPreferencesView* preferences = dialogMain.dialogPreferencesView();
    dialogMain.slotToolButtonRelease(105);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_FALSE(preferences->isModal());
    QSignalSpy changed(preferences, &DialogPreferencesView::signalChanged);

    View* first = addViewTab(dialogMain)->quarnWidget()->view();
    View* second = addViewTab(dialogMain)->quarnWidget()->view();
    EXPECT_EQ(preferences->view(), second);
    dialogMain.tabWidget()->setCurrentIndex(0);
    EXPECT_EQ(preferences->view(), first);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(first->edited());

    preferences->xBox()->setValue(250);
    EXPECT_EQ(first->data()->mWorkspace.x(), 250);
    EXPECT_TRUE(first->edited());
    EXPECT_EQ(second->data()->mWorkspace.x(), 0);

    // Unedited, so the tabs close without a question.
    first->setEdited(false);
    dialogMain.slotCloseTab(0);
    dialogMain.slotCloseTab(0);
    EXPECT_EQ(dialogMain.tabWidget()->count(), 0);
    EXPECT_EQ(preferences->view(), nullptr);
    changed.clear();
    preferences->xBox()->setValue(-90);
    QTest::mouseClick(preferences->addHorizontalButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
}

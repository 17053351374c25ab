// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// What the editor keeps between runs: the recent files, the views open at
// the exit, and the layout files with the -r reset, damaged files and a
// failed write.
#include "App/DialogMain.h"

#include "App/DialogView.h"
#include "Kit/Property.h"
#include "App/Quarn.h"
#include "App/WindowLayout.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include "support/EditorStart.h"
#include "support/MainWindowFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Quarn2D;
using QuarnEditorTest::dataFile;
using QuarnEditorTest::ScriptedDialogs;
using QuarnEditorTest::TempDir;

// Tests what the editor's main window stores on disk and reads back at its next start. Before any
// test runs, the static initializer installs the surface format and gives the tests a home
// directory of their own. Each test builds DialogMain instances in turn: an earlier one closes and
// writes the settings or layout files, and a later one shows what the start read back. Settings
// are checked in the XML file on disk. A restored layout is detected by the align toolbar being
// hidden, and the default one by the window size. ScriptedDialogs records every dialog asked, so a
// test can require that none came up.
static const bool kSetUp = [] {
    Quarn::installSurfaceFormat();
    return QuarnEditorTest::useOwnHome("Quarn2DStateTest");
}();

namespace {

class DialogMainStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Empty arguments before each test, so a -r parsed by an earlier test does not carry into
        // this one.
        QuarnEditorTest::parseEditorArguments({});
        QuarnEditorTest::resetWindowState();
    }

    // The value the settings file on disk holds for key.
    static std::string stored(const std::string& key)
    {
        // Reads the file anew instead of asking Property::instance(), so only what was really
        // written counts; a missing or unreadable file gives "(no file)", and an absent key gives
        // the empty string.
        Property file;
        if (!file.readXmlFile(dataFile("QuarnConfig.xml").toStdString()))
            return "(no file)";
        return file.getString(key, "");
    }

    // The tests hide this bar before an exit; finding it hidden at the next start shows that the
    // saved layout was restored.
    static QToolBar* alignBar(const DialogMain& main) { return main.findChild<QToolBar*>("ToolbarAlign"); }

    static void plant(const char* name, const QByteArray& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the planted bytes are
        // complete before the next DialogMain reads them.
        std::ofstream(dataFile(name).toStdString(), std::ios::binary) << bytes.toStdString();
    }

    static bool saysIgnored(const std::string& output)
    {
        // Looks for the notice the editor prints on stdout when it drops layout files; callers
        // capture stdout around one construction.
        return output.find("saved layout ignored") != std::string::npos;
    }

    static bool layoutFilesExist()
    {
        // True only when both the state and the geometry file are there.
        return std::filesystem::exists(dataFile("QuarnState.bin").toStdString()) &&
               std::filesystem::exists(dataFile("QuarnGeometry.bin").toStdString());
    }

    // Holds the view files the tests create.
    TempDir dir;
    // Records, and can answer, every dialog the editor asks during a test.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(DialogMainStateTest, RecentFilesPutTheNewestFirstAndKeepSix)
{
    DialogMain main;
    // Each step opens a name and gives the full list after it. A new name goes first and pushes
    // the others down, a name already present moves to the front without a duplicate, and empty
    // strings pad the list to six. For example, after f the list is f,e,d,a,c,b, so opening g
    // drops b, and reopening c then drops the oldest, which by then is c itself.
    const struct
    {
        const char* opened;
        QStringList list;
    } steps[] = {{"a", {"a", "", "", "", "", ""}},
                 {"b", {"b", "a", "", "", "", ""}},
                 {"c", {"c", "b", "a", "", "", ""}},
                 {"a", {"a", "c", "b", "", "", ""}},
                 {"d", {"d", "a", "c", "b", "", ""}},
                 {"e", {"e", "d", "a", "c", "b", ""}},
                 {"f", {"f", "e", "d", "a", "c", "b"}},
                 {"g", {"g", "f", "e", "d", "a", "c"}},
                 {"c", {"c", "g", "f", "e", "d", "a"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.opened);
        main.updateRecent(step.opened);
        EXPECT_EQ(main.recentFiles(), step.list);
        // RecentFile1 to RecentFile6 are checked on disk after every step, not only after an exit.
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(stored("RecentFile" + std::to_string(n)), step.list[n - 1].toStdString()) << n;
    }

    // Opening a file through a tab enters it too, loaded or not.
    main.createView(QString::fromStdString(dir.path("new.q2d")));
    EXPECT_EQ(stored("RecentFile1"), dir.path("new.q2d"));
    // The next start reads them back.
    DialogMain next;
    // A new DialogMain reads the list from the settings when it is constructed.
    EXPECT_EQ(next.recentFiles().first().toStdString(), dir.path("new.q2d"));
}

TEST_F(DialogMainStateTest, TheExitRecordsTheFileViewsAndTheNextStartReopensThem)
{
    const std::string a = dir.path("a.q2d");
    const std::string b = dir.path("b.q2d");
    QuarnEditorTest::writeGroupView(a);
    // Keys 2 to 5 stand for a longer list left by an earlier exit; the checks below expect this
    // exit to overwrite them with empty strings.
    for (int i = 2; i < 6; ++i)
        Property::instance().setString("OpenFile" + std::to_string(i), "/stale.q2d");
    {
        DialogMain main;
        main.createView(QString::fromStdString(a));
        main.currentView()->objects().first()->setSelected(true);
        // Command 24 opens the selected group as a third tab, which the exit must not record as a
        // file view.
        main.slotToolButtonRelease(24);
        main.createView(QString::fromStdString(b));
        ASSERT_EQ(main.tabWidget()->count(), 3);
        EXPECT_TRUE(main.close());
    }
    // Nothing was edited, so close asked no question.
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(stored("OpenFile0"), a);
    EXPECT_EQ(stored("OpenFile1"), b);
    // The default "?" would show a missing key; reading "" up to key 29 shows that the exit wrote
    // every key it handles, clearing the stale ones.
    for (int i = 2; i < 30; ++i)
        EXPECT_EQ(Property::instance().getString("OpenFile" + std::to_string(i), "?"), "") << i;

    DialogMain next;
    QTabWidget* tabs = next.tabWidget();
    ASSERT_EQ(tabs->count(), 2);
    // Reopened in the recorded order, and the last recorded view is current again.
    EXPECT_EQ(qobject_cast<DialogView*>(tabs->widget(0))->quarnWidget()->view()->getName(), a);
    EXPECT_EQ(next.currentView()->getName(), b);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// The exit wrote a key per view, past the 30 the start reads, and the keys
// an older run had left past them stayed in the file for good.
TEST_F(DialogMainStateTest, TheExitKeepsOnlyTheOpenFileKeysTheStartReads)
{
    const auto file = [&](int i) { return dir.path("v" + std::to_string(i) + ".q2d"); };
    const auto key = [](int i) { return "OpenFile" + std::to_string(i); };
    const std::string config = dataFile("QuarnConfig.xml").toStdString();
    {
        Property written;
        // Writes 41 view files, keys 0 to 40, plus a stray key 99, straight into the settings file
        // as an older run might have left it.
        for (int i = 0; i <= 40; ++i) {
            QuarnEditorTest::writeGroupView(file(i));
            written.setString(key(i), file(i));
        }
        written.setString(key(99), file(0));
        ASSERT_TRUE(written.writeXmlFile(config));
    }
    // Loads that file into the singleton that DialogMain reads at construction.
    Quarn::readSettings(Property::instance(), config);
    {
        DialogMain main;
        // Of the 41 keys, the start opens only 0 to 29.
        ASSERT_EQ(main.tabWidget()->count(), 30);
        for (int i = 30; i < 32; ++i)
            main.createView(QString::fromStdString(file(i)));
        // 32 tabs are open at the exit, yet only 30 keys may remain in the file below, so keys 30
        // to 40 and 99 must be gone.
        ASSERT_EQ(main.tabWidget()->count(), 32);
        EXPECT_TRUE(main.close());
    }
    Property stored;
    ASSERT_TRUE(stored.readXmlFile(config));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(stored.getString(key(i), ""), file(i)) << i;
    EXPECT_EQ(stored.keys("OpenFile").size(), 30u);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DialogMainStateTest, LayoutFilesComeBackUnlessResetOrMissing)
{
    auto alignBarHidden = [](const DialogMain& main) { return main.findChild<QToolBar*>("ToolbarAlign")->isHidden(); };
    {
        DialogMain first;
        // The built-in layout shows the align bar.
        EXPECT_FALSE(alignBarHidden(first));
        first.findChild<QToolBar*>("ToolbarAlign")->hide();
        ASSERT_TRUE(first.close());
    }
    // The close wrote the state and geometry files.
    EXPECT_TRUE(layoutFilesExist());
    {
        DialogMain second;
        // The second start restored the hidden bar from them.
        EXPECT_TRUE(alignBarHidden(second));
    }

    // Without the files the built-in layout returns; the exit writes both again.
    std::filesystem::remove(dataFile("QuarnState.bin").toStdString());
    std::filesystem::remove(dataFile("QuarnGeometry.bin").toStdString());
    {
        DialogMain third;
        EXPECT_FALSE(alignBarHidden(third));
        third.findChild<QToolBar*>("ToolbarAlign")->hide();
        ASSERT_TRUE(third.close());
    }
    EXPECT_TRUE(layoutFilesExist());

    // -r ignores the stored layout for one run and stores that run's.
    QuarnEditorTest::parseEditorArguments({"-r"});
    {
        DialogMain reset;
        // The -r run shows the bar although the stored layout hides it.
        EXPECT_FALSE(alignBarHidden(reset));
        ASSERT_TRUE(reset.close());
    }
    QuarnEditorTest::parseEditorArguments({});
    DialogMain after;
    // The -r run stored its own layout, so the bar stays shown without -r.
    EXPECT_FALSE(alignBarHidden(after));
}

TEST_F(DialogMainStateTest, LayoutFilesTheEditorDidNotWriteOrWhoseRestoreBrokeOffAreNotRestored)
{
    QByteArray otherState;
    {
        DialogMain other;
        // State bytes made by Qt alone, not by the editor's exit.
        otherState = other.saveState(0);
    }
    QByteArray hugeGeometry;
    {
        QWidget huge;
        // A geometry far past any screen, saved by a plain widget that is not the main window.
        huge.setGeometry(0, 0, 99999, 99999);
        hugeGeometry = huge.saveGeometry();
    }
    const struct
    {
        const char* name;
        const char* file;
        QByteArray bytes;
        // When set, a named pipe replaces the file instead of planted bytes.
        bool fifo = false;
    } cases[] = {
        // Qt 6.4 crashes on the first and loops for minutes on the second.
        {"state that crashes Qt", "QuarnState.bin",
         QByteArray::fromHex("000000ff00000000fd0000676c7966fafafafaff740000fafafa")},
        {"state that makes Qt spin", "QuarnState.bin", QByteArray::fromHex("000000ff00000000fc600000fc")},
        {"state of another window", "QuarnState.bin", otherState},
        {"geometry of another window", "QuarnGeometry.bin", hugeGeometry},
        // A read would wait for a writer.
        {"FIFO in place of the state", "QuarnState.bin", {}, true},
        // What a crash or kill inside Qt's restore leaves: the editor's own files.
        {"restore broke off", "QuarnLayout.restoring", {}},
    };
    // Files of the editor's own: the align bar hidden.
    {
        // The editor's own files come first, with the bar hidden, so a wrong restore in a case
        // below would show as a hidden bar.
        DialogMain own;
        alignBar(own)->hide();
        ASSERT_TRUE(own.close());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is removed first, since mkfifo fails on an existing file.
        if (c.fifo) {
            std::filesystem::remove(dataFile(c.file).toStdString());
            // A start that read this pipe would block, so the expected "ignored" notice also shows
            // that the start did not hang.
            ASSERT_EQ(mkfifo(dataFile(c.file).toLocal8Bit().constData(), 0600), 0);
        } else {
            plant(c.file, c.bytes);
        }
        testing::internal::CaptureStdout();
        {
            DialogMain main;
            const std::string output = testing::internal::GetCapturedStdout();
            EXPECT_TRUE(saysIgnored(output)) << output;
            // Nothing of the planted file was applied: the bar is shown and the size is the
            // default 1060 by 700.
            EXPECT_FALSE(alignBar(main)->isHidden());
            EXPECT_EQ(main.size(), QSize(1060, 700));
            // Hiding the bar again before the close makes the next start's restore visible.
            alignBar(main)->hide();
            ASSERT_TRUE(main.close());
        }
        // The exit wrote files of the editor's own: the next start takes them
        // (and its exit leaves them for the next case).
        testing::internal::CaptureStdout();
        DialogMain next;
        const std::string output = testing::internal::GetCapturedStdout();
        // The files written by the exit carry no notice and are restored.
        EXPECT_FALSE(saysIgnored(output)) << output;
        EXPECT_TRUE(alignBar(next)->isHidden());
        ASSERT_TRUE(next.close());
    }
}

TEST_F(DialogMainStateTest, ARestoredGeometryIsFittedIntoTheScreen)
{
    // The available area excludes panels the window system reserves, so the expected size of a
    // shrunk window is this area, not the full screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char* name;
        QRect saved;
        QSize size;
    } cases[] = {
        {"huge", {0, 0, 99999, 99999}, area.size()},
        {"from a larger screen", {0, 0, 3840, 2160}, area.size()},
        {"beyond the screen's corner", {area.right() + 500, area.bottom() + 400, 800, 600}, {800, 600}},
        {"fits", {20, 30, 800, 600}, {800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        {
            QWidget saved;
            saved.setGeometry(c.saved);
            bytes = saved.saveGeometry();
        }
        plant("QuarnGeometry.bin", bytes);
        // Storing the digest of the planted bytes marks them as the editor's own, so unlike the
        // foreign geometry in the previous test they are restored rather than ignored.
        Property::instance().setString(WindowLayout::kGeometryDigestKey, WindowLayout::digest(bytes));
        DialogMain main;
        // Also once the window is on the screen and the window system has answered.
        for (bool shown : {false, true}) {
            SCOPED_TRACE(shown ? "shown" : "restored");
            if (shown) {
                main.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
                // Gives the window system time to answer with the final frame.
                QTest::qWait(100);
            }
            const QRect frame = main.frameGeometry();
            // frameGeometry includes the decoration, so the whole window, not only its contents,
            // must lie inside the area.
            EXPECT_TRUE(area.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            EXPECT_EQ(frame.size(), c.size);
        }
    }
}

TEST_F(DialogMainStateTest, AFailedWriteKeepsThePreviousLayoutFiles)
{
    {
        DialogMain first;
        // The first exit writes the baseline files read below.
        ASSERT_TRUE(first.close());
    }
    const std::string state = TempDir::read(dataFile("QuarnState.bin").toStdString());
    const std::string geometry = TempDir::read(dataFile("QuarnGeometry.bin").toStdString());
    ASSERT_FALSE(state.empty());
    ASSERT_FALSE(geometry.empty());
    {
        DialogMain second;
        alignBar(second)->hide();
        // A layout that differs from the baseline, so any partial overwrite would show up.
        second.resize(900, 600);
        // Root ignores permissions but not the file-size limit.
        struct rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        // With the size limit at 16 bytes, a larger write raises SIGXFSZ, which would kill the
        // process. Ignoring the signal makes the write fail with an error instead.
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        second.saveSettings();
        // The limit and the handler are restored before the window is destroyed at the closing
        // brace, so later writes in this process are not cut short.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    // The failed save left both earlier files byte for byte.
    EXPECT_EQ(TempDir::read(dataFile("QuarnState.bin").toStdString()), state);
    EXPECT_EQ(TempDir::read(dataFile("QuarnGeometry.bin").toStdString()), geometry);

    // What was noted for the files still holds: the next start takes them.
    testing::internal::CaptureStdout();
    DialogMain third;
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(saysIgnored(output)) << output;
    // The restored layout is the first run's: bar shown and default size, not the hidden bar and
    // 900 by 600 of the failed save.
    EXPECT_FALSE(alignBar(third)->isHidden());
    EXPECT_EQ(third.size(), QSize(1060, 700));
}

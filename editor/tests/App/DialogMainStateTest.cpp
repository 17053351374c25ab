// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// What the editor keeps between runs: the recent files, the views open at
// the exit, and the layout files with the -r reset.
#include "App/DialogMain.h"

#include "App/DialogView.h"
#include "App/Property.h"
#include "App/Quarn.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include "support/EditorStart.h"
#include "support/MainWindowFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace Quarn2D;
using QuarnEditorTest::dataFile;
using QuarnEditorTest::ScriptedDialogs;
using QuarnEditorTest::TempDir;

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
        QuarnEditorTest::parseEditorArguments({});
        QuarnEditorTest::resetWindowState();
    }

    // The value the settings file on disk holds for key.
    static std::string stored(const std::string& key)
    {
        Property file;
        if (!file.readXmlFile(dataFile("QuarnConfig.xml").toStdString()))
            return "(no file)";
        return file.getString(key, "");
    }

    static bool layoutFilesExist()
    {
        return std::filesystem::exists(dataFile("QuarnState.bin").toStdString()) &&
               std::filesystem::exists(dataFile("QuarnGeometry.bin").toStdString());
    }

    TempDir dir;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(DialogMainStateTest, RecentFilesPutTheNewestFirstAndKeepSix)
{
    DialogMain main;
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
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(stored("RecentFile" + std::to_string(n)), step.list[n - 1].toStdString()) << n;
    }

    // Opening a file through a tab enters it too, loaded or not.
    main.createView(QString::fromStdString(dir.path("new.q2d")));
    EXPECT_EQ(stored("RecentFile1"), dir.path("new.q2d"));
    // The next start reads them back.
    DialogMain next;
    EXPECT_EQ(next.recentFiles().first().toStdString(), dir.path("new.q2d"));
}

TEST_F(DialogMainStateTest, TheExitRecordsTheFileViewsAndTheNextStartReopensThem)
{
    const std::string a = dir.path("a.q2d");
    const std::string b = dir.path("b.q2d");
    QuarnEditorTest::writeGroupView(a);
    for (int i = 2; i < 6; ++i)
        Property::instance().setString("OpenFile" + std::to_string(i), "/stale.q2d");
    {
        DialogMain main;
        main.createView(QString::fromStdString(a));
        main.currentView()->objects().first()->setSelected(true);
        main.slotToolButtonRelease(24);
        main.createView(QString::fromStdString(b));
        ASSERT_EQ(main.tabWidget()->count(), 3);
        EXPECT_TRUE(main.close());
    }
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(stored("OpenFile0"), a);
    EXPECT_EQ(stored("OpenFile1"), b);
    for (int i = 2; i < 30; ++i)
        EXPECT_EQ(Property::instance().getString("OpenFile" + std::to_string(i), "?"), "") << i;

    DialogMain next;
    QTabWidget* tabs = next.tabWidget();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(qobject_cast<DialogView*>(tabs->widget(0))->quarnWidget()->view()->getName(), a);
    EXPECT_EQ(next.currentView()->getName(), b);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(DialogMainStateTest, LayoutFilesComeBackUnlessResetOrMissing)
{
    auto alignBarHidden = [](const DialogMain& main) { return main.findChild<QToolBar*>("ToolbarAlign")->isHidden(); };
    {
        DialogMain first;
        EXPECT_FALSE(alignBarHidden(first));
        first.findChild<QToolBar*>("ToolbarAlign")->hide();
        ASSERT_TRUE(first.close());
    }
    EXPECT_TRUE(layoutFilesExist());
    {
        DialogMain second;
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
        EXPECT_FALSE(alignBarHidden(reset));
        ASSERT_TRUE(reset.close());
    }
    QuarnEditorTest::parseEditorArguments({});
    DialogMain after;
    EXPECT_FALSE(alignBarHidden(after));
}

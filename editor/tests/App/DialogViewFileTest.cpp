// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// Saving a tab's view under the right name, and the questions that guard
// unsaved edits and existing files when a view or the editor closes.
#include "App/DialogView.h"

#include "App/DialogMain.h"
#include "App/Quarn.h"
#include "Canvas/QuarnWidget.h"
#include "Model/Actions/Action.h"
#include "View/View.h"

#include "support/EditorStart.h"
#include "support/MainWindowFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace Quarn2D;
using QuarnEditorTest::ScriptedDialogs;
using QuarnEditorTest::TempDir;

// Runs before GoogleTest starts any test: installs the surface format, then calls
// QuarnEditorTest::useOwnHome with this suite's name. The bool is kept only so that the lambda
// runs during static initialisation.
static const bool kSetUp = [] {
    Quarn::installSurfaceFormat();
    return QuarnEditorTest::useOwnHome("Quarn2DViewFileTest");
}();

namespace {

// Runs a step of the test while the next question or warning box is open.
class InterruptedDialogs : public ScriptedDialogs
{
public:
    // The pending step runs first, so it sees the editor in the state it has while the question is
    // still unanswered. The scripted answer comes after it.
    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        interrupt();
        return ScriptedDialogs::question(parent, title, text, buttons, defaultButton);
    }
    QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        interrupt();
        return ScriptedDialogs::warning(parent, title, text, buttons, defaultButton);
    }

    // A one-shot step. It is empty unless a test sets it, and interrupt clears it before running
    // it.
    std::function<void()> duringQuestion;

private:
    // The step is moved out and cleared before it is called. If the step raises another box, for
    // example through slotCloseTab, the nested call finds nothing to run, so there is no endless
    // recursion and no second run.
    void interrupt()
    {
        if (duringQuestion) {
            std::function<void()> step = std::move(duringQuestion);
            duringQuestion = nullptr;
            step();
        }
    }
};

class DialogViewFileTest : public testing::Test
{
protected:
    // Resets the editor arguments, the window state and SaveFilePath, then builds DialogMain last.
    // The save-folder and dialog-folder checks below rely on SaveFilePath starting empty.
    void SetUp() override
    {
        QuarnEditorTest::parseEditorArguments({});
        QuarnEditorTest::resetWindowState();
        Property::instance().setString("SaveFilePath", "");
        main = std::make_unique<DialogMain>();
    }

    // Returns the current tab after createView. qobject_cast gives null if that tab is not a
    // DialogView.
    DialogView* open(const std::string& path)
    {
        main->createView(QString::fromStdString(path));
        return qobject_cast<DialogView*>(main->tabWidget()->currentWidget());
    }
    static View* viewOf(DialogView* page) { return page->quarnWidget()->view(); }
    int tabCount() const { return main->tabWidget()->count(); }
    // True only if a fresh View can load the file. This shows that a save wrote a readable view,
    // not just some file.
    bool loads(const std::string& path) const
    {
        View view;
        return view.loadView(path);
    }

    // Members are destroyed in reverse order, so main goes before dialogs and dir.
    TempDir dir;
    InterruptedDialogs dialogs;
    std::unique_ptr<DialogMain> main;
};

} // namespace

// Only the suffix after the last point of the file part is replaced by .q2d, and a name without
// one gets .q2d appended. For example, "/u/my.views/plant" has its point in the folder, so it
// becomes "/u/my.views/plant.q2d". "/u/v.q2d.bak" loses ".bak" and becomes "/u/v.q2d.q2d".
TEST(DialogViewSaveNameTest, ReplacesTheSuffixOfTheFilePartOnly)
{
    const struct
    {
        const char* view;
        const char* saved;
    } cases[] = {{"plant.q", "plant.q2d"},
                 {"/u/plant.q2d", "/u/plant.q2d"},
                 {"dir/plant.main.q", "dir/plant.main.q2d"},
                 {"/u/my.views/plant", "/u/my.views/plant.q2d"},
                 {"plant", "plant.q2d"},
                 {"/u/v.q2d.bak", "/u/v.q2d.q2d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(DialogView::saveName(c.view), c.saved);
    }
}

// An old-format plant.q is saved as plant.q2d beside it, and the .q file's bytes stay as they
// were. Cancel and Escape (NoButton) both refuse to replace an existing plant.q2d, leaving the
// name and the edited flag alone. Only Yes writes the file and moves the name, recent files and
// SaveFilePath to it.
TEST_F(DialogViewFileTest, SaveWritesBesideTheOldFormatAndAsksBeforeReplacing)
{
    const std::string old = dir.path("plant.q");
    QuarnEditorTest::writeOldView(old);
    const std::string oldBytes = TempDir::read(old);
    DialogView* page = open(old);
    // Opening the old format raises no box at all.
    ASSERT_TRUE(dialogs.asked().empty());
    viewOf(page)->setEdited(true);

    // A plant.q2d that is already there is not replaced without a Yes.
    const std::string saved = dir.write("plant.q2d", "another view");
    for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::NoButton}) {
        dialogs.answerButton(answer);
        EXPECT_FALSE(page->saveView(0));
        EXPECT_EQ(TempDir::read(saved), "another view");
        EXPECT_EQ(viewOf(page)->getName(), old);
        EXPECT_TRUE(viewOf(page)->edited());
    }
    // One question for each of the two refusals in the loop.
    ASSERT_EQ(dialogs.count(ScriptedDialogs::Question), 2);
    EXPECT_EQ(dialogs.asked().back().text, QString::fromStdString(saved) + " already exists !\nOverwrite ?");
    EXPECT_EQ(dialogs.asked().back().buttons, QMessageBox::Yes | QMessageBox::Cancel);

    dialogs.answerButton(QMessageBox::Yes);
    EXPECT_TRUE(page->saveView(0));
    EXPECT_TRUE(loads(saved));
    EXPECT_EQ(TempDir::read(old), oldBytes);
    EXPECT_EQ(viewOf(page)->getName(), saved);
    EXPECT_FALSE(viewOf(page)->edited());
    EXPECT_EQ(main->recentFiles().first().toStdString(), saved);
    // SaveFilePath holds the saved file's folder with no trailing slash. For example,
    // "/t/plant.q2d" gives "/t".
    EXPECT_EQ(Property::instance().getString("SaveFilePath", ""), dir.path("plant.q2d").substr(0, saved.rfind('/')));

    // Saving under its own name again asks nothing.
    dialogs.clear();
    // The file exists now, but it is the view's own file, so no overwrite question comes.
    EXPECT_TRUE(page->saveView(0));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DialogViewFileTest, SaveAsAsksForANameAndAddsTheSuffix)
{
    const struct
    {
        const char* name;
        std::string answer;
        std::string written;
    } cases[] = {{"no suffix", dir.path("plant"), dir.path("plant.q2d")},
                 {"point in a folder name", dir.path("my.views") + "/plant", dir.path("my.views") + "/plant.q2d"},
                 {"other suffix", dir.path("plant.xml"), dir.path("plant.xml.q2d")}};
    // The folder must exist before it can be written into. Its point must not be taken for a
    // suffix.
    std::filesystem::create_directory(dir.path("my.views"));
    ASSERT_FALSE(std::filesystem::exists("default.q"));
    // "&New View" has no file name yet: Save asks for one.
    main->slotToolButtonRelease(0);
    auto* page = qobject_cast<DialogView*>(main->tabWidget()->currentWidget());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.answerFile(QString::fromStdString(c.answer));
        // While the view is still named default.q, command 2 is used, and it must ask for a name.
        // Later passes use command 28. Each pass must open exactly one save dialog and no
        // question.
        main->slotToolButtonRelease(page->quarnWidget()->view()->getName() == "default.q" ? 2 : 28);
        ASSERT_EQ(dialogs.count(ScriptedDialogs::SaveFile), 1);
        EXPECT_EQ(dialogs.asked()[0].title, "Save Quarn2D View");
        EXPECT_EQ(dialogs.asked()[0].text, "Quarn2D View XML (*.q2d);;All Files (*.*)");
        EXPECT_EQ(dialogs.count(ScriptedDialogs::Question), 0);
        EXPECT_TRUE(loads(c.written));
        EXPECT_EQ(viewOf(page)->getName(), c.written);
        // The title carries the full written path, followed by two spaces.
        EXPECT_EQ(main->windowTitle(), QString::fromStdString("Quarn2D (" + c.written + ")  "));
    }
    // The dialog starts where the last save went; a cancel writes nothing.
    dialogs.clear();
    main->slotToolButtonRelease(28);
    // dir.path("") ends in a slash, so its size minus one cuts any path in dir down to the folder.
    // For example, "/t/" + "plant.xml" cut to 2 characters gives "/t".
    EXPECT_EQ(dialogs.asked()[0].dir.toStdString(), dir.path("plant.xml").substr(0, dir.path("").size() - 1));
    // Save As onto an existing file asks first.
    dialogs.answerFile(QString::fromStdString(dir.path("plant")));
    dialogs.answerButton(QMessageBox::Cancel);
    dialogs.clear();
    main->slotToolButtonRelease(28);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Question), 1);
    EXPECT_EQ(viewOf(page)->getName(), dir.path("plant.xml.q2d"));
}

// Command 24 on a selected group opens it in a new tab. Editing that tab marks the file's view
// edited. Command 2 on the group tab saves the file view without asking anything. The group tab
// keeps its own name "Parts", and the reloaded group holds two objects, the appended Rectangle
// among them.
TEST_F(DialogViewFileTest, AGroupTabSavesItsFileView)
{
    const std::string file = dir.path("a.q2d");
    QuarnEditorTest::writeGroupView(file);
    DialogView* filePage = open(file);
    viewOf(filePage)->objects().first()->setSelected(true);
    main->slotToolButtonRelease(24);
    auto* groupPage = qobject_cast<DialogView*>(main->tabWidget()->currentWidget());
    ASSERT_NE(groupPage, filePage);
    viewOf(groupPage)->objects().append(SmartPtr<Object>(new Rectangle));
    viewOf(groupPage)->setEdited(true);
    ASSERT_TRUE(viewOf(filePage)->edited());

    main->slotToolButtonRelease(2);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_FALSE(viewOf(filePage)->edited());
    View loaded;
    ASSERT_TRUE(loaded.loadView(file));
    EXPECT_EQ(loaded.objects().first()->objects().size(), 2u);
    EXPECT_EQ(viewOf(groupPage)->getName(), "Parts");
}

// The target lies under a regular file, so the write must fail. The failure brings one warning.
// The edited flag, the name, SaveFilePath, the recent files list and the tab's star are all
// unchanged.
TEST_F(DialogViewFileTest, AFailedSaveWarnsAndKeepsEverything)
{
    dir.write("plain", "a file, not a folder");
    const std::string target = dir.path("plain") + "/v.q2d";
    DialogView* page = open(target);
    viewOf(page)->setEdited(true);
    Property::instance().setString("SaveFilePath", "/before");
    const QStringList recent = main->recentFiles();

    EXPECT_FALSE(page->saveView(0));
    ASSERT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
    EXPECT_EQ(dialogs.asked().back().title, "Quarn2D Warning");
    EXPECT_TRUE(dialogs.asked().back().text.contains(QString::fromStdString(target)));
    EXPECT_TRUE(viewOf(page)->edited());
    EXPECT_EQ(viewOf(page)->getName(), target);
    EXPECT_EQ(Property::instance().getString("SaveFilePath", ""), "/before");
    EXPECT_EQ(main->recentFiles(), recent);
    main->updateTabTitle();
    // The tab text is the file part without its suffix, with a star while the view is edited.
    EXPECT_EQ(main->tabWidget()->tabText(0), "v*");

    // Yes in the close question with a failing save keeps the tab.
    dialogs.answerButton(QMessageBox::Yes);
    main->slotCloseTab(0);
    EXPECT_EQ(tabCount(), 1);
    // The question and the failed save's warning.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 3);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Question), 0);
}

// A file that cannot be read still opens a tab, after one warning. That view then asks for a name
// even on a plain Save, so the unreadable file is never silently replaced.
TEST_F(DialogViewFileTest, AnUnreadableFileIsWarnedAboutAndNeverOverwrittenByAPlainSave)
{
    const std::string bad = dir.write("bad.q2d", "not a zip archive");
    DialogView* page = open(bad);
    ASSERT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
    EXPECT_TRUE(dialogs.asked()[0].text.contains(QString::fromStdString(bad)));
    EXPECT_EQ(tabCount(), 1);
    EXPECT_TRUE(page->asksForName());

    // Save asks for a name; cancelled, nothing is written.
    dialogs.clear();
    viewOf(page)->setEdited(true);
    EXPECT_FALSE(page->saveView(0));
    EXPECT_EQ(dialogs.count(ScriptedDialogs::SaveFile), 1);
    // Choosing the unreadable file itself asks before replacing it.
    dialogs.answerFile(QString::fromStdString(bad));
    EXPECT_FALSE(page->saveView(0));
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Question), 1);
    EXPECT_EQ(TempDir::read(bad), "not a zip archive");

    // Once saved elsewhere, Save writes there directly.
    dialogs.answerFile(QString::fromStdString(dir.path("good")));
    EXPECT_TRUE(page->saveView(0));
    EXPECT_FALSE(page->asksForName());
    dialogs.clear();
    EXPECT_TRUE(page->saveView(0));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(loads(dir.path("good.q2d")));
    EXPECT_EQ(TempDir::read(bad), "not a zip archive");
}

// The file keeps the design value (width 3) that was set before startView. The running object
// keeps the width 12 that the frame left. Saving stops neither the run nor the run-time state, and
// it clears the edited flag.
TEST_F(DialogViewFileTest, ARunningViewSavesItsDesignAndKeepsRunning)
{
    const std::string file = dir.path("run.q2d");
    DialogView* page = open(file);
    View* view = viewOf(page);
    auto* rectangle = new Rectangle;
    auto* width = new Action;
    width->setType(ActionLineWidth);
    rectangle->actions().append(SmartPtr<Action>(width));
    view->objects().append(SmartPtr<Object>(rectangle));
    PropertyLine line = rectangle->propertyLine();
    line.setLineWidth(3);
    rectangle->setPropertyLine(line);
    view->startView();
    // What a frame's width action leaves in the object.
    line.setLineWidth(12);
    rectangle->setPropertyLine(line);
    view->setEdited(true);

    main->slotToolButtonRelease(2);
    EXPECT_TRUE(view->runMode());
    EXPECT_EQ(rectangle->propertyLine().lineWidth(), 12.0);
    EXPECT_FALSE(view->edited());
    View loaded;
    ASSERT_TRUE(loaded.loadView(file));
    EXPECT_EQ(loaded.objects().first()->propertyLine().lineWidth(), 3.0);
    // Stopped so that no running view outlives the test.
    view->stopView();
}

// Each case opens its own file, named from the first two letters of the case: "No.q2d", "Ca.q2d",
// "Es.q2d" and "Ye.q2d". The close question is a warning box with Yes, No and Cancel. No closes
// without writing. Cancel and Escape keep the tab and its edits. Only Yes writes the file and
// clears the edited flag.
TEST_F(DialogViewFileTest, TheSaveQuestionKeepsOrDropsTheEdits)
{
    const struct
    {
        const char* name;
        QMessageBox::StandardButton answer;
        bool closes;
        bool written;
    } cases[] = {{"No drops", QMessageBox::No, true, false},
                 {"Cancel keeps", QMessageBox::Cancel, false, false},
                 {"Escape keeps", QMessageBox::NoButton, false, false},
                 {"Yes saves", QMessageBox::Yes, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path(std::string(c.name).substr(0, 2) + ".q2d");
        DialogView* page = open(file);
        viewOf(page)->setEdited(true);
        dialogs.clear();
        dialogs.answerButton(c.answer);
        main->slotCloseTab(main->tabWidget()->indexOf(page));
        ASSERT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
        EXPECT_EQ(dialogs.asked()[0].title, "Quarn2D Warning");
        EXPECT_EQ(dialogs.asked()[0].text,
                  QString::fromStdString("Warning ! View " + file + " not saved. Save now ?"));
        EXPECT_EQ(dialogs.asked()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(main->tabWidget()->indexOf(page) < 0, c.closes);
        EXPECT_EQ(viewOf(page)->edited(), !c.written);
        EXPECT_EQ(std::filesystem::exists(file), c.written);
    }
}

// While the question from command 3 is open, the step hides the page and asks to close tab 0.
// These nested requests raise no second box and remove nothing. After Cancel, the page is still
// shown and still edited.
TEST_F(DialogViewFileTest, ASecondCloseDuringTheQuestionChangesNothing)
{
    DialogView* page = open(dir.path("a.q2d"));
    viewOf(page)->setEdited(true);
    dialogs.duringQuestion = [&] {
        page->close();
        main->slotCloseTab(0);
    };
    dialogs.answerButton(QMessageBox::Cancel);
    main->slotToolButtonRelease(3);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
    EXPECT_EQ(tabCount(), 1);
    EXPECT_TRUE(viewOf(page)->edited());
    EXPECT_FALSE(page->isHidden());

    // "Close" hides the window once the question lets it go; the tab stays.
    dialogs.answerButton(QMessageBox::No);
    main->slotToolButtonRelease(3);
    EXPECT_TRUE(page->isHidden());
    EXPECT_EQ(tabCount(), 1);
}

// The settings file is removed first, so its presence afterwards shows whether the editor wrote it
// on exit. During the question, closing() is true and a second close reports refusal. After
// Cancel, closing() is false again, the window is still shown and nothing is written. Command 33
// with No then hides the window and writes the settings.
TEST_F(DialogViewFileTest, QuitAndTerminationAskAndCancelKeepsTheEditorRunning)
{
    DialogView* page = open(dir.path("a.q2d"));
    viewOf(page)->setEdited(true);
    std::filesystem::remove(QuarnEditorTest::dataFile("QuarnConfig.xml").toStdString());

    // The termination signal's close, with a second one while the question is open.
    bool secondClose = true;
    dialogs.duringQuestion = [&] {
        EXPECT_TRUE(main->closing());
        secondClose = closeMainWindow(main.get());
        main->close();
    };
    dialogs.answerButton(QMessageBox::Cancel);
    EXPECT_FALSE(closeMainWindow(main.get()));
    EXPECT_FALSE(secondClose);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->closing());
    EXPECT_EQ(tabCount(), 1);
    // A refused exit writes no settings file.
    EXPECT_FALSE(std::filesystem::exists(QuarnEditorTest::dataFile("QuarnConfig.xml").toStdString()));

    // "&Quit" runs the same close; No lets the editor go.
    dialogs.answerButton(QMessageBox::No);
    main->slotToolButtonRelease(33);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 2);
    EXPECT_TRUE(std::filesystem::exists(QuarnEditorTest::dataFile("QuarnConfig.xml").toStdString()));
}

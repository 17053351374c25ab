// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The preferences dialog: backup settings written at once and never by the
// filling, and the font list with what may be added and deleted.
#include "App/DialogPreferences.h"

#include "Kit/Property.h"
#include "Foundation/StandardLocations.h"
#include "Kit/QwtSwitch.h"
#include "Kit/QwtToolButton.h"
#include "Resources/FontContainer.h"

#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Quarn2D;
using QuarnEditorTest::ScriptedDialogs;
namespace fs = std::filesystem;

namespace {

// These item data roles must match the ones the dialog uses: one marks whether a font row may be
// deleted, the other holds the font's full path. Qt::UserRole itself holds the page index on the
// page list.
const int kDeletableRole = Qt::UserRole + 2;
const int kPathRole = Qt::UserRole + 3;

// One folder for the whole program: HOME below it, and the working folder
// beside a product font folder of its own ("../fonts/" seen from there).
const fs::path& root()
{
    // The folder is made once and reused by every test.
    static const fs::path dir = QuarnTest::programFolder().path();
    return dir;
}

// The shipped fonts, seen from the test's working folder.
const fs::path& shipped()
{
    // fs::absolute resolves against the working folder at the first call, and the result is kept
    // from then on.
    static const fs::path dir = fs::absolute("../fonts");
    return dir;
}

const bool kEnvironment = [] {
    // shipped() is resolved before any test runs. SetUpTestSuite later moves into product/bin,
    // where "../fonts" would mean product/fonts instead.
    shipped();
    return QuarnEditorTest::useProgramHome("home", [] {
        // These folders stand beside one another below root(). The product font folder lies next
        // to the bin folder the tests run in.
        for (const char* dir : {"product/bin", "product/fonts", "source", "outside/dir"})
            fs::create_directories(root() / dir);
    });
}();

std::string readFile(const fs::path& path)
{
    // The file is read whole, in binary. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DialogPreferencesTest : public testing::Test
{
protected:
    // The two fonts copied into product/fonts are the product fonts, the ones that may not be
    // deleted. The working folder changes before the locations are added, so the product path
    // resolves to that folder.
    static void SetUpTestSuite()
    {
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(shipped() / name, root() / "product/fonts" / name,
                          fs::copy_options::overwrite_existing);
        fs::current_path(root() / "product/bin");
        FontContainer& store = FontContainer::instance();
        store.addPath(StandardLocations::quarnFontPath());
        store.addPath(StandardLocations::userFontPath());
        store.addPath(StandardLocations::tempFontPath());
    }

    void SetUp() override
    {
        // The user, temp, outside and source folders are emptied and remade, so each test sees
        // only the fonts it places.
        for (const fs::path& dir : {userFonts(), tempFonts(), root() / "outside/dir", root() / "source"}) {
            fs::remove_all(dir);
            fs::create_directories(dir);
        }
        // The settings file is removed so a test can tell whether the dialog wrote it.
        fs::remove(settingsFile());
        Property::instance().readXmlFile(settingsFile().string());
        // Fonts registered by an earlier test are dropped. Each test scans again after placing its
        // own files.
        FontContainer::instance().clear();
    }

    static fs::path userFonts() { return StandardLocations::userFontPath(); }
    static fs::path tempFonts() { return StandardLocations::tempFontPath(); }
    static fs::path settingsFile() { return StandardLocations::dataPath() + "/QuarnConfig.xml"; }

    // Copies one shipped font to the given path, replacing any file already there.
    static void place(const char* font, const fs::path& to)
    {
        fs::copy_file(shipped() / font, to, fs::copy_options::overwrite_existing);
    }
    static void scan() { FontContainer::instance().scanFonts(); }

    // Finds a font row by its file name in column 2. Returns null when no row shows that file.
    QTreeWidgetItem* row(const QString& fileName) const
    {
        for (int i = 0; i < dialog.fontList()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = dialog.fontList()->topLevelItem(i);
            if (item->text(2) == fileName)
                return item;
        }
        return nullptr;
    }
    // A row is returned only when exactly one is selected.
    QTreeWidgetItem* selectedRow() const
    {
        const QList<QTreeWidgetItem*> selected = dialog.fontList()->selectedItems();
        return selected.size() == 1 ? selected.first() : nullptr;
    }

    // The dialog is built before SetUp runs and before any scan. The tests scan before calling
    // show(), and that order is what lets the rows list those fonts.
    DialogPreferences dialog{nullptr};
};

} // namespace

TEST_F(DialogPreferencesTest, ShowingWritesNoSettingAndSendsNothing)
{
    Property::instance().setSwitch("AutomaticBackupOn", false);
    Property::instance().setInt("AutomaticBackupTime", 5);
    // The spy starts before show(), so any signal sent while the controls are filled would be
    // counted.
    QSignalSpy changed(&dialog, &DialogPreferences::signalChanged);
    dialog.show();

    EXPECT_FALSE(dialog.backupSwitch()->isChecked());
    EXPECT_EQ(dialog.backupTimeBox()->value(), 5);
    EXPECT_EQ(dialog.backupTimeBox()->suffix(), " min");
    EXPECT_TRUE(dialog.backupPathField()->isReadOnly());
    // The backup folder is shown read-only and comes from the standard locations, not from a
    // setting.
    EXPECT_EQ(dialog.backupPathField()->text().toStdString(), StandardLocations::backupPath());

    // A stored 0 shows as the box's least value without storing it.
    Property::instance().setInt("AutomaticBackupTime", 0);
    // The box's least value is 1, so the stored 0 shows as 1.
    dialog.updateDialog();
    EXPECT_EQ(dialog.backupTimeBox()->value(), 1);
    // The fallback passed is 1, so reading 0 proves the stored value was left untouched.
    EXPECT_EQ(Property::instance().getInt("AutomaticBackupTime", 1), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(DialogPreferencesTest, BackupControlsWriteTheSettingsFileAtOnce)
{
    Property::instance().setSwitch("AutomaticBackupOn", true);
    Property::instance().setInt("AutomaticBackupTime", 1);
    dialog.show();
    // The spy starts after show(), so it counts only changes made through the controls.
    QSignalSpy changed(&dialog, &DialogPreferences::signalChanged);

    dialog.backupTimeBox()->setValue(5);
    Property written;
    // A separate Property reads the file from disk, which shows the new value was written at once.
    ASSERT_TRUE(written.readXmlFile(settingsFile().string()));
    EXPECT_EQ(written.getInt("AutomaticBackupTime", 1), 5);
    EXPECT_EQ(changed.count(), 1);

    QTest::mouseClick(dialog.backupSwitch(), Qt::LeftButton);
    ASSERT_TRUE(written.readXmlFile(settingsFile().string()));
    // The fallback is true, so false can only come from the file the click wrote.
    EXPECT_FALSE(written.getSwitch("AutomaticBackupOn", true));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DialogPreferencesTest, FontRowsShowFamilyStyleAndWhetherTheyMayBeDeleted)
{
    // One font goes into the user folder and one into the temp folder. With the two product fonts,
    // that makes four rows.
    place("DejaVuSansMono.ttf", userFonts() / "DejaVuSansMono.ttf");
    place("DejaVuSans-Oblique.ttf", tempFonts() / "DejaVuSans-Oblique.ttf");
    scan();
    dialog.show();

    struct Case
    {
        const char* file;
        const char* family;
        const char* style;
        bool bold;
        bool italic;
        bool deletable;
    };
    // Product fonts are not deletable and show green. User and temp fonts are deletable and keep
    // the default foreground. Bold and italic fonts are shown in their own style. The mono font's
    // family gets " [Monospaced]" appended.
    const Case cases[] = {
        {"DejaVuSans.ttf", "DejaVu Sans", "Normal", false, false, false},
        {"DejaVuSans-Bold.ttf", "DejaVu Sans", "Bold", true, false, false},
        {"DejaVuSansMono.ttf", "DejaVu Sans Mono [Monospaced]", "Normal", false, false, true},
        {"DejaVuSans-Oblique.ttf", "DejaVu Sans", "Italic", false, true, true},
    };
    EXPECT_EQ(dialog.fontList()->topLevelItemCount(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTreeWidgetItem* item = row(c.file);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(0), c.family);
        EXPECT_EQ(item->text(1), c.style);
        EXPECT_EQ(item->data(0, kDeletableRole).toInt(), c.deletable ? 1 : 0);
        for (int column = 0; column < 3; ++column) {
            // A non-bold row keeps the dialog's own font weight.
            EXPECT_EQ(item->font(column).weight(), c.bold ? QFont::Bold : dialog.font().weight());
            EXPECT_EQ(item->font(column).italic(), c.italic);
            if (c.deletable)
                EXPECT_EQ(item->foreground(column).style(), Qt::NoBrush);
            else
                EXPECT_EQ(item->foreground(column).color(), QColor(0, 150, 0));
        }
        // Clearing first leaves exactly one selected row, which the delete button then follows.
        dialog.fontList()->clearSelection();
        item->setSelected(true);
        EXPECT_EQ(dialog.deleteFontButton()->isEnabled(), c.deletable);
        EXPECT_FALSE(dialog.previewLabel()->pixmap().isNull());
    }
}

TEST_F(DialogPreferencesTest, AddFontCopiesIntoTheUserFolderAndSelectsItsRow)
{
    // The scan runs before the source file is placed, and the source folder is never added to the
    // store.
    scan();
    Property::instance().setString("FontLoadFilePath", "/fonts/before");
    place("DejaVuSansMono.ttf", root() / "source/DejaVuSansMono.ttf");
    dialog.show();
    ScriptedDialogs script;
    script.answerFile(QString::fromStdString((root() / "source/DejaVuSansMono.ttf").string()));
    QSignalSpy changed(&dialog, &DialogPreferences::signalChanged);

    QTest::mouseClick(dialog.addFontButton(), Qt::LeftButton);

    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].kind, ScriptedDialogs::OpenFile);
    EXPECT_EQ(script.asked()[0].title, "Open Truetype Font");
    // The file dialog opens in the folder stored under FontLoadFilePath.
    EXPECT_EQ(script.asked()[0].dir, "/fonts/before");
    EXPECT_EQ(script.asked()[0].text, "Truetype Font (*.ttf *.TTF);;All Files (*.*)");
    // The chosen font is copied into the user folder.
    EXPECT_TRUE(fs::exists(userFonts() / "DejaVuSansMono.ttf"));
    QTreeWidgetItem* selected = selectedRow();
    ASSERT_NE(selected, nullptr);
    // The selected row is the copy in the user folder, not the source file.
    EXPECT_EQ(selected->data(0, kPathRole).toString().toStdString(),
              (userFonts() / "DejaVuSansMono.ttf").string());
    // The stored folder becomes the source file's folder, held in memory only; the settings file
    // is still absent.
    EXPECT_EQ(Property::instance().getString("FontLoadFilePath", ""), (root() / "source").string());
    EXPECT_FALSE(fs::exists(settingsFile()));
    EXPECT_EQ(changed.count(), 1);

    // Cancelled: nothing is copied, stored or announced.
    QTest::mouseClick(dialog.addFontButton(), Qt::LeftButton);
    // The second click gets no scripted file, and the count stays at one.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DialogPreferencesTest, AddFontOfAnExistingFileNameKeepsTheFileAndSelectsItsRow)
{
    place("DejaVuSansMono.ttf", userFonts() / "DejaVuSansMono.ttf");
    // The source carries the user font's file name but holds different font data.
    place("DejaVuSansMono-Bold.ttf", root() / "source/DejaVuSansMono.ttf");
    scan();
    dialog.show();
    ScriptedDialogs script;
    const std::string source = (root() / "source/DejaVuSansMono.ttf").string();
    const std::string destination = (userFonts() / "DejaVuSansMono.ttf").string();
    script.answerFile(QString::fromStdString(source));

    testing::internal::CaptureStdout();
    dialog.slotFontAdd();
    // Output is flushed so everything printed reaches the capture before it ends.
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();

    // The copy fails because the destination exists, and the message names both paths.
    EXPECT_NE(out.find("error copying <" + source + "> <" + destination + ">\n"), std::string::npos) << out;
    // The file already in the user folder is left as it was.
    EXPECT_EQ(readFile(destination), readFile(shipped() / "DejaVuSansMono.ttf"));
    QTreeWidgetItem* selected = selectedRow();
    ASSERT_NE(selected, nullptr);
    // The row selected is the one for the file already there.
    EXPECT_EQ(selected->data(0, kPathRole).toString().toStdString(), destination);
}

TEST_F(DialogPreferencesTest, DeleteFontRemovesTheFileAndItsRow)
{
    place("DejaVuSansMono.ttf", userFonts() / "DejaVuSansMono.ttf");
    scan();
    dialog.show();
    QSignalSpy changed(&dialog, &DialogPreferences::signalChanged);
    // Only user-folder fonts may be deleted, so the button is enabled for this row.
    row("DejaVuSansMono.ttf")->setSelected(true);
    ASSERT_TRUE(dialog.deleteFontButton()->isEnabled());

    QTest::mouseClick(dialog.deleteFontButton(), Qt::LeftButton);
    EXPECT_FALSE(fs::exists(userFonts() / "DejaVuSansMono.ttf"));
    // The store keeps the file registered; the list shows only what is there.
    EXPECT_EQ(row("DejaVuSansMono.ttf"), nullptr);
    // Only the two product fonts remain.
    EXPECT_EQ(dialog.fontList()->topLevelItemCount(), 2);
    // With the row gone nothing is selected, so the button is disabled again.
    EXPECT_FALSE(dialog.deleteFontButton()->isEnabled());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DialogPreferencesTest, FontsReachedThroughALinkInTheUserFolderStay)
{
    place("DejaVuSansMono-Oblique.ttf", root() / "outside/dir/DejaVuSansMono-Oblique.ttf");
    place("DejaVuSansMono-BoldOblique.ttf", root() / "outside/DejaVuSansMono-BoldOblique.ttf");
    // One link points at a folder and one at a single file. Both lie inside the user folder but
    // lead outside it.
    fs::create_directory_symlink(root() / "outside/dir", userFonts() / "linked");
    fs::create_symlink(root() / "outside/DejaVuSansMono-BoldOblique.ttf", userFonts() / "alias.ttf");
    scan();
    dialog.show();

    // A font in the linked folder is listed under its real file name; the file link is listed
    // under the link's name.
    for (const char* name : {"DejaVuSansMono-Oblique.ttf", "alias.ttf"}) {
        SCOPED_TRACE(name);
        QTreeWidgetItem* item = row(name);
        ASSERT_NE(item, nullptr);
        // Fonts reached through a link count as not deletable and show green, like product fonts.
        EXPECT_EQ(item->data(0, kDeletableRole).toInt(), 0);
        EXPECT_EQ(item->foreground(0).color(), QColor(0, 150, 0));
        dialog.fontList()->clearSelection();
        item->setSelected(true);
        EXPECT_FALSE(dialog.deleteFontButton()->isEnabled());
        // The slot asks again, whatever the button showed.
        dialog.slotFontDelete();
        // The row survives the direct call to the slot.
        EXPECT_NE(row(name), nullptr);
    }
    EXPECT_TRUE(fs::exists(root() / "outside/dir/DejaVuSansMono-Oblique.ttf"));
    EXPECT_TRUE(fs::exists(root() / "outside/DejaVuSansMono-BoldOblique.ttf"));
    // Neither the targets nor the file link itself are removed.
    EXPECT_TRUE(fs::is_symlink(userFonts() / "alias.ttf"));
}

TEST_F(DialogPreferencesTest, PagesAndCloseButton)
{
    dialog.show();
    QTreeWidget* pages = dialog.pageList();
    ASSERT_EQ(pages->topLevelItemCount(), 2);
    const char* names[] = {"Fonts", "Backup"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        QTreeWidgetItem* item = pages->topLevelItem(i);
        EXPECT_EQ(item->text(0), names[i]);
        // Each page item stores its index in the page stack, and a click on the item shows that
        // page.
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), i);
        EXPECT_FALSE(item->icon(0).isNull());
        emit pages->itemClicked(item, 0);
        EXPECT_EQ(dialog.pageStack()->currentIndex(), i);
    }
    EXPECT_EQ(dialog.windowTitle(), "Quarn2D Preferences");
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    // The close button hides the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "App/DialogAbout.h"
#include "Foundation/Revision.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBox>

using Quarn2D::DialogAbout;

namespace {

// Finds the licence browser under a heading; nullptr when no item carries that text, which each
// caller asserts against.
QTextBrowser* browserOf(QToolBox* box, const QString& heading)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == heading)
            return qobject_cast<QTextBrowser*>(box->widget(i));
    }
    return nullptr;
}

} // namespace

TEST(DialogAboutTest, AboutTabNamesTheRevisionAndDate)
{
    DialogAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), "Quarn2D");
    // Exactly two tabs, so the checks below can name both by index.
    ASSERT_EQ(about.tabWidget()->count(), 2);
    EXPECT_EQ(about.tabWidget()->tabText(0), "About");
    EXPECT_EQ(about.tabWidget()->tabText(1), "3rd party");
    const QString text = about.textLabel()->text();
    // The label must carry the revision string, the release date and the licence id.
    EXPECT_TRUE(text.contains(QString::fromStdString(Quarn2D::Revision::getRevisionString()))) << text.toStdString();
    EXPECT_TRUE(text.contains("Release Date: " + QString::fromStdString(Quarn2D::Revision::revisionDate())))
        << text.toStdString();
    EXPECT_TRUE(text.contains("GPL-3.0-or-later"));
}

TEST(DialogAboutTest, EveryLicenceFileGivesOneItemUnderItsFirstLine)
{
    DialogAbout about(nullptr);
    QToolBox* box = about.licenseBox();
    // One toolbox item per file in the :/ThirdLicenses resource folder, so a file that yields no
    // item or two fails here.
    EXPECT_EQ(box->count(), QDir(":/ThirdLicenses").entryList(QDir::Files).size());

    for (const char* heading : {"Qt 6", "Poppler", "libzip", "TinyXML", "libpng", "FreeType", "GLEW", "GLM",
                                "GLU", "DejaVu Fonts"}) {
        SCOPED_TRACE(heading);
        QTextBrowser* browser = browserOf(box, heading);
        ASSERT_NE(browser, nullptr);
        // Escaped markup in the copyright texts shows as the characters.
        EXPECT_TRUE(browser->toPlainText().contains("Copyright") || browser->toPlainText().contains("copyright"));
        // Each browser opens with its cursor at the start of the text.
        EXPECT_EQ(browser->textCursor().position(), 0);
    }

    QTextBrowser* oneLine = browserOf(box, "Only A Heading");
    ASSERT_NE(oneLine, nullptr);
    // A file with only its heading line gives an empty body.
    EXPECT_TRUE(oneLine->toPlainText().isEmpty());

    QTextBrowser* markup = browserOf(box, "Markup");
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(markup->toPlainText().trimmed(), "x");
    QTextCursor cursor(markup->document());
    // charFormat reads the character just before the cursor, so one step right checks the weight
    // of the first character.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST(DialogAboutTest, CloseHidesAndShowingAgainKeepsTheTab)
{
    DialogAbout about(nullptr);
    about.show();
    about.tabWidget()->setCurrentIndex(1);
    about.licenseBox()->setCurrentIndex(2);
    // The first push button found under the dialog, which must be Close.
    QPushButton* close = about.findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    about.show();
    // Hiding keeps the chosen tab and licence item, so showing again returns to them.
    EXPECT_EQ(about.tabWidget()->currentIndex(), 1);
    EXPECT_EQ(about.licenseBox()->currentIndex(), 2);
}

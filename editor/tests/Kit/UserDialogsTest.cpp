// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Kit/UserDialogs.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using Quarn2D::UserDialogs;
using QuarnEditorTest::ScriptedDialogs;

TEST(UserDialogsTest, ScriptAnswersInOrderAndRecordsWhatWasAsked)
{
    ScriptedDialogs script;
    script.answerButton(QMessageBox::No);
    script.answerFile("/tmp/a.q2d");
    // This scripts an empty text that is accepted, so the caller must rely on ok rather than on
    // the empty string.
    script.answerText("", true);

    // While the script object exists, current() returns it, so every dialog call below is answered
    // from the script.
    UserDialogs& dialogs = UserDialogs::current();
    EXPECT_EQ(dialogs.question(nullptr, "Quarn2D", "Save?", QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes),
              QMessageBox::No);
    EXPECT_EQ(dialogs.saveFileName(nullptr, "Save Quarn2D View", "/start", "*.q2d"),
              "/tmp/a.q2d");
    bool ok = false;
    EXPECT_EQ(dialogs.text(nullptr, "Rename", "Name", "x", &ok), "");
    EXPECT_TRUE(ok); // an accepted empty answer is not a cancel

    // Nothing scripted any more: cancelled answers, still recorded.
    EXPECT_EQ(dialogs.question(nullptr, "Q", "again", QMessageBox::Yes, QMessageBox::Yes),
              QMessageBox::Cancel);
    // With no script left, this warning returns Ok, which is both its only button and its default.
    EXPECT_EQ(dialogs.warning(nullptr, "Quarn2D Warning", "w", QMessageBox::Ok, QMessageBox::Ok),
              QMessageBox::Ok);
    EXPECT_EQ(dialogs.openFileName(nullptr, "Open", "", ""), "");
    // An unscripted text dialog returns an empty string and sets ok to false.
    EXPECT_EQ(dialogs.text(nullptr, "Rename", "Name", "x", &ok), "");
    EXPECT_FALSE(ok);

    // All seven calls are recorded, the unscripted ones included. For the text dialog, the default
    // "x" is stored in the dir field.
    ASSERT_EQ(script.asked().size(), 7u);
    EXPECT_EQ(script.asked()[0].text, "Save?");
    EXPECT_EQ(script.asked()[1].title, "Save Quarn2D View");
    EXPECT_EQ(script.asked()[1].dir, "/start");
    EXPECT_EQ(script.asked()[2].dir, "x");
    EXPECT_EQ(script.count(ScriptedDialogs::Question), 2);
    EXPECT_EQ(script.count(ScriptedDialogs::Warning), 1);
}

TEST(UserDialogsTest, RemovingTheScriptRestoresTheRealDialogs)
{
    UserDialogs& real = UserDialogs::current();
    {
        ScriptedDialogs script;
        EXPECT_EQ(&UserDialogs::current(), &script);
    }
    // Destroying the script restores the object that current() returned before it existed.
    EXPECT_EQ(&UserDialogs::current(), &real);
}

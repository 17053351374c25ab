// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the controls of an editor page the way a user does: picks combo
// entries by their text and types into a focused field of a shown window.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace QuarnEditorTest {

// A pick by the user: the entry becomes current and activated() fires.
inline void pickEntry(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A shown, active window around one page, so that keyboard focus is real.
class PageWindow
{
public:
    PageWindow() { mWindow.setLayout(new QVBoxLayout); }

    template <typename Page>
    Page* add(Page* page)
    {
        mWindow.layout()->addWidget(page);
        return page;
    }
    bool show()
    {
        mWindow.show();
        mWindow.activateWindow();
        return QTest::qWaitForWindowActive(&mWindow);
    }
    QWidget* window() { return &mWindow; }

private:
    QWidget mWindow;
};

// Focuses the edit, selects its text and types over it, one key at a time.
inline void typeOver(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

} // namespace QuarnEditorTest

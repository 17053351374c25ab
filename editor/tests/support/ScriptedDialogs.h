// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the editor's boxes and file dialogs from a script while installed,
// and records what was asked. An unscripted question answers Cancel, an
// unscripted file or text question is cancelled; an unscripted warning or
// information box answers Ok.
#pragma once

#include "Kit/UserDialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace QuarnEditorTest {

// Construction passes this object to install() and destruction passes nullptr. Each call appends a
// record of what was asked, then takes its answer from the front of its own queue.
class ScriptedDialogs : public Quarn2D::UserDialogs
{
public:
    enum Kind { Question, Warning, Information, OpenFile, SaveFile, Directory, Text };

    // A record is kept even when no answer is queued, so asked() lists every call in the order
    // made.
    struct Asked
    {
        Kind kind;
        QString title; // a box's title or a file dialog's caption
        QString text;  // a box's text, a text question's label, a file dialog's filter
        QString dir;   // start directory, or a text question's preset
        QMessageBox::StandardButtons buttons;
    };

    ScriptedDialogs() { install(this); }
    ~ScriptedDialogs() override { install(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // One queue serves question, warning and information boxes alike. For example, after
    // answerButton(Yes), a warning takes Yes and a later question falls back to Cancel.
    void answerButton(QMessageBox::StandardButton button) { mButtons.push_back(button); }
    // One queue serves the open, save and directory dialogs in call order.
    void answerFile(const QString& path) { mFiles.push_back(path); }
    // A text question's answer; accepted false gives a cancel.
    void answerText(const QString& text, bool accepted = true)
    {
        mTexts.push_back({text, accepted});
    }

    const std::vector<Asked>& asked() const { return mAsked; }
    // Counts the records of one kind since the last clear().
    int count(Kind kind) const
    {
        int n = 0;
        for (const Asked& a : mAsked)
            n += a.kind == kind;
        return n;
    }
    // Only the records are dropped; answers still queued stay for later calls.
    void clear() { mAsked.clear(); }

    QMessageBox::StandardButton question(QWidget*, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton) override
    {
        return box(Question, title, text, buttons);
    }
    QMessageBox::StandardButton warning(QWidget*, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton) override
    {
        return box(Warning, title, text, buttons);
    }
    QMessageBox::StandardButton information(QWidget*, const QString& title,
                                            const QString& text) override
    {
        // Ok is recorded as the box's buttons, since an information box offers no choice.
        return box(Information, title, text, QMessageBox::Ok);
    }
    QString openFileName(QWidget*, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return file(OpenFile, caption, dir, filter);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                         bool) override
    {
        return file(SaveFile, caption, dir, filter);
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString& dir) override
    {
        return file(Directory, caption, dir, QString());
    }
    QString text(QWidget*, const QString& title, const QString& label, const QString& preset,
                 bool* ok) override
    {
        // The label goes in the text slot and the preset in the dir slot; no buttons are recorded.
        mAsked.push_back({Text, title, label, preset, {}});
        std::pair<QString, bool> answer{QString(), false};
        if (!mTexts.empty()) {
            answer = mTexts.front();
            mTexts.pop_front();
        }
        // A null ok is allowed, and then only the returned text tells the result.
        if (ok)
            *ok = answer.second;
        // An answer queued with accepted false still returns an empty string, whatever text it
        // holds.
        return answer.second ? answer.first : QString();
    }

private:
    QMessageBox::StandardButton box(Kind kind, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons)
    {
        mAsked.push_back({kind, title, text, QString(), buttons});
        // An empty queue gives Cancel for a question and Ok for a warning or information box.
        if (mButtons.empty())
            return kind == Question ? QMessageBox::Cancel : QMessageBox::Ok;
        const QMessageBox::StandardButton answer = mButtons.front();
        mButtons.pop_front();
        return answer;
    }

    QString file(Kind kind, const QString& caption, const QString& dir, const QString& filter)
    {
        // The filter is stored as text and the start directory as dir.
        mAsked.push_back({kind, caption, filter, dir, {}});
        // An empty string is what a cancelled file dialog returns.
        if (mFiles.empty())
            return QString();
        const QString answer = mFiles.front();
        mFiles.pop_front();
        return answer;
    }

    std::deque<QMessageBox::StandardButton> mButtons;
    std::deque<QString> mFiles;
    std::deque<std::pair<QString, bool>> mTexts;
    std::vector<Asked> mAsked;
};

} // namespace QuarnEditorTest

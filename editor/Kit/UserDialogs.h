// SPDX-License-Identifier: GPL-3.0-or-later
// Every question box, warning box, text question and file dialog of the
// editor goes through here, so tests can answer them without a modal loop.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace Quarn2D {

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& title,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton);
    virtual QMessageBox::StandardButton warning(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);
    virtual QMessageBox::StandardButton information(QWidget* parent, const QString& title,
                                                    const QString& text);
    // Empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter);
    // confirmOverwrite false: the caller asks its own overwrite question.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, bool confirmOverwrite = true);
    virtual QString existingDirectory(QWidget* parent, const QString& caption,
                                      const QString& dir);
    // ok (when given) tells a cancel from an empty answer.
    virtual QString text(QWidget* parent, const QString& title, const QString& label,
                         const QString& preset, bool* ok);

    // The one in use: the real dialogs unless a test installed its own.
    static UserDialogs& current();
    // Null puts the real dialogs back; the caller keeps ownership.
    static void install(UserDialogs* dialogs);
};

} // namespace Quarn2D

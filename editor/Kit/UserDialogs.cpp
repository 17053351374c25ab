// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace Quarn2D {

namespace {

UserDialogs*& installed()
{
    // A function-local static that starts null and stays null until install writes through the
    // returned reference.
    static UserDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

QMessageBox::StandardButton UserDialogs::question(QWidget* parent, const QString& title,
                                                  const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::warning(QWidget* parent, const QString& title,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::warning(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::information(QWidget* parent, const QString& title,
                                                     const QString& text)
{
    // No buttons are passed, so Qt's default single Ok button applies.
    return QMessageBox::information(parent, title, text);
}

QString UserDialogs::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString UserDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter, bool confirmOverwrite)
{
    // Qt asks its own overwrite question unless DontConfirmOverwrite is set, so false maps to that
    // flag.
    const QFileDialog::Options options =
        confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    // The selected-filter out-parameter is null, so which filter the user picked is not returned.
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

QString UserDialogs::existingDirectory(QWidget* parent, const QString& caption,
                                       const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString UserDialogs::text(QWidget* parent, const QString& title, const QString& label,
                          const QString& preset, bool* ok)
{
    // Normal echo mode shows the typed text in clear, and preset fills the field at the start.
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, preset, ok);
}

UserDialogs& UserDialogs::current()
{
    // Built on the first call and used whenever nothing is installed; its methods only forward to
    // the Qt static dialogs.
    static UserDialogs real;
    UserDialogs* dialogs = installed();
    // The installed pointer is read on every call, so a reference taken earlier keeps pointing at
    // whichever instance was current then.
    return dialogs ? *dialogs : real;
}

void UserDialogs::install(UserDialogs* dialogs)
{
    // Only the pointer is stored: the object must stay alive while installed, and a later install
    // replaces it without deleting it.
    installed() = dialogs;
}

} // namespace Quarn2D

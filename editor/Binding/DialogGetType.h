// SPDX-License-Identifier: GPL-3.0-or-later
// Modal choice of a type from one button per type, in rows of six filled
// column by column: the body of the new-action and new-transformation
// choices.
#pragma once

#include <QDialog>
#include <QIcon>

class QGridLayout;

namespace Quarn2D {

class DialogGetType : public QDialog
{
    Q_OBJECT

protected:
    DialogGetType(QWidget* parent, const QString& title);

    // The chosen type, or 0 when the dialog was cancelled; ok tells which.
    template <typename Dialog>
    static int ask(bool& ok)
    {
        Dialog dialog(nullptr);
        ok = dialog.exec() == QDialog::Accepted;
        return ok ? dialog.chosen() : 0;
    }

    // The id of the last pressed button, 0 before any.
    int chosen() const { return mChosen; }
    void addType(const QString& text, int id, const QIcon& icon);
    // image: a raw image record; null leaves the button without an icon.
    void addType(const QString& text, int id, const void* image);
    // Takes the id and ends the dialog.
    void choose(int id);

private:
    QGridLayout* mpLayout = nullptr;
    int mCount = 0;
    int mChosen = 0;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// Modal choice of the type of a new action: one button per type.
#pragma once

#include <QDialog>
#include <QIcon>

class QGridLayout;

namespace Quarn2D {

class DialogGetAction : public QDialog
{
    Q_OBJECT

public:
    // The chosen type, or 0 when the dialog was cancelled; ok tells which.
    static int getAction(bool& ok);

    explicit DialogGetAction(QWidget* parent);

    // The id of the last pressed button, 0 before any.
    int action() const { return mAction; }
    void addAction(const QString& text, int id, const QIcon& icon);
    // image: a raw image record; null leaves the button without an icon.
    void addAction(const QString& text, int id, const void* image);

public slots:
    void slotAction(int id);

private:
    QGridLayout* mpLayout = nullptr;
    int mCount = 0;
    int mAction = 0;
};

} // namespace Quarn2D

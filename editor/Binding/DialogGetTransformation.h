// SPDX-License-Identifier: GPL-3.0-or-later
// Modal choice of the type of a new transformation: one button per type.
#pragma once

#include <QDialog>
#include <QIcon>

class QGridLayout;

namespace Quarn2D {

class DialogGetTransformation : public QDialog
{
    Q_OBJECT

public:
    // The chosen type, or 0 when the dialog was cancelled; ok tells which.
    static int getTransformation(bool& ok);

    explicit DialogGetTransformation(QWidget* parent);

    // The id of the last pressed button, 0 before any.
    int transformation() const { return mTransformation; }
    void addTransformation(const QString& text, int id, const QIcon& icon);
    // image: a raw image record; null leaves the button without an icon.
    void addTransformation(const QString& text, int id, const void* image);

public slots:
    void slotTransformation(int id);

private:
    QGridLayout* mpLayout = nullptr;
    int mCount = 0;
    int mTransformation = 0;
};

} // namespace Quarn2D

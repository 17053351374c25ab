// SPDX-License-Identifier: GPL-3.0-or-later
// Check box that reports its state with the widget's id.
#pragma once

#include <QCheckBox>

namespace Quarn2D {

class QwtCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit QwtCheckBox(QWidget* parent = nullptr);
    QwtCheckBox(const QString& text, QWidget* parent = nullptr);

    void setId(int id) { mId = id; }
    int id() const { return mId; }

public slots:
    // Applies even while focused; a change is reported like a click.
    void setChecked(bool checked);
    void slotStateChanged(int state);

signals:
    void signalValueChanged(bool checked);
    void signalValueChanged(int id, bool checked);

private:
    int mId = 0;
};

} // namespace Quarn2D

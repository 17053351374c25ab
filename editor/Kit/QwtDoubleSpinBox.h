// SPDX-License-Identifier: GPL-3.0-or-later
// Double spin box that reports with the widget's id, on every change or only
// when editing finishes.
#pragma once

#include <QDoubleSpinBox>

namespace Quarn2D {

class QwtDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit QwtDoubleSpinBox(QWidget* parent = nullptr);

    void setId(int id) { mId = id; }
    int id() const { return mId; }
    // When on, stepping and typing report nothing until editing finishes.
    void setWaitForFinished(bool wait) { mWaitForFinished = wait; }

public slots:
    // Does nothing while the spin box has keyboard focus.
    void setValue(double value);
    void slotValue(double value);
    void slotFinished();

signals:
    void signalValueChanged(double value);
    void signalValueChanged(int id, double value);

private:
    bool mWaitForFinished = false;
    int mId = 0;
};

} // namespace Quarn2D

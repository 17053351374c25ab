// SPDX-License-Identifier: GPL-3.0-or-later
// Combo box that reports only the user's choices, with the item's user data
// and the widget's id.
#pragma once

#include <QComboBox>
#include <QString>

namespace Quarn2D {

class QwtComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QwtComboBox(QWidget* parent = nullptr);

    void setId(int id) { mId = id; }
    int id() const { return mId; }
    // When on, the wheel changes the choice only while Shift is held, so
    // scrolling a panel does not change combos under the mouse.
    void setWheelOnlyWithShift(bool on) { mWheelOnlyWithShift = on; }

    // Enables or disables the item whose user data matches; nothing happens
    // when no item matches or the model is not a standard item model.
    void setItemEnabled(int value, bool enabled);
    void setItemEnabled(const QString& value, bool enabled);

public slots:
    // Makes the first item with matching user data current (none when no
    // item matches), without reporting it.
    void setValue(int value);
    void setValue(const QString& value);
    void slotIndexChanged(int index);

signals:
    void signalValueChanged(int value);
    void signalValueChanged(int id, int value);
    void signalValueChanged(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    int findString(const QString& value) const;
    void setEnabledAt(int index, bool enabled);

    int mId = 0;
    bool mShiftHeld = false;
    bool mWheelOnlyWithShift = false;
};

} // namespace Quarn2D

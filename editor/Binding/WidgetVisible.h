// SPDX-License-Identifier: GPL-3.0-or-later
// Pop-up choice between "Visible" (1) and "Not Visible" (0) for one entry of
// a threshold table.
#pragma once

#include <QWidget>

namespace Quarn2D {

class QwtButtonGroup;

class WidgetVisible : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetVisible(QWidget* parent);

    // Checks the button of this id (1 visible, 0 not visible).
    void setValue(int value);

public slots:
    void slotValue(int value);

signals:
    void signalValue(int value);

private:
    QwtButtonGroup* mpGroup = nullptr;
};

} // namespace Quarn2D

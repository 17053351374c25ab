// SPDX-License-Identifier: GPL-3.0-or-later
// Grid of the sixty fill patterns, the drop-down of the fill-pattern button.
#pragma once

#include <QWidget>

namespace Quarn2D {

class QwtButtonGroup;

class WidgetPropertyFillPattern : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetPropertyFillPattern(QWidget* parent);

    int pattern() const { return mPattern; }
    // Stores the index and refills; emits nothing.
    void setPattern(int index);
    void updateDialog();

public slots:
    void slotPattern(int id);

signals:
    void signalPattern(int id);
    void signalClose();

protected:
    // A press between the buttons neither closes the drop-down nor reaches
    // the menu.
    void mousePressEvent(QMouseEvent* event) override;

private:
    int mPattern = 0;
    bool mUpdating = false;
    QwtButtonGroup* mpGroup = nullptr;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// Preview button of a threshold page: draws the table as a horizontal strip,
// one segment per entry, in the manner of its kind.
#pragma once

#include "Model/Actions/ActionThreshold.h"

#include <QPushButton>

namespace Quarn2D {

class WidgetButtonThreshold : public QPushButton
{
    Q_OBJECT

public:
    explicit WidgetButtonThreshold(QWidget* parent);

    // Copies the table and the kind (an action type) and repaints.
    void setValue(ActionThreshold threshold, int kind);
    const ActionThreshold& value() const { return mThreshold; }
    int kind() const { return mKind; }

signals:
    // Declared for the pages' connections; the button itself never sends it.
    void signalChanged(ActionThreshold threshold);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Segment
    {
        int left = 0;
        int width = 0;
        double x = 0.0;
    };
    // The entry's segment; false when there is nothing to draw.
    bool segment(int index, Segment& result) const;
    void drawActionVisible(QPainter& painter);
    void drawActionColor(QPainter& painter);
    void drawActionLineWidth(QPainter& painter);
    void drawActionLineStyle(QPainter& painter);
    void drawActionFillStyle(QPainter& painter);

    ActionThreshold mThreshold;
    int mKind = 0;
};

} // namespace Quarn2D

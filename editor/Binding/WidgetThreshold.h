// SPDX-License-Identifier: GPL-3.0-or-later
// The range bar of the threshold editor: one button per entry, stacked from
// min at the bottom to max at the top and sized by its range, with draggable
// markers for the boundaries on the right and a value editor per kind.
// Sources: WidgetThreshold.cpp (buttons, editors), WidgetThresholdMouse.cpp
// (markers: painting, hover, selection, drags).
#pragma once

#include "Foundation/Color.h"
#include "Model/Actions/ActionThreshold.h"

#include <QWidget>

#include <memory>
#include <vector>

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

namespace Quarn2D {

class WidgetFillStylePopup;
class WidgetLineStylePopup;
class WidgetLineWidthPopup;
class WidgetPropertyColor;
class WidgetVisible;

class WidgetThreshold : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetThreshold(QWidget* parent);
    ~WidgetThreshold() override;

    // Copies the table and the kind (an action type) and refreshes; the
    // selection stays unless the entry count changed.
    void setValue(ActionThreshold threshold, int kind);
    // The selected marker: -1 or 1..count-1.
    int selected() const { return mSelected; }
    int hovered() const { return mHovered; }
    void updateDialog();
    // The value at p pixels above the bottom edge.
    double valueFromPos(int p) const;
    // The marker's y in pixels, false when the range cannot be drawn.
    bool markerY(int index, double& y) const;

    const std::vector<QPushButton*>& buttons() const { return mButtons; }
    // The value editor of the current kind, null for a kind without one.
    QWidget* valueEditor() const;

public slots:
    void slotClicked(int index);
    void slotValue(int value);
    void slotValue(Color color);

signals:
    void signalSelected(int selected);
    void signalThreshold(double threshold);
    void signalValue(int index, int value);
    void signalValue(int index, Color color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillWidgets();
    void decorate(QPushButton* button, const ThresholdValue& entry, int index);
    int findHovered(const QPointF& position) const;
    void createEditors();

    ActionThreshold mThreshold;
    int mKind = 0;
    bool mDrag = false;
    int mHovered = -1;
    int mSelected = -1;
    int mTarget = 0;
    double mPressValue = 0.0;
    double mPressThreshold = 0.0;
    std::vector<QPushButton*> mButtons;
    QButtonGroup* mpGroup = nullptr;
    QVBoxLayout* mpLayout = nullptr;
    // Top-level pop-ups without a parent: released with the bar.
    std::unique_ptr<WidgetVisible> mpVisible;
    std::unique_ptr<WidgetPropertyColor> mpColor;
    std::unique_ptr<WidgetLineWidthPopup> mpLineWidth;
    std::unique_ptr<WidgetLineStylePopup> mpLineStyle;
    std::unique_ptr<WidgetFillStylePopup> mpFillStyle;
};

} // namespace Quarn2D

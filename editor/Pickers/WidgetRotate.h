// SPDX-License-Identifier: GPL-3.0-or-later
// Embeddable angle editor: a number box and a slider in steps of 10 degrees,
// sharing one angle among all instances for the life of the process.
#pragma once

#include "Kit/SliderStepLink.h"

#include <QWidget>

class QSlider;

namespace Quarn2D {

class QwtDoubleSpinBox;

class WidgetRotate : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetRotate(QWidget* parent);

    static double angle() { return mAngle; }

private slots:
    void slotAngle(double value);
    void slotAngle(int step);
    void slotOk();
    void slotCancel();

private:
    static double mAngle;

    QwtDoubleSpinBox* mpBox = nullptr;
    QSlider* mpSlider = nullptr;
    SliderStepLink mLink;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// Couples a number box with a slider that moves it in steps of ten units:
// the slider follows the box (to the step towards zero), the box follows the
// slider, and every change lands in the kept value. The guard stops the echo
// of one widget's change through the other.
#pragma once

class QSlider;

namespace Quarn2D {

class QwtDoubleSpinBox;

class SliderStepLink
{
public:
    // pastFocus: the box shows slider moves even while it has keyboard focus
    // (a dialog whose box keeps the focus while the slider moves).
    SliderStepLink(QwtDoubleSpinBox* box, QSlider* slider, double& kept, bool pastFocus);

    void boxChanged(double value);
    void sliderMoved(int step);

private:
    QwtDoubleSpinBox* mpBox;
    QSlider* mpSlider;
    double& mKept;
    bool mPastFocus;
    bool mUpdating = false;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SliderStepLink.h"

#include "QwtDoubleSpinBox.h"

#include <QSlider>

#include <cmath>

namespace Quarn2D {

SliderStepLink::SliderStepLink(QwtDoubleSpinBox* box, QSlider* slider, double& kept,
                               bool pastFocus)
    : mpBox(box), mpSlider(slider), mKept(kept), mPastFocus(pastFocus)
{
}

void SliderStepLink::boxChanged(double value)
{
    if (mUpdating)
        return;
    mUpdating = true;
    mKept = value;
    // The slider counts tens, truncated toward zero: 57.0 gives step 5, -57.0 gives -5.
    mpSlider->setValue(static_cast<int>(std::trunc(value * 0.1)));
    mUpdating = false;
}

void SliderStepLink::sliderMoved(int step)
{
    if (mUpdating)
        return;
    mUpdating = true;
    // Step 5 gives exactly 50.0, so any ones digit the box had is dropped.
    mKept = 10.0 * step;
    // The base-class call skips QwtDoubleSpinBox's override and its focus check.
    if (mPastFocus)
        mpBox->QDoubleSpinBox::setValue(mKept);
    else
        mpBox->setValue(mKept);
    mUpdating = false;
}

} // namespace Quarn2D

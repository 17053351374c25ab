// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogRotate.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QSlider>

#include <utility>

namespace Quarn2D {

// Passed by reference as the base's kept value, so the box opens on the angle last set.
double DialogRotate::mAngle = 0.0;

namespace {

// setScript stores its answer here; getAngle asks through it, giving the kept angle and 0.0 as the
// value for a cancelled run.
DialogScript<double> script;

} // namespace

// The box accepts ±360 degrees, and the slider runs from step -36 to 36, starting at 0.
DialogRotate::DialogRotate(QWidget* parent)
    : DialogSteppedValue(parent, tr("Rotate Object"),
                         {"angle", -360.0, 360.0, " deg", -36, 36, 0}, mAngle)
{
    // qOverload picks the double slot, because both slots share the name slotAngle.
    connect(valueBox(), qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this,
            qOverload<double>(&DialogRotate::slotAngle));
    connect(slider(), &QSlider::valueChanged, this, qOverload<int>(&DialogRotate::slotAngle));
}

void DialogRotate::setScript(Script answer)
{
    script.set(std::move(answer));
}

double DialogRotate::getAngle(bool& ok)
{
    return script.ask<DialogRotate>(ok, mAngle, 0.0);
}

void DialogRotate::slotAngle(double value)
{
    link().boxChanged(value);
}

void DialogRotate::slotAngle(int step)
{
    link().sliderMoved(step);
}

} // namespace Quarn2D

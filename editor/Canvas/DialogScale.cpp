// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogScale.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QSlider>

#include <utility>

namespace Quarn2D {

// Starts at 100 percent, the unchanged size, and is passed by reference so the box reopens on the
// last scale.
double DialogScale::mScale = 100.0;

namespace {

// setScript stores its answer here; getScale asks through it, giving the kept scale and 0.0 as the
// value for a cancelled run.
DialogScript<double> script;

} // namespace

// The box accepts ±10000 percent, and the slider runs from step 1 to 20, starting at 10.
DialogScale::DialogScale(QWidget* parent)
    : DialogSteppedValue(parent, tr("Scale Object"),
                         {"scale", -10000.0, 10000.0, " %", 1, 20, 10}, mScale)
{
    // qOverload picks the double slot, because both slots share the name slotScale.
    connect(valueBox(), qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this,
            qOverload<double>(&DialogScale::slotScale));
    connect(slider(), &QSlider::valueChanged, this, qOverload<int>(&DialogScale::slotScale));
}

void DialogScale::setScript(Script answer)
{
    script.set(std::move(answer));
}

double DialogScale::getScale(bool& ok)
{
    return script.ask<DialogScale>(ok, mScale, 0.0);
}

void DialogScale::slotScale(double value)
{
    link().boxChanged(value);
}

void DialogScale::slotScale(int step)
{
    link().sliderMoved(step);
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogRotate.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <utility>

namespace Quarn2D {

double DialogRotate::mAngle = 0.0;

namespace {

DialogRotate::Script& script()
{
    static DialogRotate::Script current;
    return current;
}

} // namespace

DialogRotate::DialogRotate(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Rotate Object"));

    mpValue = new QwtDoubleSpinBox(this);
    mpValue->setObjectName("angle");
    mpValue->setRange(-360.0, 360.0);
    mpValue->setDecimals(2);
    mpValue->setSuffix(" deg");
    mpValue->setValue(mAngle);
    mpValue->selectAll();
    connect(mpValue, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this,
            qOverload<double>(&DialogRotate::slotAngle));

    // Starts at 0 whatever the kept angle: it is a coarse way in, not a display.
    mpSlider = new QSlider(Qt::Horizontal, this);
    mpSlider->setRange(-36, 36);
    mpSlider->setValue(0);
    mpSlider->setMinimumWidth(150);
    connect(mpSlider, &QSlider::valueChanged, this, qOverload<int>(&DialogRotate::slotAngle));

    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &DialogRotate::slotCancel);
    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DialogRotate::slotOk);

    auto* values = new QHBoxLayout();
    values->addWidget(mpValue);
    values->addWidget(mpSlider);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addLayout(values);
    layout->addLayout(buttons);
}

void DialogRotate::setScript(Script answer)
{
    script() = std::move(answer);
}

double DialogRotate::getAngle(bool& ok)
{
    if (script())
        return script()(ok);
    DialogRotate dialog(nullptr);
    ok = dialog.exec() != 0;
    return ok ? mAngle : 0.0;
}

void DialogRotate::slotAngle(double value)
{
    if (mUpdating)
        return;
    mUpdating = true;
    mAngle = value;
    mpSlider->setValue(static_cast<int>(value * 0.1));
    mUpdating = false;
}

void DialogRotate::slotAngle(int step)
{
    if (mUpdating)
        return;
    mUpdating = true;
    mAngle = 10.0 * step;
    // Past the kit's focus check: the box keeps focus while the slider moves.
    mpValue->QDoubleSpinBox::setValue(mAngle);
    mUpdating = false;
}

void DialogRotate::slotOk()
{
    done(1);
}

void DialogRotate::slotCancel()
{
    done(0);
}

} // namespace Quarn2D

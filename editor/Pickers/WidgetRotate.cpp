// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetRotate.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSlider>

namespace Quarn2D {

// Static, so every WidgetRotate in the process reads and writes one angle, and each new editor
// starts from the value this holds when it is built.
double WidgetRotate::mAngle = 0.0;

// mpBox and mpSlider are declared before mLink, so both exist when mLink is built from them; with
// mLink declared first it would be handed pointers not yet set.
WidgetRotate::WidgetRotate(QWidget* parent)
    : QWidget(parent),
      mpBox(new QwtDoubleSpinBox(this)),
      mpSlider(new QSlider(Qt::Horizontal, this)),
      mLink(mpBox, mpSlider, mAngle, false)
{
    mpBox->setObjectName("angleBox");
    mpBox->setRange(-360.0, 360.0);
    mpBox->setDecimals(2);
    mpBox->setSuffix(tr(" deg"));
    // The start value is set before the connect below, so it is not passed to mLink; selectAll
    // lets the first keystroke replace it.
    mpBox->setValue(mAngle);
    mpBox->selectAll();
    connect(mpBox, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this,
            qOverload<double>(&WidgetRotate::slotAngle));

    mpSlider->setObjectName("angleSlider");
    // Steps of 10 degrees: -36 to 36 covers the box's -360 to 360.
    mpSlider->setRange(-36, 36);
    mpSlider->setValue(0);
    mpSlider->setMinimumWidth(150);
    // The slider is set to 0 before this connect, so building it sends no step to mLink.
    connect(mpSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetRotate::slotAngle));

    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &WidgetRotate::slotCancel);
    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &WidgetRotate::slotOk);

    auto* values = new QHBoxLayout;
    values->setContentsMargins(0, 0, 0, 0);
    values->setSpacing(5);
    values->addWidget(mpBox);
    values->addWidget(mpSlider);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addLayout(values);
    layout->addLayout(buttons);
    // Starts at the smallest size the two rows of the layout allow.
    resize(minimumSizeHint());
}

void WidgetRotate::slotAngle(double value)
{
    mLink.boxChanged(value);
}

void WidgetRotate::slotAngle(int step)
{
    mLink.sliderMoved(step);
}

void WidgetRotate::slotOk()
{
}

void WidgetRotate::slotCancel()
{
}

} // namespace Quarn2D

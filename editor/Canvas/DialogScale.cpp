// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogScale.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <utility>

namespace Quarn2D {

double DialogScale::mScale = 100.0;

namespace {

DialogScale::Script& script()
{
    static DialogScale::Script current;
    return current;
}

} // namespace

DialogScale::DialogScale(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Scale Object"));

    mpValue = new QwtDoubleSpinBox(this);
    mpValue->setObjectName("scale");
    mpValue->setRange(-10000.0, 10000.0);
    mpValue->setDecimals(2);
    mpValue->setSuffix(" %");
    mpValue->setValue(mScale);
    mpValue->selectAll();
    connect(mpValue, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this,
            qOverload<double>(&DialogScale::slotScale));

    // Starts at 10 whatever the kept scale: it is a coarse way in, not a display.
    mpSlider = new QSlider(Qt::Horizontal, this);
    mpSlider->setRange(1, 20);
    mpSlider->setValue(10);
    mpSlider->setMinimumWidth(150);
    connect(mpSlider, &QSlider::valueChanged, this, qOverload<int>(&DialogScale::slotScale));

    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &DialogScale::slotCancel);
    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DialogScale::slotOk);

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

void DialogScale::setScript(Script answer)
{
    script() = std::move(answer);
}

double DialogScale::getScale(bool& ok)
{
    if (script())
        return script()(ok);
    DialogScale dialog(nullptr);
    ok = dialog.exec() != 0;
    return ok ? mScale : 0.0;
}

void DialogScale::slotScale(double value)
{
    if (mUpdating)
        return;
    mUpdating = true;
    mScale = value;
    mpSlider->setValue(static_cast<int>(value * 0.1));
    mUpdating = false;
}

void DialogScale::slotScale(int step)
{
    if (mUpdating)
        return;
    mUpdating = true;
    mScale = 10.0 * step;
    // Past the kit's focus check: the box keeps focus while the slider moves.
    mpValue->QDoubleSpinBox::setValue(mScale);
    mUpdating = false;
}

void DialogScale::slotOk()
{
    done(1);
}

void DialogScale::slotCancel()
{
    done(0);
}

} // namespace Quarn2D

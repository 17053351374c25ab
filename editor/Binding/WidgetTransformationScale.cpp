// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTransformationScale.h"

#include "NumberText.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"

#include <QGridLayout>
#include <QSlider>

namespace Quarn2D {

WidgetTransformationScale::WidgetTransformationScale(QWidget* parent)
    : QGroupBox(tr("Scaling"), parent)
{
    // Tenths of the factor: 0.1 to 10.
    mpSlider = new QSlider(Qt::Horizontal, this);
    mpSlider->setObjectName("slider");
    mpSlider->setRange(1, 100);
    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(tr("Axis of scaling"));
    mpAxis->addItem(tr("X-Axis"), 0);
    mpAxis->addItem(tr("Y-Axis"), 1);
    mpAxis->addItem(tr("Z-Axis"), 2);
    mpValue = new QwtLineEdit(this);
    mpValue->setObjectName("editValue");
    mpValue->setToolTip(tr("Value"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(mpSlider, 0, 0, 1, 2);
    layout->addWidget(mpAxis, 1, 0);
    layout->addWidget(mpValue, 1, 1);

    connect(mpSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetTransformationScale::slotValue));
    connect(mpValue, &QLineEdit::textChanged, this,
            qOverload<const QString&>(&WidgetTransformationScale::slotValue));
    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetTransformationScale::slotAxis);
    updateDialog();
}

void WidgetTransformationScale::setTransformation(SmartPtr<Transformation> transformation)
{
    mTransformation = transformation;
    updateDialog();
}

void WidgetTransformationScale::updateDialog()
{
    if (mTransformation.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    const double value = mTransformation->value();
    mpSlider->setValue(tenthsOnSlider(value, mpSlider->minimum(), mpSlider->maximum()));
    mpAxis->setValue(mTransformation->transformationParameterScale().axis);
    mpValue->setText(numberText(value));
    mUpdating = false;
}

void WidgetTransformationScale::changed()
{
    updateDialog();
    emit signalChanged();
}

void WidgetTransformationScale::slotValue(int tenths)
{
    if (mUpdating || mTransformation.isNull())
        return;
    mTransformation->setValue(tenths * 0.1);
    changed();
}

void WidgetTransformationScale::slotValue(const QString& text)
{
    if (mUpdating || mTransformation.isNull())
        return;
    mTransformation->setValue(text.toDouble());
    changed();
}

void WidgetTransformationScale::slotAxis(int axis)
{
    if (mUpdating || mTransformation.isNull())
        return;
    TransformationParameterScale p = mTransformation->transformationParameterScale();
    p.axis = axis;
    mTransformation->setTransformationParameterScale(p);
    changed();
}

} // namespace Quarn2D

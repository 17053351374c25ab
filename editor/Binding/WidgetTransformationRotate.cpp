// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTransformationRotate.h"

#include "NumberText.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"

#include <QGridLayout>
#include <QSlider>

namespace Quarn2D {

WidgetTransformationRotate::WidgetTransformationRotate(QWidget* parent)
    : QGroupBox(tr("Rotation"), parent)
{
    // Tenths of a degree.
    mpSlider = new QSlider(Qt::Horizontal, this);
    mpSlider->setObjectName("slider");
    mpSlider->setRange(0, 3600);
    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(tr("Axis of rotation"));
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

    connect(mpSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetTransformationRotate::slotValue));
    connect(mpValue, &QLineEdit::textChanged, this,
            qOverload<const QString&>(&WidgetTransformationRotate::slotValue));
    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetTransformationRotate::slotAxis);
    updateDialog();
}

void WidgetTransformationRotate::setTransformation(SmartPtr<Transformation> transformation)
{
    mTransformation = transformation;
    updateDialog();
}

void WidgetTransformationRotate::updateDialog()
{
    if (mTransformation.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    const double value = mTransformation->value();
    mpSlider->setValue(tenthsOnSlider(value, mpSlider->minimum(), mpSlider->maximum()));
    mpAxis->setValue(mTransformation->transformationParameterRotate().axis);
    mpValue->setText(numberText(value));
    mUpdating = false;
}

void WidgetTransformationRotate::changed()
{
    updateDialog();
    emit signalChanged();
}

void WidgetTransformationRotate::slotValue(int tenths)
{
    if (mUpdating || mTransformation.isNull())
        return;
    mTransformation->setValue(tenths * 0.1);
    changed();
}

void WidgetTransformationRotate::slotValue(const QString& text)
{
    if (mUpdating || mTransformation.isNull())
        return;
    mTransformation->setValue(text.toDouble());
    changed();
}

void WidgetTransformationRotate::slotAxis(int axis)
{
    if (mUpdating || mTransformation.isNull())
        return;
    TransformationParameterRotate p = mTransformation->transformationParameterRotate();
    p.axis = axis;
    mTransformation->setTransformationParameterRotate(p);
    changed();
}

} // namespace Quarn2D

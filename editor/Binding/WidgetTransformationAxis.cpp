// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTransformationAxis.h"

#include "NumberText.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"

#include <QGridLayout>
#include <QSlider>

namespace Quarn2D {

// firstTenth and lastTenth are the slider's range in tenths of the value. For example, 0 to 3600
// covers 0 to 360.
WidgetTransformationAxis::WidgetTransformationAxis(const QString& title, int firstTenth,
                                                   int lastTenth, const QString& axisTip,
                                                   QWidget* parent)
    : QGroupBox(title, parent)
{
    mpSlider = new QSlider(Qt::Horizontal, this);
    mpSlider->setObjectName("slider");
    mpSlider->setRange(firstTenth, lastTenth);
    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(axisTip);
    // The items carry the data 0, 1 and 2 for the X, Y and Z axes. slotAxis receives an int from
    // signalValueChanged and hands it to the subclass's setAxis.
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

    // The slider reports tenths, and the text field reports every edit to its text, so each
    // keystroke writes the transformation.
    connect(mpSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetTransformationAxis::slotValue));
    connect(mpValue, &QLineEdit::textChanged, this,
            qOverload<const QString&>(&WidgetTransformationAxis::slotValue));
    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetTransformationAxis::slotAxis);
    // Nothing to fill yet: no transformation, the page starts disabled.
    setEnabled(false);
}

void WidgetTransformationAxis::setTransformation(SmartPtr<Transformation> transformation)
{
    mTransformation = transformation;
    updateDialog();
}

void WidgetTransformationAxis::updateDialog()
{
    if (mTransformation.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // While the controls are refilled, mUpdating makes the three slots return at once. Without it,
    // setting the slider would write its rounded value back into the transformation and re-enter
    // changed.
    mUpdating = true;
    const double value = mTransformation->value();
    mpSlider->setValue(tenthsOnSlider(value, mpSlider->minimum(), mpSlider->maximum()));
    mpAxis->setValue(axis(*mTransformation));
    mpValue->setText(numberText(value));
    mUpdating = false;
}

// Refills all three controls from the transformation, so the two controls the user did not touch
// follow the one that was edited. Only then does it notify listeners.
void WidgetTransformationAxis::changed()
{
    updateDialog();
    emit signalChanged();
}

void WidgetTransformationAxis::slotValue(int tenths)
{
    if (mUpdating || mTransformation.isNull())
        return;
    // Example: a slider at 125 sets a value of 12.5.
    mTransformation->setValue(tenths * 0.1);
    changed();
}

void WidgetTransformationAxis::slotValue(const QString& text)
{
    if (mUpdating || mTransformation.isNull())
        return;
    mTransformation->setValue(text.toDouble());
    changed();
}

void WidgetTransformationAxis::slotAxis(int axis)
{
    if (mUpdating || mTransformation.isNull())
        return;
    // The subclass writes the axis into its own parameter record.
    setAxis(*mTransformation, axis);
    changed();
}

} // namespace Quarn2D

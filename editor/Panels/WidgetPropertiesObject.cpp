// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesObject.h"

#include "Kit/CentredLabel.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSwitch.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quarn2D {

// Builds a caption row over an editor row twice, first name and mask, then the three positions,
// and connects the editors before the first fill.
WidgetPropertiesObject::WidgetPropertiesObject(QWidget* parent) : WidgetPropertiesPanel(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    auto* top = new QGridLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    top->addWidget(centredLabel(tr("Name"), this), 0, 0);
    top->addWidget(centredLabel(tr("Use as Mask"), this), 0, 1);
    mpName = new QwtLineEdit(this);
    mpName->setObjectName("name");
    mpMask = new QwtSwitch(this);
    mpMask->setObjectName("mask");
    top->addWidget(mpName, 1, 0);
    top->addWidget(mpMask, 1, 1);
    layout->addLayout(top);

    auto* position = new QGridLayout();
    position->setContentsMargins(0, 0, 0, 0);
    position->setSpacing(2);
    position->addWidget(centredLabel(tr("X-Pos"), this), 0, 0);
    position->addWidget(centredLabel(tr("Y-Pos"), this), 0, 1);
    position->addWidget(centredLabel(tr("Z-Pos"), this), 0, 2);
    mpX = createPositionBox();
    mpX->setObjectName("x");
    mpY = createPositionBox();
    mpY->setObjectName("y");
    mpZ = createPositionBox();
    mpZ->setObjectName("z");
    position->addWidget(mpX, 1, 0);
    position->addWidget(mpY, 1, 1);
    position->addWidget(mpZ, 1, 2);
    layout->addLayout(position);
    // The stretch takes the spare height, so both rows stay at the top of the panel.
    layout->addStretch(1);

    // Typed names go to slotName, which opens or extends an undo step; the editingFinished
    // connection below closes that step.
    connect(mpName, qOverload<const QString&>(&QwtLineEdit::signalValueChanged), this,
            &WidgetPropertiesObject::slotName);
    // A mask toggle is a whole edit in itself, so slotMask registers its own step instead of
    // starting one.
    connect(mpMask, &QwtSwitch::toggled, this, &WidgetPropertiesObject::slotMask);
    connect(mpX, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this, &WidgetPropertiesObject::slotX);
    connect(mpY, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this, &WidgetPropertiesObject::slotY);
    connect(mpZ, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this, &WidgetPropertiesObject::slotZ);
    // A typed name or number is one merged step until the field is left.
    connect(mpName, &QLineEdit::editingFinished, this, &WidgetPropertiesObject::signalFinishUndo);
    // Each position box closes its running step the same way when Return is pressed or it loses
    // focus.
    for (QwtDoubleSpinBox* box : {mpX, mpY, mpZ})
        connect(box, &QDoubleSpinBox::editingFinished, this, &WidgetPropertiesObject::signalFinishUndo);

    // Runs after the connects; the guard in updateDialog keeps the slots from reporting the
    // default record as an edit.
    updateDialog();
}

// Position boxes take -100000 to 100000 with two decimals and steps of 10; the panel is their
// parent and owns them.
QwtDoubleSpinBox* WidgetPropertiesObject::createPositionBox()
{
    auto* box = new QwtDoubleSpinBox(this);
    box->setRange(-100000.0, 100000.0);
    box->setSingleStep(10.0);
    box->setDecimals(2);
    box->setMaximumWidth(80);
    return box;
}

void WidgetPropertiesObject::setPropertyObject(const PropertyObject& property)
{
    mProperty = property;
    updateDialog();
}

// Each setter below may emit into the slots; with mUpdating set, each slot returns at once, so a
// refill marks no changed bit and emits nothing.
void WidgetPropertiesObject::updateDialog()
{
    mUpdating = true;
    mpName->setText(QString::fromStdString(mProperty.name));
    mpMask->setChecked(mProperty.mask);
    mpX->setValue(mProperty.x);
    mpY->setValue(mProperty.y);
    mpZ->setValue(mProperty.z);
    mUpdating = false;
}

// Marks the name bit before storing, then starts or extends the undo step, so a run of keystrokes
// ends as one step.
void WidgetPropertiesObject::slotName(const QString& name)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyObject::ChangedName);
    mProperty.name = name.toStdString();
    startChange(tr("Object Name"));
}

void WidgetPropertiesObject::slotMask(bool mask)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyObject::ChangedMask);
    mProperty.mask = mask;
    registerChange(tr("Mask Usage"));
}

// Each position slot works as slotName does, with its own changed bit and undo label; slotY and
// slotZ repeat it for y and z.
void WidgetPropertiesObject::slotX(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyObject::ChangedX);
    mProperty.x = value;
    startChange(tr("Object X-Position"));
}

void WidgetPropertiesObject::slotY(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyObject::ChangedY);
    mProperty.y = value;
    startChange(tr("Object Y-Position"));
}

void WidgetPropertiesObject::slotZ(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyObject::ChangedZ);
    mProperty.z = value;
    startChange(tr("Object Z-Position"));
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionRotate.h"

#include "NumberText.h"
#include "ReferenceFraction.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"
#include "Pickers/WidgetReferencePoint.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

namespace {

QwtLineEdit* centreEdit(QGridLayout* layout, int column, const QString& label, const QString& tip,
                        const char* name)
{
    auto* caption = new QLabel(label);
    caption->setAlignment(Qt::AlignCenter);
    caption->setToolTip(tip);
    layout->addWidget(caption, 0, column);
    auto* edit = new QwtLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(tip);
    layout->addWidget(edit, 1, column);
    return edit;
}

} // namespace

WidgetActionRotate::WidgetActionRotate(QWidget* parent) : QGroupBox(tr("Rotation"), parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    mpReference = new WidgetReferencePoint(this);
    layout->addWidget(mpReference, 0, 0, 2, 1);
    mpCx = centreEdit(layout, 1, tr("Cx"), tr("Rotation Center X"), "editCx");
    mpCy = centreEdit(layout, 2, tr("Cy"), tr("Rotation Center Y"), "editCy");
    mpCz = centreEdit(layout, 3, tr("Cz"), tr("Rotation Center Z"), "editCz");

    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(tr("Axis of rotation"));
    mpAxis->addItem(tr("X-Axis"), 0);
    mpAxis->addItem(tr("Y-Axis"), 1);
    mpAxis->addItem(tr("Z-Axis"), 2);
    mpType = new QwtComboBox(this);
    mpType->setObjectName("comboType");
    mpType->setToolTip(tr("rotation center position\nrelative/absolute to center"));
    mpType->addItem(tr("Rot. Center relative to size"), 0);
    mpType->addItem(tr("Rot. Center absolute from center"), 1);
    mpType->addItem(tr("Rot. Center absolute"), 2);
    auto* combos = new QHBoxLayout;
    combos->addWidget(mpAxis);
    combos->addWidget(mpType);
    layout->addLayout(combos, 2, 0, 1, 4);
    layout->setRowStretch(3, 1);

    connect(mpReference, &WidgetReferencePoint::signalChanged, this, &WidgetActionRotate::slotReference);
    connect(mpCx, &QLineEdit::textChanged, this, &WidgetActionRotate::slotCx);
    connect(mpCy, &QLineEdit::textChanged, this, &WidgetActionRotate::slotCy);
    connect(mpCz, &QLineEdit::textChanged, this, &WidgetActionRotate::slotCz);
    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionRotate::slotAxis);
    connect(mpType, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionRotate::slotType);
    updateDialog();
}

void WidgetActionRotate::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionRotate::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    const ActionParameterRotate p = mAction->actionParameterRotate();
    mpReference->setReference(calcReference());
    mpCx->setText(numberText(p.cx));
    mpCy->setText(numberText(p.cy));
    mpCz->setText(numberText(p.cz));
    mpAxis->setValue(p.axis);
    mpType->setValue(p.type);
    mUpdating = false;
}

int WidgetActionRotate::calcReference() const
{
    const ActionParameterRotate p = mAction->actionParameterRotate();
    return referenceOfFraction(p.cx, p.cy);
}

void WidgetActionRotate::store(const ActionParameterRotate& parameter)
{
    mAction->setActionParameterRotate(parameter);
    updateDialog();
    emit signalChanged();
}

void WidgetActionRotate::slotReference(int id)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterRotate p = mAction->actionParameterRotate();
    referenceFraction(id, p.cx, p.cy);
    p.cz = 0.0;
    store(p);
}

void WidgetActionRotate::slotCx(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterRotate p = mAction->actionParameterRotate();
    p.cx = text.toDouble();
    store(p);
}

void WidgetActionRotate::slotCy(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterRotate p = mAction->actionParameterRotate();
    p.cy = text.toDouble();
    store(p);
}

void WidgetActionRotate::slotCz(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterRotate p = mAction->actionParameterRotate();
    p.cz = text.toDouble();
    store(p);
}

void WidgetActionRotate::slotAxis(int axis)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterRotate p = mAction->actionParameterRotate();
    p.axis = axis;
    store(p);
}

void WidgetActionRotate::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterRotate p = mAction->actionParameterRotate();
    p.type = type;
    store(p);
}

} // namespace Quarn2D

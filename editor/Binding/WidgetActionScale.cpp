// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionScale.h"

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

WidgetActionScale::WidgetActionScale(QWidget* parent) : QGroupBox(tr("Scaling"), parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    mpReference = new WidgetReferencePoint(this);
    layout->addWidget(mpReference, 0, 0, 2, 1);
    mpCx = centreEdit(layout, 1, tr("Cx"), tr("Scale Center X"), "editCx");
    mpCy = centreEdit(layout, 2, tr("Cy"), tr("Scale Center Y"), "editCy");
    mpCz = centreEdit(layout, 3, tr("Cz"), tr("Scale Center Z"), "editCz");

    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(tr("Axis of scaling"));
    // List order and codes differ: both planar axes together come third.
    mpAxis->addItem(tr("X-Axis"), 0);
    mpAxis->addItem(tr("Y-Axis"), 1);
    mpAxis->addItem(tr("XY-Axis"), 3);
    mpAxis->addItem(tr("Z-Axis"), 2);
    auto* combos = new QHBoxLayout;
    combos->addWidget(mpAxis);
    layout->addLayout(combos, 2, 0, 1, 4);
    layout->setRowStretch(3, 1);

    connect(mpReference, &WidgetReferencePoint::signalChanged, this, &WidgetActionScale::slotReference);
    connect(mpCx, &QLineEdit::textChanged, this, &WidgetActionScale::slotCx);
    connect(mpCy, &QLineEdit::textChanged, this, &WidgetActionScale::slotCy);
    connect(mpCz, &QLineEdit::textChanged, this, &WidgetActionScale::slotCz);
    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionScale::slotAxis);
    updateDialog();
}

void WidgetActionScale::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionScale::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    const ActionParameterScale p = mAction->actionParameterScale();
    mpReference->setReference(calcReference());
    mpCx->setText(numberText(p.cx));
    mpCy->setText(numberText(p.cy));
    mpCz->setText(numberText(p.cz));
    mpAxis->setValue(p.axis);
    mUpdating = false;
}

int WidgetActionScale::calcReference() const
{
    const ActionParameterScale p = mAction->actionParameterScale();
    return referenceOfFraction(p.cx, p.cy);
}

void WidgetActionScale::store(const ActionParameterScale& parameter)
{
    mAction->setActionParameterScale(parameter);
    updateDialog();
    emit signalChanged();
}

void WidgetActionScale::slotReference(int id)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterScale p = mAction->actionParameterScale();
    referenceFraction(id, p.cx, p.cy);
    p.cz = 0.0;
    store(p);
}

void WidgetActionScale::slotCx(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterScale p = mAction->actionParameterScale();
    p.cx = text.toDouble();
    store(p);
}

void WidgetActionScale::slotCy(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterScale p = mAction->actionParameterScale();
    p.cy = text.toDouble();
    store(p);
}

void WidgetActionScale::slotCz(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterScale p = mAction->actionParameterScale();
    p.cz = text.toDouble();
    store(p);
}

void WidgetActionScale::slotAxis(int axis)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterScale p = mAction->actionParameterScale();
    p.axis = axis;
    store(p);
}

} // namespace Quarn2D

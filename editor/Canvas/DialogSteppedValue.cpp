// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogSteppedValue.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSlider>

namespace Quarn2D {

namespace {

// Each subclass's box is named from Range::objectName, so it can be found as "angle" or "scale".
QwtDoubleSpinBox* makeBox(QWidget* parent, const char* objectName)
{
    auto* box = new QwtDoubleSpinBox(parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

// mpValue and mpSlider are declared before mLink, so both exist when mLink receives them; members
// are built in declaration order, not in the order of this list.
DialogSteppedValue::DialogSteppedValue(QWidget* parent, const QString& title, const Range& range,
                                       double& kept)
    : QDialog(parent),
      mpValue(makeBox(this, range.objectName)),
      mpSlider(new QSlider(Qt::Horizontal, this)),
      // The box keeps the focus while the slider moves: past the kit's check.
      mLink(mpValue, mpSlider, kept, true)
{
    setWindowTitle(title);

    mpValue->setRange(range.min, range.max);
    mpValue->setDecimals(2);
    mpValue->setSuffix(range.suffix);
    // The box opens on the kept value, fully selected, so typing replaces it at once.
    mpValue->setValue(kept);
    mpValue->selectAll();

    // Starts at the same step whatever the kept value: it is a coarse way
    // in, not a display.
    mpSlider->setRange(range.firstStep, range.lastStep);
    // The slider always starts at the subclass's start step, such as 0 for rotate and 10 for
    // scale.
    mpSlider->setValue(range.startStep);
    mpSlider->setMinimumWidth(150);

    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &DialogSteppedValue::slotCancel);
    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    // As the default button, Ok is pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DialogSteppedValue::slotOk);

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

void DialogSteppedValue::slotOk()
{
    // done(1) and done(0) equal QDialog::Accepted and QDialog::Rejected, so exec() reports them as
    // such.
    done(1);
}

void DialogSteppedValue::slotCancel()
{
    done(0);
}

} // namespace Quarn2D

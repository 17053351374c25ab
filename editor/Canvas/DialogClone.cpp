// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogClone.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

#include <utility>

namespace Quarn2D {

namespace {

// One script shared by every DialogClone: setScript stores an answer in it, and getClone gives it
// the kept values and a default CloneValue.
DialogScript<CloneValue> script;

// The C locale whatever the user's: the fields always take "." as the point.
// Text that is no number reads 0.
double number(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0.0;
}

// Up to six significant digits, so 0.1 shows as "0.1" and 1234567 as "1.23457e+06", which number
// reads back.
QString format(double value)
{
    return QString("%1").arg(value, 0, 'g', 6);
}

} // namespace

// A static shared by every dialog: each new dialog fills from it, and the slots write edits
// straight back into it.
CloneValue DialogClone::mClone = DialogClone::initialClone();

CloneValue DialogClone::initialClone()
{
    CloneValue value;
    // Matches the spin box's minimum of 1; every other value keeps CloneValue's default.
    value.nrClones = 1;
    return value;
}

DialogClone::DialogClone(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Clone Objects"));

    auto* count = new QHBoxLayout();
    count->addWidget(new QLabel(tr("Nr. Clones"), this));
    mpCount = new QSpinBox(this);
    mpCount->setObjectName("nrClones");
    // setValue in fillDialog clamps a kept count outside 1..1000 into this range.
    mpCount->setRange(1, 1000);
    mpCount->selectAll();
    count->addWidget(mpCount);
    count->addStretch();
    connect(mpCount, &QSpinBox::valueChanged, this, &DialogClone::slotNrClones);

    auto* rotation = new QGroupBox(tr("Rotation"), this);
    // createGroup builds four fields starting at the given one, so RotationOffset and
    // TranslationOffsetX must each begin a run of four in EField.
    rotation->setLayout(createGroup(RotationOffset));
    auto* translation = new QGroupBox(tr("Translation"), this);
    translation->setLayout(createGroup(TranslationOffsetX));

    using Slot = void (DialogClone::*)(const QString&);
    // Indexed by EField, so this order must match the labels in createGroup and the values in
    // fillDialog.
    const Slot fieldSlots[FieldCount] = {
        &DialogClone::slotRotationOffset, &DialogClone::slotRotationX,
        &DialogClone::slotRotationY, &DialogClone::slotRotationAngle,
        &DialogClone::slotTranslationOffsetX, &DialogClone::slotTranslationOffsetY,
        &DialogClone::slotTranslationX, &DialogClone::slotTranslationY};
    // Both groups must already have created their fields, or mpFields holds nothing to connect.
    for (int field = 0; field < FieldCount; ++field)
        connect(mpFields[field], &QLineEdit::textChanged, this, fieldSlots[field]);

    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DialogClone::slotOk);
    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &DialogClone::slotCancel);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addLayout(count);
    layout->addWidget(rotation);
    layout->addWidget(translation);
    layout->addLayout(buttons);

    // Runs after the connections, so each setValue and setText below also reaches its slot.
    fillDialog();
}

QLayout* DialogClone::createGroup(EField first)
{
    static const char* const labels[FieldCount] = {
        "Offset", "Rel-X", "Rel-Y", "Angle", "Offset-X", "Offset-Y", "X", "Y"};
    auto* grid = new QGridLayout();
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    for (int column = 0; column < 4; ++column) {
        const int field = first + column;
        auto* label = new QLabel(tr(labels[field]), this);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column);
        mpFields[field] = new QLineEdit(this);
        mpFields[field]->setObjectName(labels[field]);
        grid->addWidget(mpFields[field], 1, column);
    }
    return grid;
}

void DialogClone::setScript(Script answer)
{
    script.set(std::move(answer));
}

CloneValue DialogClone::getClone(bool& ok)
{
    return script.ask<DialogClone>(ok, mClone, CloneValue());
}

void DialogClone::fillDialog()
{
    // mUpdating is raised while the dialog writes its own fields.
    mUpdating = true;
    mpCount->setValue(mClone.nrClones);
    const double values[FieldCount] = {
        mClone.rotationOffset, mClone.rotationX, mClone.rotationY, mClone.rotationAngle,
        mClone.translationOffsetX, mClone.translationOffsetY, mClone.translationX,
        mClone.translationY};
    for (int field = 0; field < FieldCount; ++field)
        mpFields[field]->setText(format(values[field]));
    mUpdating = false;
}

void DialogClone::slotNrClones(int count)
{
    if (accepts())
        mClone.nrClones = count;
}

void DialogClone::slotRotationOffset(const QString& text)
{
    if (accepts())
        mClone.rotationOffset = number(text);
}

void DialogClone::slotRotationX(const QString& text)
{
    if (accepts())
        mClone.rotationX = static_cast<float>(number(text));
}

void DialogClone::slotRotationY(const QString& text)
{
    if (accepts())
        mClone.rotationY = static_cast<float>(number(text));
}

void DialogClone::slotRotationAngle(const QString& text)
{
    if (accepts())
        mClone.rotationAngle = number(text);
}

void DialogClone::slotTranslationOffsetX(const QString& text)
{
    if (accepts())
        mClone.translationOffsetX = static_cast<float>(number(text));
}

void DialogClone::slotTranslationOffsetY(const QString& text)
{
    if (accepts())
        mClone.translationOffsetY = static_cast<float>(number(text));
}

void DialogClone::slotTranslationX(const QString& text)
{
    if (accepts())
        mClone.translationX = static_cast<float>(number(text));
}

void DialogClone::slotTranslationY(const QString& text)
{
    if (accepts())
        mClone.translationY = static_cast<float>(number(text));
}

void DialogClone::slotOk()
{
    // 1 and 0 are the Accepted and Rejected codes that QDialog's exec returns.
    done(1);
}

void DialogClone::slotCancel()
{
    done(0);
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionCentre.h"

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

// The caption goes in row 0 and the edit in row 1 of the given column, both with the same tip.
// They are created without a parent and are adopted through the layout.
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

WidgetActionCentre::WidgetActionCentre(const QString& title, const QString& centreTip,
                                       const QString& axisTip, QWidget* parent)
    : WidgetActionPage(title, parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    mpReference = new WidgetReferencePoint(this);
    // The reference picker spans both the caption row and the edit row in column 0.
    layout->addWidget(mpReference, 0, 0, 2, 1);
    mpCx = centreEdit(layout, 1, tr("Cx"), centreTip + " X", "editCx");
    mpCy = centreEdit(layout, 2, tr("Cy"), centreTip + " Y", "editCy");
    mpCz = centreEdit(layout, 3, tr("Cz"), centreTip + " Z", "editCz");

    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(axisTip);
    mpCombos = new QHBoxLayout;
    mpCombos->addWidget(mpAxis);
    // The combo row spans all four columns under the centre, and row 3 stretches to keep
    // everything at the top.
    layout->addLayout(mpCombos, 2, 0, 1, 4);
    layout->setRowStretch(3, 1);

    connect(mpReference, &WidgetReferencePoint::signalChanged, this, &WidgetActionCentre::slotReference);
    // textChanged fires on every keystroke and on the setText calls in fill, so each slot returns
    // early unless takesEdits() holds.
    connect(mpCx, &QLineEdit::textChanged, this, &WidgetActionCentre::slotCx);
    connect(mpCy, &QLineEdit::textChanged, this, &WidgetActionCentre::slotCy);
    connect(mpCz, &QLineEdit::textChanged, this, &WidgetActionCentre::slotCz);
    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionCentre::slotAxis);
}

void WidgetActionCentre::fill(const Action& action)
{
    const Centre c = centre(action);
    // A centre that matches none of the nine points passes -1 to the picker.
    mpReference->setReference(referenceOfFraction(c.cx, c.cy));
    mpCx->setText(numberText(c.cx));
    mpCy->setText(numberText(c.cy));
    mpCz->setText(numberText(c.cz));
    mpAxis->setValue(c.axis);
}

void WidgetActionCentre::store(const Centre& centre)
{
    // The subclass writes the fields into its own record before the change is reported.
    setCentre(action(), centre);
    changed();
}

void WidgetActionCentre::slotReference(int id)
{
    if (!takesEdits())
        return;
    // Picking a point replaces cx and cy and resets cz to 0 but keeps the axis; for example, id 3
    // gives 0.5, 0.5.
    Centre c = centre(action());
    referenceFraction(id, c.cx, c.cy);
    c.cz = 0.0;
    store(c);
}

void WidgetActionCentre::slotCx(const QString& text)
{
    if (!takesEdits())
        return;
    Centre c = centre(action());
    // Each field edit reads the stored centre first, so the other fields are kept. Text that does
    // not parse, such as a lone "-" while typing, stores 0.
    c.cx = text.toDouble();
    store(c);
}

void WidgetActionCentre::slotCy(const QString& text)
{
    if (!takesEdits())
        return;
    Centre c = centre(action());
    c.cy = text.toDouble();
    store(c);
}

void WidgetActionCentre::slotCz(const QString& text)
{
    if (!takesEdits())
        return;
    Centre c = centre(action());
    c.cz = text.toDouble();
    store(c);
}

void WidgetActionCentre::slotAxis(int axis)
{
    if (!takesEdits())
        return;
    Centre c = centre(action());
    c.axis = axis;
    store(c);
}

} // namespace Quarn2D

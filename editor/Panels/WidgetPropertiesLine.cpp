// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesLine.h"

#include "Kit/CentredLabel.h"
#include "Kit/QwtComboBox.h"
#include "Pickers/PickerMath.h"
#include "Pickers/WidgetColorButton.h"
#include "Pickers/WidgetLineStipple.h"
#include "Pickers/WidgetLineWidth.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace Quarn2D {

WidgetPropertiesLine::WidgetPropertiesLine(QWidget* parent) : WidgetPropertiesStyle(parent)
{
    // Connected before the pages exist: the first page reports itself, so a
    // new panel holds "no line" until a record comes.
    connect(mpTabs, &QTabWidget::currentChanged, this, &WidgetPropertiesLine::slotLineType);

    // createLinePage runs before addPages, so the colour button and the four pickers exist for the
    // connections below. Page 0 is the empty No Line page.
    addPages(tr("No Line"), createLinePage(), QIcon(":/icons/iconLine.svg"), tr("Line"));

    connect(mpColor, &WidgetColorButton::signalColorChanged, this, &WidgetPropertiesLine::slotLineColor);
    // The button's finish ends the undo step that its colour changes opened through startChange,
    // so one colour drag stays one step.
    connect(mpColor, &WidgetColorButton::signalFinished, this, &WidgetPropertiesLine::signalFinishUndo);
    // All four pickers are connected through QwtComboBox's int value signal, including the width
    // and stipple pickers.
    const auto picked = qOverload<int>(&QwtComboBox::signalValueChanged);
    connect(mpWidth, picked, this, &WidgetPropertiesLine::slotLineWidth);
    connect(mpStipple, picked, this, &WidgetPropertiesLine::slotLineStipple);
    connect(mpCap, picked, this, &WidgetPropertiesLine::slotCapStyle);
    connect(mpJoint, picked, this, &WidgetPropertiesLine::slotJointStyle);
}

WidgetPropertiesLine::~WidgetPropertiesLine() = default;

QWidget* WidgetPropertiesLine::createLinePage()
{
    QGridLayout* grid = nullptr;
    QWidget* page = createPage(grid);

    mpColor = new WidgetColorButton(page);
    mpWidth = new WidgetLineWidth(page);
    mpStipple = new WidgetLineStipple(page);
    mpCap = new QwtComboBox(page);
    mpCap->setObjectName("cap");
    // Each item's data is its enum value: updateDialog hands that value to setValue, and the slots
    // cast it back to the enum.
    mpCap->addItem(QIcon(":/icons/iconCapButt.svg"), "Butt", static_cast<int>(PropertyLine::CapButt));
    mpCap->addItem(QIcon(":/icons/iconCapSquare.svg"), "Square", static_cast<int>(PropertyLine::CapSquare));
    mpCap->addItem(QIcon(":/icons/iconCapRound.svg"), "Round", static_cast<int>(PropertyLine::CapRound));
    mpJoint = new QwtComboBox(page);
    mpJoint->setObjectName("joint");
    mpJoint->addItem(QIcon(":/icons/iconJointMeter.svg"), "Miter", static_cast<int>(PropertyLine::JointMiter));
    mpJoint->addItem(QIcon(":/icons/iconJointBevel.svg"), "Bevel", static_cast<int>(PropertyLine::JointBevel));
    mpJoint->addItem(QIcon(":/icons/iconJointRound.svg"), "Round", static_cast<int>(PropertyLine::JointRound));

    // Captions sit on rows 0 and 2 with their pickers on rows 1 and 3 below them; cap and joint
    // share the second pair of rows.
    grid->addWidget(centredLabel(tr("Color"), page), 0, 0);
    grid->addWidget(mpColor, 1, 0);
    grid->addWidget(centredLabel(tr("Width"), page), 0, 1);
    grid->addWidget(mpWidth, 1, 1);
    grid->addWidget(centredLabel(tr("Stipple"), page), 0, 2);
    grid->addWidget(mpStipple, 1, 2);
    grid->addWidget(centredLabel(tr("Cap Style"), page), 2, 0);
    grid->addWidget(mpCap, 3, 0);
    grid->addWidget(centredLabel(tr("Joint Style"), page), 2, 1);
    grid->addWidget(mpJoint, 3, 1);
    return page;
}

void WidgetPropertiesLine::setPropertyLine(const PropertyLine& property)
{
    mProperty = property;
    updateDialog();
}

void WidgetPropertiesLine::updateDialog()
{
    mUpdating = true;
    // Every line type except LineNone shows the line page.
    mpTabs->setCurrentIndex(mProperty.lineType() != PropertyLine::LineNone ? 1 : 0);
    mpColor->setColor(mProperty.color());
    // A width from a view file may be any double.
    mpWidth->setValue(saturatedInt(mProperty.lineWidth()));
    // The stipple id and the two styles go to the pickers as ints, the same values their items
    // carry.
    mpStipple->setValue(static_cast<int>(mProperty.lineStippleId()));
    mpCap->setValue(static_cast<int>(mProperty.capStyle()));
    mpJoint->setValue(static_cast<int>(mProperty.jointStyle()));
    mUpdating = false;
}

// Index 0 means no line and index 1 means solid; any other index marks the bit but keeps the type.
void WidgetPropertiesLine::slotLineType(int index)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyLine::ChangedLineType);
    if (index == 0)
        mProperty.setLineType(PropertyLine::LineNone);
    else if (index == 1)
        mProperty.setLineType(PropertyLine::LineSolid);
    registerChange(tr("Line Type"));
}

// Unlike the other line edits, the colour goes through startChange, so the changes of one drag
// merge until the button's finish.
void WidgetPropertiesLine::slotLineColor(Color lineColor)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyLine::ChangedColor);
    mProperty.setColor(lineColor);
    startChange(tr("Line Color"));
}

void WidgetPropertiesLine::slotLineWidth(int linewidth)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyLine::ChangedLineWidth);
    // The width arrives from its picker as an int, so a fractional width loaded from a file
    // becomes a whole number once it is edited here.
    mProperty.setLineWidth(linewidth);
    registerChange(tr("Line Width"));
}

void WidgetPropertiesLine::slotLineStipple(int linestipple)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyLine::ChangedLineStippleId);
    // The picker's int is narrowed to unsigned short, the type of the stipple id.
    mProperty.setLineStippleId(static_cast<unsigned short>(linestipple));
    registerChange(tr("Line Stipple"));
}

void WidgetPropertiesLine::slotCapStyle(int capStyle)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyLine::ChangedCapStyle);
    // The picker's int is cast back to the enum it was stored from.
    mProperty.setCapStyle(static_cast<PropertyLine::ECapStyle>(capStyle));
    registerChange(tr("Cap Style"));
}

void WidgetPropertiesLine::slotJointStyle(int jointStyle)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyLine::ChangedJointStyle);
    mProperty.setJointStyle(static_cast<PropertyLine::EJointStyle>(jointStyle));
    registerChange(tr("Joint Style"));
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesFill.h"

#include "Kit/CentredLabel.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtToolButton.h"
#include "Pickers/WidgetColorButton.h"
#include "Pickers/WidgetFillPatternButton.h"
#include "Pickers/WidgetTextureButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace Quarn2D {

WidgetPropertiesFill::WidgetPropertiesFill(QWidget* parent) : WidgetPropertiesStyle(parent)
{
    // Connected before the pages exist: the first page reports itself, so a
    // new panel holds "no fill" until a record comes.
    connect(mpTabs, &QTabWidget::currentChanged, this, &WidgetPropertiesFill::slotFillType);

    // createFilledPage runs as an argument before addPages, so the colour, pattern, texture and
    // gradient widgets exist for the connections below. Page 0 is the empty No Fill page and page
    // 1 is the filled one.
    addPages(tr("No Fill"), createFilledPage(), QIcon(":/icons/iconGradientNone.svg"), tr("Filled"));

    // Colour changes go through startChange, and each button's signalFinished ends the undo step,
    // so the changes of one colour drag stay in one step.
    connect(mpColor, &WidgetColorButton::signalColorChanged, this, &WidgetPropertiesFill::slotFillColor);
    connect(mpColor2, &WidgetColorButton::signalColorChanged, this, &WidgetPropertiesFill::slotFillColor2);
    connect(mpColor, &WidgetColorButton::signalFinished, this, &WidgetPropertiesFill::signalFinishUndo);
    connect(mpColor2, &WidgetColorButton::signalFinished, this, &WidgetPropertiesFill::signalFinishUndo);
    connect(mpPattern, &WidgetFillPatternButton::signalPatternChanged, this, &WidgetPropertiesFill::slotFillPattern);
    connect(mpTexture, &WidgetTextureButton::signalTextureChanged, this, &WidgetPropertiesFill::slotTexture);
    // The texture button's own finish is left out: texture edits merge into
    // one step until another label comes.
    connect(mpTexture, &WidgetTextureButton::signalRegisterUndo, this, &WidgetPropertiesFill::signalRegisterUndo);
    connect(mpGradients, &QButtonGroup::idClicked, this, &WidgetPropertiesFill::slotGradientType);
}

WidgetPropertiesFill::~WidgetPropertiesFill() = default;

QWidget* WidgetPropertiesFill::createFilledPage()
{
    QGridLayout* grid = nullptr;
    // createPage returns the page and hands back its grid through the pointer passed in.
    QWidget* page = createPage(grid);

    mpColor = new WidgetColorButton(page);
    mpColor2 = new WidgetColorButton(page);
    mpPattern = new WidgetFillPatternButton(page);
    mpTexture = new WidgetTextureButton(page);
    // The colour caption sits on row 0 and the two colour buttons are stacked on rows 1 and 2.
    // Pattern and image each span those two rows, and the gradient caption and buttons take rows 3
    // and 4 across all three columns.
    grid->addWidget(centredLabel(tr("Color"), page), 0, 0);
    grid->addWidget(mpColor, 1, 0);
    grid->addWidget(mpColor2, 2, 0);
    grid->addWidget(centredLabel(tr("Fill Style"), page), 0, 1);
    grid->addWidget(mpPattern, 1, 1, 2, 1);
    grid->addWidget(centredLabel(tr("Image"), page), 0, 2);
    grid->addWidget(mpTexture, 1, 2, 2, 1);
    grid->addWidget(centredLabel(tr("Gradient"), page), 3, 0, 1, 3);

    struct Gradient
    {
        const char* tip;
        const char* icon;
    };
    // Each entry's index becomes its button id, and slotGradientType casts that id straight to
    // EGradientType. The table's order must therefore follow the enum's order, and the loop's 6
    // must equal its length.
    const Gradient gradients[] = {
        {"No Gradient", ":/icons/iconGradientNone.svg"},
        {"Horizontal Gradient", ":/icons/iconGradientHorizontal.svg"},
        {"Vertical Gradient", ":/icons/iconGradientVertical.svg"},
        {"Diagonal Gradient 1", ":/icons/iconGradientDiagonal1.svg"},
        {"Diagonal Gradient 2", ":/icons/iconGradientDiagonal2.svg"},
        {"Radial Gradient", ":/icons/iconGradientRadial.svg"},
    };
    // The group is parented to the panel rather than the page; it only ties the six buttons into
    // one exclusive choice.
    mpGradients = new QwtButtonGroup(this);
    mpGradients->setExclusive(true);
    auto* row = new QHBoxLayout();
    for (int id = 0; id < 6; ++id) {
        auto* button = new QwtToolButton(page);
        button->setObjectName("WidgetPopup");
        button->setCheckable(true);
        button->setIconSize(QSize(32, 32));
        button->setToolTip(tr(gradients[id].tip));
        button->setIcon(QIcon(gradients[id].icon));
        mpGradients->addButton(button, id);
        row->addWidget(button);
    }
    grid->addLayout(row, 4, 0, 1, 3);
    return page;
}

void WidgetPropertiesFill::setPropertyFill(const PropertyFill& property)
{
    mProperty = property;
    updateDialog();
}

void WidgetPropertiesFill::updateDialog()
{
    mUpdating = true;
    mpColor->setColor(mProperty.color());
    mpColor2->setColor(mProperty.color2());
    mpPattern->setPattern(mProperty.fillPatternId());
    mpTexture->setTexture(mProperty.texture());
    mpGradients->setChecked(static_cast<int>(mProperty.gradientType()));
    // Every fill type except FillNone shows the filled page.
    mpTabs->setCurrentIndex(mProperty.fillType() != PropertyFill::FillNone ? 1 : 0);
    mUpdating = false;
}

// Index 0 means no fill and index 1 means solid; any other index marks the bit but leaves the type
// unchanged.
void WidgetPropertiesFill::slotFillType(int index)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyFill::ChangedFillType);
    if (index == 0)
        mProperty.setFillType(PropertyFill::FillNone);
    else if (index == 1)
        mProperty.setFillType(PropertyFill::FillSolid);
    registerChange(tr("Fill Type"));
}

void WidgetPropertiesFill::slotGradientType(int id)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyFill::ChangedGradientType);
    mProperty.setGradientType(static_cast<PropertyFill::EGradientType>(id));
    registerChange(tr("Gradient Type"));
}

// The second colour shares the Fill Color label with the first.
void WidgetPropertiesFill::slotFillColor2(Color fillColor)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyFill::ChangedColor2);
    mProperty.setColor2(fillColor);
    startChange(tr("Fill Color"));
}

void WidgetPropertiesFill::slotFillColor(Color fillColor)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyFill::ChangedColor);
    mProperty.setColor(fillColor);
    startChange(tr("Fill Color"));
}

void WidgetPropertiesFill::slotFillPattern(int id)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyFill::ChangedFillPatternId);
    mProperty.setFillPatternId(id);
    registerChange(tr("Fill Pattern"));
}

void WidgetPropertiesFill::slotTexture(PropertyTexture texture)
{
    if (mUpdating)
        return;
    // Example: an imageId going from 0 to 7 counts as a first image. Going from 7 to 9 does not,
    // and neither does clearing it back to 0.
    const bool firstImage = mProperty.texture().imageId == 0 && texture.imageId != 0;
    // The mask comes from the texture button's own changedProp rather than from a fixed fill bit.
    mProperty.setChangedProp(texture.changedProp);
    mProperty.setTexture(texture);
    startChange(tr("Fill Texture"));
    // The refill comes after startChange, so the line and corner edits the host makes on
    // signalSetImageDefaults land in the undo step this texture edit opened.
    if (firstImage) {
        updateDialog();
        emit signalSetImageDefaults();
    }
}

} // namespace Quarn2D

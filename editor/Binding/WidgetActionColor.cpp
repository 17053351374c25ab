// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionColor.h"

#include "WidgetButtonThreshold.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtComboBox.h"
#include "Pickers/WidgetColorButton.h"

#include <QGridLayout>
#include <QRadioButton>

namespace Quarn2D {

// mpGrid and mpPreview are used here without being created, so they must exist before this body
// runs.
WidgetActionColor::WidgetActionColor(QWidget* parent) : WidgetActionThresholdPage(tr("Color"), parent)
{
    mpId = new QwtComboBox(this);
    mpId->setObjectName("comboId");
    mpId->addItem(tr("Color 1"), 0);
    mpId->addItem(tr("Color 2"), 1);

    mpType = new QwtButtonGroup(this);
    mpType->setExclusive(true);
    const char* const modes[] = {QT_TR_NOOP("Threshold"), QT_TR_NOOP("Color Gradient from to"),
                                 QT_TR_NOOP("Color Component (0.0-1.0)")};
    // The mode radios use ids 0 to 2 in rows 1 to 3 of column 0, and slotType stores that id as
    // the type.
    for (int id = 0; id < 3; ++id) {
        auto* radio = new QRadioButton(tr(modes[id]), this);
        mpType->addButton(radio, id);
        mpGrid->addWidget(radio, id + 1, 0);
    }

    mpColors = new QWidget(this);
    mpColors->setObjectName("colors");
    auto* colors = new QGridLayout(mpColors);
    colors->setContentsMargins(0, 0, 0, 0);
    mpColor1 = new WidgetColorButton(mpColors);
    mpColor1->setObjectName("color1");
    mpColor2 = new WidgetColorButton(mpColors);
    mpColor2->setObjectName("color2");
    colors->addWidget(mpColor1, 0, 0);
    colors->addWidget(mpColor2, 0, 1);

    mpComponent = new QwtComboBox(this);
    mpComponent->setObjectName("comboComponent");
    const char* const components[] = {QT_TR_NOOP("Red"), QT_TR_NOOP("Green"), QT_TR_NOOP("Blue"),
                                      QT_TR_NOOP("Alpha"), QT_TR_NOOP("RGB")};
    for (int code = 0; code < 5; ++code)
        mpComponent->addItem(tr(components[code]), code);

    // Column 1 lines up with the radios: the threshold preview beside Threshold, the colour pair
    // beside the gradient, and the component list beside Color Component.
    mpGrid->addWidget(mpId, 0, 1);
    mpGrid->addWidget(mpPreview, 1, 1);
    mpGrid->addWidget(mpColors, 2, 1);
    mpGrid->addWidget(mpComponent, 3, 1);

    connect(mpType, &QButtonGroup::idClicked, this, &WidgetActionColor::slotType);
    connect(mpId, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionColor::slotId);
    connect(mpColor1, &WidgetColorButton::signalColorChanged, this, &WidgetActionColor::slotColor1);
    connect(mpColor2, &WidgetColorButton::signalColorChanged, this, &WidgetActionColor::slotColor2);
    connect(mpComponent, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetActionColor::slotComponent);
    // A page without an action starts disabled.
    updateDialog();
}

ActionThreshold WidgetActionColor::table() const
{
    // The threshold table is stored inside the colour record rather than as a record of its own.
    return mAction->actionParameterColor().thresholds;
}

void WidgetActionColor::storeTable(const ActionThreshold& threshold)
{
    // The whole record is read, changed and written back, so type, colours and component survive a
    // table edit.
    ActionParameterColor p = mAction->actionParameterColor();
    p.thresholds = threshold;
    mAction->setActionParameterColor(p);
}

void WidgetActionColor::tableStored()
{
    updatePreview();
}

void WidgetActionColor::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // mUpdating makes every slot ignore the signals the setters below may send.
    mUpdating = true;
    const ActionParameterColor p = mAction->actionParameterColor();
    mpType->setChecked(p.type);
    mpId->setValue(p.id);
    updatePreview();
    mpColor1->setColor(p.color1);
    mpColor2->setColor(p.color2);
    mpComponent->setValue(p.component);
    // A type outside 0 to 2 leaves the three controls enabled or disabled as they already were.
    if (p.type >= 0 && p.type <= 2) {
        mpPreview->setEnabled(p.type == 0);
        mpColors->setEnabled(p.type == 1);
        mpComponent->setEnabled(p.type == 2);
    }
    // The Color 1 / Color 2 choice is only shown for Fill Color actions.
    mpId->setVisible(mAction->type() == ActionFillColor);
    mUpdating = false;
}

void WidgetActionColor::store(const ActionParameterColor& p)
{
    mAction->setActionParameterColor(p);
    emit signalChanged();
}

void WidgetActionColor::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterColor p = mAction->actionParameterColor();
    p.type = type;
    mAction->setActionParameterColor(p);
    // Unlike store, a type change refills the page, so the control that matches the new mode is
    // enabled before the change is reported.
    updateDialog();
    emit signalChanged();
}

void WidgetActionColor::slotId(int id)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterColor p = mAction->actionParameterColor();
    p.id = id;
    // A changed id, colour or component only needs writing and reporting, since no other control
    // depends on it.
    store(p);
}

void WidgetActionColor::slotColor1(Color color)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterColor p = mAction->actionParameterColor();
    p.color1 = color;
    store(p);
}

void WidgetActionColor::slotColor2(Color color)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterColor p = mAction->actionParameterColor();
    p.color2 = color;
    store(p);
}

void WidgetActionColor::slotComponent(int component)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterColor p = mAction->actionParameterColor();
    p.component = component;
    store(p);
}

} // namespace Quarn2D

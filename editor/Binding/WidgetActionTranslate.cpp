// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionTranslate.h"

#include "Kit/QwtComboBox.h"

#include <QBoxLayout>

namespace Quarn2D {

// Gives WidgetActionDirection the Translate action's page. The base's axis and type combos sit
// side by side, and direction and setDirection map that pair to and from the action's translate
// parameter.
WidgetActionTranslate::WidgetActionTranslate(QWidget* parent)
    : WidgetActionDirection(tr("Translation"), 4, parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(axisCombo());
    layout->addWidget(typeCombo());
}

WidgetActionDirection::Direction WidgetActionTranslate::direction(const Action& action) const
{
    const ActionParameterTranslate p = action.actionParameterTranslate();
    return {p.axis, p.type};
}

void WidgetActionTranslate::setDirection(Action& action, const Direction& direction) const
{
    // Starts from the stored parameter, so any other fields it holds are written back unchanged.
    ActionParameterTranslate p = action.actionParameterTranslate();
    p.axis = direction.axis;
    p.type = direction.type;
    action.setActionParameterTranslate(p);
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesPanel.h"

namespace Quarn2D {

WidgetPropertiesPanel::WidgetPropertiesPanel(QWidget* parent) : QWidget(parent)
{
}

// Both helpers send the undo label first and signalChanged second; only the undo signal differs
// between them.
void WidgetPropertiesPanel::registerChange(const QString& label)
{
    emit signalRegisterUndo(label);
    emit signalChanged();
}

void WidgetPropertiesPanel::startChange(const QString& label)
{
    emit signalStartUndo(label);
    emit signalChanged();
}

} // namespace Quarn2D

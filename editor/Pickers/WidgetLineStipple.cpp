// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetLineStipple.h"

#include "PreviewImages.h"
#include "Resources/StrokeContainer.h"

#include <QIcon>
#include <QPixmap>

namespace Quarn2D {

WidgetLineStipple::WidgetLineStipple(QWidget* parent) : QwtComboBox(parent)
{
    // Matches the 112 × 3 preview images built below, so they need no scaling.
    setIconSize(QSize(112, 3));
    for (const SmartPtr<Stroke>& stroke : StrokeContainer::instance().strokes()) {
        // No text; the item data is the stroke id, so a selection maps to ids, not positions.
        addItem(QIcon(QPixmap::fromImage(strokeImage(stroke->stipple(), 112, 3))), QString(),
                static_cast<int>(stroke->id()));
    }
    setFixedSize(100, 20);
}

} // namespace Quarn2D

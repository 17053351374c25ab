// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetLineStylePopup.h"

#include "PreviewImages.h"
#include "Resources/StrokeContainer.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace Quarn2D {

WidgetLineStylePopup::WidgetLineStylePopup(QWidget* parent) : WidgetValuePopup(parent)
{
    for (const SmartPtr<Stroke>& stroke : StrokeContainer::instance().strokes()) {
        // The value a button stands for is the stroke id, not its place in the store.
        QToolButton* button = addButton(static_cast<int>(stroke->id()));
        button->setFixedSize(170, 20);
        button->setIconSize(QSize(160, 3));
        // The 160 × 3 preview matches the icon size set just above, inside a 170 × 20 button.
        button->setIcon(QIcon(QPixmap::fromImage(strokeImage(stroke->stipple(), 160, 3))));
    }
    finish();
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetFillStylePopup.h"

#include "PreviewImages.h"
#include "Resources/FillPatternContainer.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace Quarn2D {

WidgetFillStylePopup::WidgetFillStylePopup(QWidget* parent) : WidgetValuePopup(parent)
{
    for (const FillPattern& pattern : FillPatternContainer::instance().pattern()) {
        // Each button's value is the pattern's own index, not its position in the store.
        QToolButton* button = addButton(pattern.index);
        button->setFixedSize(100, 36);
        button->setIconSize(QSize(32, 32));
        // The icon is the same 32 × 32 preview the pattern button shows.
        button->setIcon(QIcon(QPixmap::fromImage(fillPatternImage(pattern))));
    }
    // Called once, after every button has been added.
    finish();
}

} // namespace Quarn2D

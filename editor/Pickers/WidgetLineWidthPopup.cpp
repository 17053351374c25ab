// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetLineWidthPopup.h"

#include "PreviewImages.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace Quarn2D {

WidgetLineWidthPopup::WidgetLineWidthPopup(QWidget* parent) : WidgetValuePopup(parent)
{
    for (int width = 1; width <= 20; ++width) {
        // The button's value is the width itself, 1 to 20.
        QToolButton* button = addButton(width);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setText(QString("%1").arg(width));
        button->setIconSize(QSize(150, 25));
        // Width 20 gives the bar rows 2..21, still inside the 25-pixel icon.
        button->setIcon(QIcon(QPixmap::fromImage(lineWidthBarImage(width))));
    }
    finish();
}

} // namespace Quarn2D

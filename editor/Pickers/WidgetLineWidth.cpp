// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetLineWidth.h"

#include "PreviewImages.h"

#include <QIcon>
#include <QPixmap>

namespace Quarn2D {

WidgetLineWidth::WidgetLineWidth(QWidget* parent) : QwtComboBox(parent)
{
    setIconSize(QSize(100, 10));
    // Text and item data are both the width; the icon is its 100 × 10 preview line.
    for (int width = 1; width <= 12; ++width)
        addItem(QIcon(QPixmap::fromImage(lineWidthLineImage(width))), QString("%1").arg(width), width);
    setFixedSize(100, 20);
}

} // namespace Quarn2D

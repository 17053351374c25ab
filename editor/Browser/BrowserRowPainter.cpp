// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserRowPainter.h"

#include "BrowserItemRole.h"

#include <QBrush>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace Quarn2D {

// The text area starts 4 pixels in and stops 44 pixels short of the right edge, leaving room for
// the lock and eye boxes. Example: for a row from 0 to 199, the text runs 4 to 155, the lock 157
// to 176 and the eye 177 to 196.
QRect browserTextArea(const QRect& row)
{
    return QRect(QPoint(row.left() + 4, row.top()), QPoint(row.right() - 44, row.bottom()));
}

// A 20 by 20 box 2 pixels below the row's top, which fits a row 22 pixels high.
QRect browserIconBox(const QRect& row)
{
    return QRect(row.left() + 4, row.top() + 2, 20, 20);
}

QRect browserLockBox(const QRect& row)
{
    return QRect(row.right() - 42, row.top() + 2, 20, 20);
}

QRect browserEyeBox(const QRect& row)
{
    return QRect(row.right() - 22, row.top() + 2, 20, 20);
}

void paintBrowserRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QRect text = browserTextArea(option.rect);
    // The selection fill covers only the text area, never the boxes.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(text, option.palette.brush(QPalette::Highlight));

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        icon.paint(painter, browserIconBox(option.rect), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        // With an icon, the text starts at 29, past the 4-pixel inset, the 20-pixel box and a
        // 5-pixel gap.
        text.setLeft(option.rect.left() + 29);
    }

    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor colour = option.palette.color(QPalette::Text);
    // The foreground may be stored as a brush, as setForeground does, or as a colour. The brush is
    // tried first.
    if (foreground.canConvert<QBrush>())
        colour = foreground.value<QBrush>().color();
    else if (foreground.canConvert<QColor>())
        colour = foreground.value<QColor>();
    painter->setPen(colour);

    const QString display = index.data(Qt::DisplayRole).toString();
    // section returns the part before the first comma, or the whole text when it has no comma.
    const QString main = display.section(QLatin1Char(','), 0, 0);
    int detailOffset = 0;
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) {
        const QFont rowFont = font.value<QFont>();
        painter->setFont(rowFont);
        // The detail text starts 5 pixels after the main text, measured in the row's own font.
        detailOffset = QFontMetrics(rowFont).horizontalAdvance(main) + 5;
    }
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, main);

    if (index.data(RoleDetailText).toBool()) {
        QFont small;
        small.setPixelSize(12);
        painter->setFont(small);
        painter->setPen(QColor(150, 150, 150));
        // section(1, 1) takes the text between the first and second commas. Example:
        // "Move,(speed)" paints "Move" and then "(speed)" in small grey.
        painter->drawText(text.translated(detailOffset, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          display.section(QLatin1Char(','), 1, 1));
    }
}

} // namespace Quarn2D

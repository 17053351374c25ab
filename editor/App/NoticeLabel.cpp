// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoticeLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace Quarn2D {

NoticeLabel::NoticeLabel(QWidget* parent)
    : QWidget(parent)
{
    // With height for width turned on, layouts ask heightForWidth for the height that fits the
    // width they give.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void NoticeLabel::setText(const QString& text)
{
    mText = text;
    // New text changes both size hints, so the layout has to ask for them again before the
    // repaint.
    updateGeometry();
    update();
}

// The text breaks at blanks where it can and inside a word only when that word does not fit. The
// height is the number of lines times the line spacing, so 3 lines at 16 px give 48.
int NoticeLabel::layOut(QTextLayout& layout, int width) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    // One font: every line is one line spacing below the last, in whole pixels.
    const int step = fontMetrics().lineSpacing();
    int height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less, such as margins wider than the widget, is taken as 1 px.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, height));
        height += step;
    }
    layout.endLayout();
    return height;
}

QStringList NoticeLabel::lines(int width) const
{
    QTextLayout layout(mText);
    // This uses the same layout as painting, so each entry is the slice of mText that is drawn on
    // one line.
    layOut(layout, width);
    QStringList result;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        result.append(mText.mid(line.textStart(), line.textLength()));
    }
    return result;
}

int NoticeLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    QTextLayout layout(mText);
    // The margins are taken off the width before laying out and added back to the height.
    return layOut(layout, width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize NoticeLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // The preferred size is the whole text on one line, plus the margins.
    const int width = fontMetrics().horizontalAdvance(mText) + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize NoticeLabel::minimumSizeHint() const
{
    // Any width will do: the text takes more lines instead.
    const QMargins margins = contentsMargins();
    // The smallest size is four average characters wide and one line high.
    const int width = fontMetrics().averageCharWidth() * 4 + margins.left() + margins.right();
    return QSize(width, fontMetrics().lineSpacing() + margins.top() + margins.bottom());
}

void NoticeLabel::paintEvent(QPaintEvent*)
{
    const QRect room = contentsRect();
    QTextLayout layout(mText);
    // The text is laid out in the contents width and drawn at the contents corner, so it breaks
    // into the same lines that heightForWidth measured.
    layOut(layout, room.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, room.topLeft());
}

void NoticeLabel::changeEvent(QEvent* event)
{
    // A new font or style changes the metrics, so the size hints are asked for again. The base
    // class still handles the event.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace Quarn2D

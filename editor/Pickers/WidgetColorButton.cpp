// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetColorButton.h"

#include "WidgetPropertyColor.h"

#include <QPainter>
#include <QWidgetAction>

namespace Quarn2D {

// The fill-colour icon is scaled to 16 × 16 once here and drawn at (2, 2) on every paint.
WidgetColorButton::WidgetColorButton(QWidget* parent)
    : QToolButton(parent)
    , mIcon(QImage(":/icons/iconFillColor.svg").scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation))
{
    setFixedSize(100, 20);
    // InstantPopup opens the drop-down holding the picker on any click, with no separate arrow.
    setPopupMode(QToolButton::InstantPopup);
    setObjectName("WidgetPopup");
    setToolTip(tr("Select Color"));

    mpPicker = new WidgetPropertyColor(nullptr, true);
    connect(mpPicker, &WidgetPropertyColor::signalColor, this, &WidgetColorButton::slotColor);
    connect(mpPicker, &WidgetPropertyColor::signalClose, this, &WidgetColorButton::slotClose);
    // Forwards the picker's signalFinished unchanged as the button's own.
    connect(mpPicker, &WidgetPropertyColor::signalFinished, this, &WidgetColorButton::signalFinished);
    // The action owns its default widget, so the picker goes with the button.
    mpAction = new QWidgetAction(this);
    mpAction->setDefaultWidget(mpPicker);
    addAction(mpAction);
}

void WidgetColorButton::setColor(Color color)
{
    mColor = color;
    // Keeps the picker on the same colour, so the drop-down opens showing it.
    mpPicker->setColor(color);
    update();
}

void WidgetColorButton::slotColor(Color color)
{
    mColor = color;
    update();
    // mColor is set before the signal, so a receiver reading color() sees the new value.
    emit signalColorChanged(color);
}

void WidgetColorButton::slotClose()
{
    mpAction->trigger();
}

void WidgetColorButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(2, 2, mIcon);
    // Alpha is not shown: a half-transparent colour still reads clearly.
    const QColor opaque(qBound(0, static_cast<int>(mColor.r()), 255),
                        qBound(0, static_cast<int>(mColor.g()), 255),
                        qBound(0, static_cast<int>(mColor.b()), 255));
    // The swatch spans (20, 6) to (width − 14, height − 7), e.g. (86, 13) on the fixed 100 × 20
    // button, leaving the icon uncovered.
    painter.fillRect(QRect(QPoint(20, 6), QPoint(width() - 14, height() - 7)), opaque);
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtSwitch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

QwtSwitch::QwtSwitch(QWidget* parent) : QWidget(parent)
{
    // The fixed width also fixes the maximum width, so layouts keep it at 30 pixels even though
    // sizeHint asks for 40.
    setFixedWidth(30);
    setMinimumHeight(30);
    // Drives the "position" property, so each animation frame goes through setPosition and
    // repaints; the switch owns the animation as its parent.
    mpAnimation = new QPropertyAnimation(this, "position", this);
    mpAnimation->setDuration(kDuration);
}

QSize QwtSwitch::sizeHint() const
{
    return QSize(40, 30);
}

void QwtSwitch::setChecked(bool checked)
{
    // An unchanged state returns here, so a repeated call does not restart the slide.
    if (checked == mChecked)
        return;
    mChecked = checked;
    // A change in mid-slide turns the handle round from where it is.
    mpAnimation->stop();
    mpAnimation->setStartValue(mPosition);
    mpAnimation->setEndValue(checked ? 1.0 : 0.0);
    mpAnimation->start();
}

void QwtSwitch::setPosition(double position)
{
    mPosition = position;
    update();
}

void QwtSwitch::setBackground(const QColor& color)
{
    mBackground = color;
    update();
}

void QwtSwitch::setHandleColor(const QColor& color)
{
    mHandleColor = color;
    update();
}

void QwtSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The click flips the state and only then reports it, since setChecked is silent.
        setChecked(!mChecked);
        emit toggled(mChecked);
    }
    QWidget::mousePressEvent(event);
}

void QwtSwitch::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    // The track is the middle half of the height: at 30 pixels, t = 7 and th = 16.
    const int t = static_cast<int>(h * 0.25);
    const int th = h - 2 * t;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The track colour changes at once while the handle is still sliding.
    painter.setBrush(mChecked ? mAccent : mBackground);
    painter.drawRoundedRect(QRectF(0, t, w, th), th * 0.5, th * 0.5, Qt::AbsoluteSize);
    painter.setBrush(mHandleColor);
    // The handle's left edge runs from 0 at position 0 to w - th at 1: width 30 with th 16 gives
    // 0..14.
    painter.drawEllipse(QRectF((w - th) * mPosition, t, th, th));
}

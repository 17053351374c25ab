// SPDX-License-Identifier: GPL-3.0-or-later
// The pipette, the recent colours and closing.
#include "WidgetPropertyColor.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace Quarn2D {

void WidgetPropertyColor::slotPickStart()
{
    if (mUpdating)
        return;
    // A second press restarts the timer of the running pick: one pick, one
    // cross-hair cursor.
    if (!mPicking) {
        mPicking = true;
        mSampled = false;
        QApplication::setOverrideCursor(Qt::CrossCursor);
    }
    mpPickTimer->start(20);
}

void WidgetPropertyColor::slotPickTimer()
{
    if (mUpdating)
        return;
    const QPoint global = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint local = global - screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const int x = static_cast<int>(std::lround(local.x() * ratio));
    const int y = static_cast<int>(std::lround(local.y() * ratio));
    const QPixmap grab = screen->grabWindow(0, x, y, 1, 1);
    if (grab.isNull())
        return;
    const QImage pixel = grab.toImage();
    if (pixel.isNull())
        return;
    mPickColor = pixel.pixelColor(0, 0);
    mSampled = true;
    mpSwatch->setStyleSheet(QString("background-color: %1;").arg(mPickColor.name()));
}

void WidgetPropertyColor::rememberRecent(const Color& color)
{
    bool listed = false;
    for (auto it = mRecentColors.begin(); it != mRecentColors.end();) {
        if (*it == color) {
            listed = true;
            it = mRecentColors.erase(it);
        } else {
            ++it;
        }
    }
    mRecentColors.insert(mRecentColors.begin(), color);
    if (!listed && mRecentColors.size() > static_cast<size_t>(kRecentCount))
        mRecentColors.pop_back();
}

void WidgetPropertyColor::showEvent(QShowEvent* event)
{
    mShown = true;
    QWidget::showEvent(event);
}

void WidgetPropertyColor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A menu that hides its children and then releases the picker hides it
    // twice; only the first counts as closing.
    if (!mShown)
        return;
    mShown = false;

    if (mPicking) {
        mPicking = false;
        QApplication::restoreOverrideCursor();
        // Only a sample of this pick applies; without one the colour stays.
        if (mSampled) {
            mColor = Color(static_cast<unsigned char>(mPickColor.red()),
                           static_cast<unsigned char>(mPickColor.green()),
                           static_cast<unsigned char>(mPickColor.blue()));
            emit signalColor(mColor);
        }
    }
    mpPickTimer->stop();
    rememberRecent(mColor);
    updateDialog();
    emit signalFinished();
}

void WidgetPropertyColor::slotClose()
{
    if (mUpdating)
        return;
    if (mMenu)
        emit signalClose();
    else
        hide();
}

void WidgetPropertyColor::mousePressEvent(QMouseEvent* event)
{
    // In a menu a press on the background is ours, so the menu stays open.
    if (mMenu) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace Quarn2D

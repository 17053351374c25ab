// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogSplash.h"

#include <QPainter>
#include <QTimer>

namespace Quarn2D {

DialogSplash* DialogSplash::mpSplash = nullptr;

// Created lazily, and the constructor already shows it, so the first call puts it on screen. Once
// finish() or the destructor clears mpSplash, the next call builds a new splash.
DialogSplash* DialogSplash::instance()
{
    if (!mpSplash)
        mpSplash = new DialogSplash;
    return mpSplash;
}

DialogSplash::DialogSplash()
    : QSplashScreen(QPixmap(), Qt::WindowFlags())
    , mpPixmap(std::make_unique<QPixmap>(QStringLiteral(":/images/Quarn2D_Splash.bmp")))
{
    setPixmap(*mpPixmap);
    mpTimer = new QTimer(this);
    mpTimer->setSingleShot(true);
    connect(mpTimer, &QTimer::timeout, this, &DialogSplash::slotTimeout);
    show();
    repaint();
}

DialogSplash::~DialogSplash()
{
    if (mpSplash == this)
        mpSplash = nullptr;
}

void DialogSplash::addEntry(const QString& text)
{
    mLines.append(text);
    // The oldest lines go first: with 15 lines held, adding a 16th removes the first.
    while (mLines.size() > kMaxLines)
        mLines.removeFirst();
    repaint();
}

void DialogSplash::finish()
{
    if (mpSplash == this)
        mpSplash = nullptr;
    mpTimer->start(kCloseDelay);
}

void DialogSplash::slotTimeout()
{
    close();
}

void DialogSplash::mousePressEvent(QMouseEvent*)
{
    close();
}

void DialogSplash::paintEvent(QPaintEvent* event)
{
    QSplashScreen::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(font());
    // Lines start 30 px from the top, 15 px apart, 5 px from the left edge.
    for (int i = 0; i < mLines.size(); ++i)
        painter.drawText(5, 30 + 15 * i, mLines.at(i));
}

} // namespace Quarn2D

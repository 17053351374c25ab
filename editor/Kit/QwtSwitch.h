// SPDX-License-Identifier: GPL-3.0-or-later
// Animated on/off switch: a rounded track with a round handle that slides
// over 250 ms.
#pragma once

#include <QColor>
#include <QWidget>

class QPropertyAnimation;

class QwtSwitch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double position READ position WRITE setPosition)
    Q_PROPERTY(QColor background READ background WRITE setBackground)
    Q_PROPERTY(QColor handleColor READ handleColor WRITE setHandleColor)

public:
    static constexpr int kDuration = 250;

    explicit QwtSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    bool isChecked() const { return mChecked; }
    // Slides the handle to the new end; sends no toggled.
    void setChecked(bool checked);
    double position() const { return mPosition; }
    void setPosition(double position);
    QColor background() const { return mBackground; }
    void setBackground(const QColor& color);
    QColor handleColor() const { return mHandleColor; }
    void setHandleColor(const QColor& color);
    QColor accent() const { return mAccent; }

signals:
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double mPosition = 0.0;
    bool mChecked = false;
    QColor mBackground{192, 192, 192};
    QColor mAccent{0xFF, 0x8F, 0x2C};
    QColor mHandleColor{Qt::white};
    QPropertyAnimation* mpAnimation = nullptr;
};

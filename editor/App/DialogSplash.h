// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up picture with the start-up messages drawn over it.
#pragma once

#include <QPixmap>
#include <QSplashScreen>
#include <QStringList>

#include <memory>

class QTimer;

namespace Quarn2D {

class DialogSplash : public QSplashScreen
{
    Q_OBJECT

public:
    // The current splash; after finish() the next call makes a new one.
    static DialogSplash* instance();

    ~DialogSplash() override;

    // Keeps the newest kMaxLines messages and repaints at once.
    void addEntry(const QString& text);
    // The splash is no longer current and closes 3000 ms later.
    void finish();

    const QStringList& lines() const { return mLines; }
    const QTimer* closeTimer() const { return mpTimer; }

    static constexpr int kMaxLines = 15;
    static constexpr int kCloseDelay = 3000;

public slots:
    void slotTimeout();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DialogSplash();

    QTimer* mpTimer = nullptr;
    QStringList mLines;
    std::unique_ptr<QPixmap> mpPixmap;

    static DialogSplash* mpSplash;
};

} // namespace Quarn2D

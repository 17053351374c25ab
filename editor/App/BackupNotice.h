// SPDX-License-Identifier: GPL-3.0-or-later
// A strip across the main window just above its status bar, for a failed
// automatic backup: the status bar's own message area lies behind its
// permanent widgets at the window's usual widths, so a message there is
// never drawn.
#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QMainWindow;
class QStatusBar;
class QToolButton;

namespace Quarn2D {

class BackupNotice : public QFrame
{
    Q_OBJECT

public:
    // Lies over the window's central area and docks; follows the status bar
    // the window has by now.
    explicit BackupNotice(QMainWindow* window);

    // Shows text (wrapped at blanks to the window's width) with the tool tip.
    void showText(const QString& text, const QString& toolTip);

    QLabel* label() const { return mpLabel; }
    QToolButton* closeButton() const { return mpClose; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QMainWindow* mpWindow = nullptr;
    // Gone before the window while the window is destroyed.
    QPointer<QStatusBar> mpBar;
    QLabel* mpLabel = nullptr;
    QToolButton* mpClose = nullptr;
};

} // namespace Quarn2D

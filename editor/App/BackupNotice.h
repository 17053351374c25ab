// SPDX-License-Identifier: GPL-3.0-or-later
// A strip under the view tabs for a failed automatic backup. It takes its
// own place in the main window's central area, so it lies over nothing of
// the window and nothing can lie over it, whatever the docks do; the status
// bar's own message area lies behind its permanent widgets and is never drawn.
#pragma once

#include <QFrame>

class QToolButton;

namespace Quarn2D {

class NoticeLabel;

class BackupNotice : public QFrame
{
    Q_OBJECT

public:
    // Hidden until there is something to show.
    explicit BackupNotice(QWidget* parent);

    // Shows text (wrapped to the strip's width) with the tool tip.
    void showText(const QString& text, const QString& toolTip);

    NoticeLabel* label() const { return mpLabel; }
    QToolButton* closeButton() const { return mpClose; }

private:
    NoticeLabel* mpLabel = nullptr;
    QToolButton* mpClose = nullptr;
};

} // namespace Quarn2D

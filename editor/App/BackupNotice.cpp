// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackupNotice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>

namespace Quarn2D {

BackupNotice::BackupNotice(QMainWindow* window)
    : QFrame(window)
    , mpWindow(window)
{
    setObjectName("BackupNotice");
    // Its own sheet, so that the editor's or a user's sheet cannot hide it.
    setStyleSheet("QFrame#BackupNotice { background-color: #fff1c2; border-top: 1px solid #e08a1e; }"
                  "QFrame#BackupNotice QLabel { color: #000000; background: transparent; }");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 3, 3);
    mpLabel = new QLabel(this);
    mpLabel->setWordWrap(true);
    mpLabel->setTextFormat(Qt::PlainText);
    mpLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(mpLabel, 1);
    mpClose = new QToolButton(this);
    mpClose->setIcon(QIcon(":/icons/iconCloseTab.svg"));
    mpClose->setIconSize(QSize(16, 16));
    mpClose->setAutoRaise(true);
    mpClose->setToolTip(tr("Close"));
    layout->addWidget(mpClose, 0, Qt::AlignTop);
    connect(mpClose, &QToolButton::clicked, this, &QWidget::hide);

    // The window's own status bar, taken once: asking the window later would
    // reach its layout, which is gone while the window is destroyed.
    mpBar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    window->installEventFilter(this);
    if (mpBar)
        mpBar->installEventFilter(this);
    hide();
}

void BackupNotice::showText(const QString& text, const QString& toolTip)
{
    mpLabel->setText(text);
    // The label has none of its own: a hover over it asks the strip.
    setToolTip(toolTip);
    place();
    show();
}

bool BackupNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible())
        return QFrame::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (watched == mpWindow) {
        // A dock's tab bar, made when docks are tabbed, would lie over it.
        if (type == QEvent::ChildAdded)
            raise();
        else if (type == QEvent::Resize)
            place();
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}

void BackupNotice::place()
{
    raise();
    const int bottom = mpBar && mpBar->isVisibleTo(mpWindow) ? mpBar->y() : mpWindow->height();
    const int width = mpWindow->width();
    const int wrapped = heightForWidth(width);
    const int height = wrapped > 0 ? wrapped : sizeHint().height();
    setGeometry(0, bottom - height, width, height);
}

} // namespace Quarn2D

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

    window->installEventFilter(this);
    if (QStatusBar* bar = window->statusBar())
        bar->installEventFilter(this);
    hide();
}

void BackupNotice::showText(const QString& text, const QString& toolTip)
{
    mpLabel->setText(text);
    setToolTip(toolTip);
    mpLabel->setToolTip(toolTip);
    show();
    place();
}

bool BackupNotice::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (isVisible())
            place();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void BackupNotice::place()
{
    // Docks added or floated later are siblings made after it.
    raise();
    const QStatusBar* bar = mpWindow->statusBar();
    const int bottom = bar && bar->isVisibleTo(mpWindow) ? bar->y() : mpWindow->height();
    const int width = mpWindow->width();
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(0, bottom - height, width, height);
}

} // namespace Quarn2D

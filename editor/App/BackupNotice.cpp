// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackupNotice.h"

#include "NoticeLabel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace Quarn2D {

BackupNotice::BackupNotice(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("BackupNotice");
    // Its own sheet, so that the editor's or a user's sheet cannot hide it.
    setStyleSheet("QFrame#BackupNotice { background-color: #fff1c2; border-top: 1px solid #e08a1e; }"
                  "#BackupNoticeText { color: #000000; background: transparent; }");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 3, 3);
    mpLabel = new NoticeLabel(this);
    mpLabel->setObjectName("BackupNoticeText");
    layout->addWidget(mpLabel, 1);
    mpClose = new QToolButton(this);
    mpClose->setIcon(QIcon(":/icons/iconCloseTab.svg"));
    mpClose->setIconSize(QSize(16, 16));
    mpClose->setAutoRaise(true);
    mpClose->setToolTip(tr("Close"));
    layout->addWidget(mpClose, 0, Qt::AlignTop);
    connect(mpClose, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void BackupNotice::showText(const QString& text, const QString& toolTip)
{
    mpLabel->setText(text);
    // The label has none of its own: a hover over it asks the strip.
    setToolTip(toolTip);
    show();
}

} // namespace Quarn2D

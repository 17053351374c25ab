// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetCollapse.h"

#include <QFrame>
#include <QGridLayout>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>

namespace Quarn2D {

// Builds the section closed: a bold checkable header with a right arrow, a sunken rule beside it,
// and an empty content area held at height 0.
WidgetCollapse::WidgetCollapse(const QString& title, int duration, QWidget* parent)
    : QWidget(parent), mDuration(duration)
{
    mpHeader = new QToolButton(this);
    mpHeader->setObjectName("WidgetCollapse");
    mpHeader->setStyleSheet("QToolButton { border: none; }");
    mpHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mpHeader->setArrowType(Qt::RightArrow);
    mpHeader->setText(title);
    mpHeader->setCheckable(true);
    mpHeader->setChecked(false);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    mpHeader->setFont(bold);

    mpLine = new QFrame(this);
    mpLine->setFrameShape(QFrame::HLine);
    mpLine->setFrameShadow(QFrame::Sunken);
    mpLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    mpContentArea = new QScrollArea(this);
    mpContentArea->setStyleSheet("QScrollArea { background-color: white; border: none; }");
    mpContentArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mpContentArea->setWidgetResizable(true);
    // With the vertical scroll bar off, the area clips its content while its height grows instead
    // of offering to scroll.
    mpContentArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Setting both the minimum and the maximum to 0 keeps the content hidden until the first open.
    mpContentArea->setMinimumHeight(0);
    mpContentArea->setMaximumHeight(0);

    // The group runs three animations together. The first two drive the section's minimum and
    // maximum height, so the surrounding layout follows. The third drives the content area's
    // maximum height, and it must stay last because setContentWidget treats the last animation as
    // the area's.
    mpAnimation = new QParallelAnimationGroup(this);
    mpAnimation->addAnimation(new QPropertyAnimation(this, "minimumHeight"));
    mpAnimation->addAnimation(new QPropertyAnimation(this, "maximumHeight"));
    mpAnimation->addAnimation(new QPropertyAnimation(mpContentArea, "maximumHeight"));

    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mpHeader, 0, 0, 1, 1, Qt::AlignLeft);
    layout->addWidget(mpLine, 0, 2, 1, 1);
    layout->addWidget(mpContentArea, 1, 0, 1, 3);

    connect(mpHeader, &QToolButton::clicked, this, &WidgetCollapse::slotClicked);
}

void WidgetCollapse::setContentWidget(QWidget* content)
{
    mpContentArea->setWidget(content);
    // Example: if the section's size hint is 30 while the area is at 0, and the content hints 120,
    // the section animates from 30 to 150 and the area from 0 to 120.
    const int collapsed = sizeHint().height() - mpContentArea->maximumHeight();
    const int contentHeight = content->sizeHint().height();
    const int last = mpAnimation->animationCount() - 1;
    for (int i = 0; i < last; ++i) {
        auto* animation = static_cast<QPropertyAnimation*>(mpAnimation->animationAt(i));
        animation->setDuration(mDuration);
        animation->setStartValue(collapsed);
        animation->setEndValue(collapsed + contentHeight);
    }
    auto* area = static_cast<QPropertyAnimation*>(mpAnimation->animationAt(last));
    area->setDuration(mDuration);
    area->setStartValue(0);
    area->setEndValue(contentHeight);
}

void WidgetCollapse::slotClicked()
{
    // The clicked signal arrives after the checkable header has toggled, so the checked state read
    // here is already the new one.
    const bool open = mpHeader->isChecked();
    mpHeader->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // Backward plays the same animations from end value to start value, so one set of values
    // serves both opening and closing.
    mpAnimation->setDirection(open ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    mpAnimation->start();
}

} // namespace Quarn2D

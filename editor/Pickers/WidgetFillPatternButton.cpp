// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetFillPatternButton.h"

#include "PreviewImages.h"
#include "Resources/FillPatternContainer.h"
#include "WidgetPropertyFillPattern.h"

#include <QPainter>
#include <QWidgetAction>

namespace Quarn2D {

// Sets up a 100 × 42 button whose drop-down is a pattern grid held by a widget action.
WidgetFillPatternButton::WidgetFillPatternButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setFixedSize(100, 42);
    setObjectName("WidgetPopup");
    setToolTip(tr("Select Fill Pattern"));

    mpPicker = new WidgetPropertyFillPattern(nullptr);
    connect(mpPicker, &WidgetPropertyFillPattern::signalPattern, this, &WidgetFillPatternButton::slotPattern);
    connect(mpPicker, &WidgetPropertyFillPattern::signalClose, this, &WidgetFillPatternButton::slotClose);
    // The action owns its default widget, so the grid goes with the button.
    mpAction = new QWidgetAction(this);
    mpAction->setDefaultWidget(mpPicker);
    addAction(mpAction);
}

void WidgetFillPatternButton::setPattern(int index)
{
    mPattern = index;
    // Keeps the grid's selection on the same index as the button.
    mpPicker->setPattern(index);
    update();
}

void WidgetFillPatternButton::slotClose()
{
    mpAction->trigger();
}

void WidgetFillPatternButton::slotPattern(int index)
{
    mPattern = index;
    // Emitted for the grid's choice, with mPattern already updated.
    emit signalPatternChanged(index);
    update();
}

// The base class draws the button first so the preview goes on top.
void WidgetFillPatternButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    // An index outside the store (-1 too) shows pattern 0.
    const FillPattern* pattern = FillPatternContainer::instance().getPattern(static_cast<unsigned>(mPattern));
    // With no pattern only the plain button stays painted.
    if (!pattern)
        return;
    QPainter painter(this);
    // Centres the 32 × 32 preview: on the 100 × 42 button it lands at (34, 5).
    painter.drawImage(static_cast<int>(width() / 2.0 - 16), static_cast<int>(height() / 2.0 - 16),
                      fillPatternImage(*pattern));
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// A tool button that shows a colour and opens the colour picker as its
// drop-down.
#pragma once

#include "Foundation/Color.h"

#include <QImage>
#include <QToolButton>

class QWidgetAction;

namespace Quarn2D {

class WidgetPropertyColor;

class WidgetColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit WidgetColorButton(QWidget* parent);

    Color color() const { return mColor; }
    // The picker of the drop-down; it lives and dies with the button.
    WidgetPropertyColor* picker() const { return mpPicker; }

public slots:
    // Shows the colour; sends no signal.
    void setColor(Color color);
    void slotColor(Color color);
    void slotClose();

signals:
    // The user changed the colour in the drop-down.
    void signalColorChanged(Color color);
    // The drop-down closed, changed or not.
    void signalFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color mColor;
    QImage mIcon;
    WidgetPropertyColor* mpPicker = nullptr;
    QWidgetAction* mpAction = nullptr;
};

} // namespace Quarn2D

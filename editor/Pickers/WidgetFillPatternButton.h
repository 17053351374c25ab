// SPDX-License-Identifier: GPL-3.0-or-later
// Tool button that shows the current fill pattern and opens the pattern
// grid as its drop-down.
#pragma once

#include <QToolButton>

class QWidgetAction;

namespace Quarn2D {

class WidgetPropertyFillPattern;

class WidgetFillPatternButton : public QToolButton
{
    Q_OBJECT

public:
    explicit WidgetFillPatternButton(QWidget* parent);

    int pattern() const { return mPattern; }
    // The drop-down's grid; it lives and dies with the button.
    WidgetPropertyFillPattern* picker() const { return mpPicker; }

public slots:
    // Shows the pattern; sends no signal.
    void setPattern(int index);
    void slotClose();
    void slotPattern(int index);

signals:
    void signalPatternChanged(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mPattern = 0;
    WidgetPropertyFillPattern* mpPicker = nullptr;
    QWidgetAction* mpAction = nullptr;
};

} // namespace Quarn2D

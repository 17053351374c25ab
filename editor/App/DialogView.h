// SPDX-License-Identifier: GPL-3.0-or-later
// The page of one view tab: the canvas with two scroll bars and a home button.
#pragma once

#include <QWidget>

class QPushButton;
class QScrollBar;

namespace Quarn2D {

class QuarnWidget;

class DialogView : public QWidget
{
    Q_OBJECT

public:
    explicit DialogView(QWidget* parent);

    QuarnWidget* quarnWidget() const { return mpQuarnWidget; }
    QScrollBar* horizontalBar() const { return mpHBar; }
    QScrollBar* verticalBar() const { return mpVBar; }
    QPushButton* homeButton() const { return mpHome; }

    // The scroll bars' value for a view position: truncated toward zero and
    // held in the bar's range (the bar cannot show more).
    static int barValue(double position, int minimum, int maximum);

public slots:
    void slotHSlider(int value);
    void slotVSlider(int value);
    void slotHome();
    // The canvas moved its view: the bars follow without moving it back.
    void slotPosChanged(double x, double y);

signals:
    void signalToolButton(int id);

private:
    void moveCenter(double x, double y);

    QuarnWidget* mpQuarnWidget = nullptr;
    QScrollBar* mpHBar = nullptr;
    QScrollBar* mpVBar = nullptr;
    QPushButton* mpHome = nullptr;
    bool mGuard = false;
};

} // namespace Quarn2D

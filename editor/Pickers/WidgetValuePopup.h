// SPDX-License-Identifier: GPL-3.0-or-later
// Pop-up window of checkable buttons in columns of ten; a press on one sends
// its id and hides the pop-up.
#pragma once

#include <QWidget>

class QGridLayout;
class QToolButton;

namespace Quarn2D {

class QwtButtonGroup;

class WidgetValuePopup : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetValuePopup(QWidget* parent);

    // Checks the button with this id; an id no button has changes nothing.
    void setValue(int value);

public slots:
    void slotValue(int id);

signals:
    void signalValue(int value);

protected:
    // Adds the next button below the previous one, ten to a column.
    QToolButton* addButton(int id);
    // Fixes the size once every button is in.
    void finish();

private:
    QGridLayout* mpLayout = nullptr;
    QwtButtonGroup* mpGroup = nullptr;
    int mCount = 0;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// The part that every action shares: the driving variable, its input range,
// the output range it maps onto and the clamp to that range. The input form
// has the variable on top; the output form (mouse input, whose variable
// receives the value) has it at the bottom.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

class QPushButton;
class QwtSwitch;

namespace Quarn2D {

class QwtLineEdit;
class View;

class WidgetActionParameter : public QGroupBox
{
    Q_OBJECT

public:
    WidgetActionParameter(QWidget* parent, bool output);

    // The view whose variables the picker offers; null offers none.
    void setView(View* view) { mpView = view; }
    // Takes the action (null disables the panel) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotVariable();
    void slotInput1(const QString& text);
    void slotInput2(const QString& text);
    void slotOutput1(const QString& text);
    void slotOutput2(const QString& text);
    void slotLimit(bool on);

private:
    // Stores one field; the panel is not refilled, so typed text stays.
    void store(double ActionParameter::*field, const QString& text);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    View* mpView = nullptr;
    QPushButton* mpVariable = nullptr;
    QwtLineEdit* mpInput1 = nullptr;
    QwtLineEdit* mpInput2 = nullptr;
    QwtLineEdit* mpOutput1 = nullptr;
    QwtLineEdit* mpOutput2 = nullptr;
    QwtSwitch* mpLimit = nullptr;
};

} // namespace Quarn2D

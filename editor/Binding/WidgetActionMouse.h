// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Mouse Input action: which button and event change the variable,
// whether the step is added or set, and the bounds of an added step.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

class QwtSwitch;

namespace Quarn2D {

class QwtComboBox;
class QwtLineEdit;

class WidgetActionMouse : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionMouse(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();
    // Enables the controls that the stored modes and event kind use.
    void updateEnabled();

signals:
    void signalChanged();

private slots:
    void slotButton(int button);
    void slotAction(int event);
    void slotSet(int mode);
    void slotIncMode(int mode);
    void slotIncValue(const QString& text);
    void slotMin(const QString& text);
    void slotMax(const QString& text);
    void slotInvisible(bool on);

private:
    void store(const ActionParameterMouse& parameter);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QwtComboBox* mpButton = nullptr;
    QwtComboBox* mpEvent = nullptr;
    QwtComboBox* mpSetMode = nullptr;
    QwtComboBox* mpIncMode = nullptr;
    QwtLineEdit* mpIncValue = nullptr;
    QwtLineEdit* mpMin = nullptr;
    QwtLineEdit* mpMax = nullptr;
    QwtSwitch* mpInvisible = nullptr;
};

} // namespace Quarn2D

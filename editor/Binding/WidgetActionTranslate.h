// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Translate action: the direction and the kind of translation.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class QwtComboBox;

class WidgetActionTranslate : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionTranslate(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotAxis(int axis);
    void slotType(int type);

private:
    void store(const ActionParameterTranslate& parameter);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QwtComboBox* mpAxis = nullptr;
    QwtComboBox* mpType = nullptr;
};

} // namespace Quarn2D

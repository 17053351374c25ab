// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Translate Node action: the direction, the kind of translation and
// the polygon point that moves.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

class QSpinBox;

namespace Quarn2D {

class QwtComboBox;

class WidgetActionTranslateNode : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionTranslateNode(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotAxis(int axis);
    void slotType(int type);
    void slotNode(int node);

private:
    void store(const ActionParameterTranslateNode& parameter);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QwtComboBox* mpAxis = nullptr;
    QwtComboBox* mpType = nullptr;
    QSpinBox* mpNode = nullptr;
};

} // namespace Quarn2D

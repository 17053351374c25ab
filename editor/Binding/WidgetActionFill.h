// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Fill action: the direction in which the fill level grows.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class QwtButtonGroup;

class WidgetActionFill : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionFill(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotType(int type);

private:
    void addButton(int id, const QString& tip, const QString& icon);

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QwtButtonGroup* mpGroup = nullptr;
};

} // namespace Quarn2D

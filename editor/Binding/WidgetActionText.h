// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Text action: the printf format that turns the value into text.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class QwtLineEdit;

class WidgetActionText : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionText(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotText(const QString& text);

private:
    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QwtLineEdit* mpText = nullptr;
};

} // namespace Quarn2D

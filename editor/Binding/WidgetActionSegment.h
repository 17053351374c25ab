// SPDX-License-Identifier: GPL-3.0-or-later
// Page of an Ellipse Segment action: which segment angle the value drives.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class QwtComboBox;

class WidgetActionSegment : public QGroupBox
{
    Q_OBJECT

public:
    explicit WidgetActionSegment(QWidget* parent);

    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

private slots:
    void slotSegment(int segment);

private:
    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QwtComboBox* mpSegment = nullptr;
};

} // namespace Quarn2D

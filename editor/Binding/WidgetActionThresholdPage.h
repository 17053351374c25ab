// SPDX-License-Identifier: GPL-3.0-or-later
// What the five threshold pages share: the edited action, the preview button
// of its table and the page's own threshold editor.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

class QGridLayout;

namespace Quarn2D {

class DialogThreshold;
class WidgetButtonThreshold;

class WidgetActionThresholdPage : public QGroupBox
{
    Q_OBJECT

public:
    // Takes the action (null disables the page) and refills. An open
    // editor follows another action (it closes for none); the same action
    // again leaves it alone.
    void setAction(SmartPtr<Action> action);
    SmartPtr<Action> action() const { return mAction; }
    virtual void updateDialog() = 0;

    DialogThreshold* thresholdEditor() const { return mpEditor; }
    WidgetButtonThreshold* preview() const { return mpPreview; }

public slots:
    void slotThreshold();
    void slotThreshold(ActionThreshold threshold);

signals:
    void signalChanged();

protected:
    WidgetActionThresholdPage(const QString& title, QWidget* parent);

    // The action's table, and storing a new one into its record.
    virtual ActionThreshold table() const = 0;
    virtual void storeTable(const ActionThreshold& threshold) = 0;
    // After a new table: the Color page refreshes only its preview.
    virtual void tableStored();
    void updatePreview();

    bool mUpdating = false;
    SmartPtr<Action> mAction;
    QGridLayout* mpGrid = nullptr;
    DialogThreshold* mpEditor = nullptr;
    WidgetButtonThreshold* mpPreview = nullptr;
};

} // namespace Quarn2D

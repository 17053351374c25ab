// SPDX-License-Identifier: GPL-3.0-or-later
// What every record panel shares: the guard that keeps a refill from
// reading as an edit, and the signals the host turns into its record's
// signal and into undo steps.
#pragma once

#include <QWidget>

namespace Quarn2D {

class WidgetPropertiesPanel : public QWidget
{
    Q_OBJECT

signals:
    void signalChanged();
    // The label of the undo step to register, or to start or extend.
    void signalRegisterUndo(const QString& label);
    void signalStartUndo(const QString& label);
    void signalFinishUndo();

protected:
    explicit WidgetPropertiesPanel(QWidget* parent);

    // Reports an edit: an undo step of its own, or one that a run of such
    // edits shares, then the change.
    void registerChange(const QString& label);
    void startChange(const QString& label);

    bool mUpdating = false;
};

} // namespace Quarn2D

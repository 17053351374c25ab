// SPDX-License-Identifier: GPL-3.0-or-later
// The dock's property panels, one collapsible section per record kind; each
// panel's edits leave as the host's signal of that record.
#pragma once

#include "PropertyPanels.h"

#include <QWidget>

namespace Quarn2D {

class WidgetCollapse;

class WidgetProperties : public QWidget, public PropertyPanels
{
    Q_OBJECT

public:
    explicit WidgetProperties(QWidget* parent);

signals:
    void signalObjectChanged();
    void signalFillChanged();
    void signalLineChanged();
    void signalRectangleChanged();
    void signalEllipseChanged();
    void signalTextChanged();
    void signalPolygonChanged();
    // The label of the undo step to register, or to start or extend.
    void signalRegisterUndo(const QString& label);
    void signalStartUndo(const QString& label);
    void signalFinishUndo();

public slots:
    // A fill got its first image: no line and square corners go with it.
    void slotSetImageDefaults();

private:
    template <typename Panel>
    Panel* addSection(const QString& title, void (WidgetProperties::*changed)());
};

} // namespace Quarn2D

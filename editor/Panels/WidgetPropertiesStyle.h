// SPDX-License-Identifier: GPL-3.0-or-later
// What the fill and line panels share: the tabs "None" and the style's own
// page, the current one standing for the style's type.
#pragma once

#include "WidgetPropertiesPanel.h"

class QGridLayout;
class QIcon;
class QTabWidget;

namespace Quarn2D {

class WidgetPropertiesStyle : public WidgetPropertiesPanel
{
    Q_OBJECT

protected:
    explicit WidgetPropertiesStyle(QWidget* parent);

    // A page of the tabs, laid out as the panels' grids are.
    QWidget* createPage(QGridLayout*& grid);
    // Adds "None" with its caption, then the style's page.
    void addPages(const QString& noneCaption, QWidget* page, const QIcon& icon, const QString& title);

    QTabWidget* mpTabs = nullptr;
};

} // namespace Quarn2D

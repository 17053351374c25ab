// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesStyle.h"

#include "Kit/CentredLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quarn2D {

// Holds only the tab widget, with a stretch below it so the tabs keep their natural height;
// subclasses fill the tabs.
WidgetPropertiesStyle::WidgetPropertiesStyle(QWidget* parent) : WidgetPropertiesPanel(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    mpTabs = new QTabWidget(this);
    layout->addWidget(mpTabs);
    layout->addStretch(1);
}

// Hands the page's grid back through the reference, with column 4 taking the spare width; the page
// becomes a tab only in addPages.
QWidget* WidgetPropertiesStyle::createPage(QGridLayout*& grid)
{
    auto* page = new QWidget(mpTabs);
    grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    grid->setColumnStretch(4, 1);
    return page;
}

// Called once on empty tabs, None becomes index 0 and the style's page index 1.
void WidgetPropertiesStyle::addPages(const QString& noneCaption, QWidget* page, const QIcon& icon,
                                     const QString& title)
{
    auto* none = new QWidget(mpTabs);
    auto* noneLayout = new QVBoxLayout(none);
    noneLayout->addWidget(centredLabel(noneCaption, none));
    mpTabs->addTab(none, QIcon(":/icons/iconCancel.svg"), tr("None"));
    mpTabs->addTab(page, icon, title);
}

} // namespace Quarn2D

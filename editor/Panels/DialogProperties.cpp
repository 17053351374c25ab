// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogProperties.h"

#include "WidgetPropertiesEllipse.h"
#include "WidgetPropertiesFill.h"
#include "WidgetPropertiesLine.h"
#include "WidgetPropertiesObject.h"
#include "WidgetPropertiesPolygon.h"
#include "WidgetPropertiesRectangle.h"
#include "WidgetPropertiesText.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtToolButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Quarn2D {

// Places the object browser on the left of a splitter, and on the right a grid of page buttons
// above a stacked widget of property panels. The browser's selectionChanged is forwarded to this
// dialog's selectionChanged.
DialogProperties::DialogProperties(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Object Properties"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    mpBrowser = new WidgetObjectBrowser(splitter, false);
    connect(mpBrowser, &WidgetObjectBrowser::selectionChanged, this, &DialogProperties::selectionChanged);
    splitter->addWidget(mpBrowser);

    auto* pages = new QWidget(splitter);
    auto* pagesLayout = new QVBoxLayout(pages);
    auto* buttons = new QGridLayout();
    buttons->setSpacing(1);
    pagesLayout->addLayout(buttons);
    mpStack = new QStackedWidget(pages);
    mpStack->setStyleSheet("QStackedWidget {border: 1px solid #cccccc;}");
    pagesLayout->addWidget(mpStack);
    splitter->addWidget(pages);

    mpPages = new QButtonGroup(this);
    mpPages->setExclusive(true);
    // Each button id must equal its panel's stack index, because idClicked feeds the id straight
    // to setCurrentIndex. addPage appends panels in call order, so the calls have to go in id
    // order.
    mpObject = addPage<WidgetPropertiesObject>(0, tr("Object"), ":/icons/iconShapes.svg",
                                               &DialogProperties::signalObjectChanged);
    mpFill = addPage<WidgetPropertiesFill>(1, tr("Fill"), ":/icons/iconProperties.svg",
                                           &DialogProperties::signalFillChanged);
    mpLine = addPage<WidgetPropertiesLine>(2, tr("Line"), ":/icons/iconLineStyle.svg",
                                           &DialogProperties::signalLineChanged);
    mpRectangle = addPage<WidgetPropertiesRectangle>(3, tr("Rectangle"), ":/icons/iconRectangle.svg",
                                                     &DialogProperties::signalRectangleChanged);
    mpEllipse = addPage<WidgetPropertiesEllipse>(4, tr("Ellipse"), ":/icons/iconCircle.svg",
                                                 &DialogProperties::signalEllipseChanged);
    mpText = addPage<WidgetPropertiesText>(5, tr("Text"), ":/icons/iconText.svg",
                                           &DialogProperties::signalTextChanged);
    mpPolygon = addPage<WidgetPropertiesPolygon>(6, tr("Polygon"), ":/icons/iconCurve.svg",
                                                 &DialogProperties::signalPolygonChanged);
    for (int id = 0; id < mpStack->count(); ++id)
        buttons->addWidget(mpPages->button(id), id / 4, id % 4);
    connect(mpPages, &QButtonGroup::idClicked, mpStack, &QStackedWidget::setCurrentIndex);
    // setChecked emits no clicked signal, so the stack is set to page 0 separately to match.
    mpPages->button(0)->setChecked(true);
    mpStack->setCurrentIndex(0);
    // The fill page's first image changes no line or corners here: only the
    // dock does that.

    auto* close = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &DialogProperties::slotClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addWidget(close);
}

// Registers a checkable button under the given id and adds a new panel to the stack. It passes the
// panel, the dialog and the given member signal to connectPanel.
template <typename Panel>
Panel* DialogProperties::addPage(int id, const QString& text, const char* icon,
                                 void (DialogProperties::*changed)())
{
    auto* button = new QwtToolButton(this);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyleSheet("border: 1px solid #cccccc;");
    mpPages->addButton(button, id);

    auto* panel = new Panel(mpStack);
    connectPanel(panel, this, changed);
    mpStack->addWidget(panel);
    return panel;
}

void DialogProperties::update(View* view)
{
    // The view is stored and also handed to the browser, which rebuilds from it.
    mpView = view;
    mpBrowser->update(view);
}

void DialogProperties::updateSelection()
{
    mpBrowser->updateSelection();
}

void DialogProperties::updateNames()
{
    mpBrowser->updateNames();
}

void DialogProperties::updateValues()
{
}

void DialogProperties::slotClose()
{
    // The result 1 equals QDialog::Accepted.
    done(1);
}

} // namespace Quarn2D

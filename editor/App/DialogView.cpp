// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogView.h"

#include "DialogMain.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace Quarn2D {

namespace {

// Both bars run from -2000 to 2000, and a bar value is used directly as a view centre coordinate:
// x for the horizontal bar and the negated y for the vertical one.
QScrollBar* makeBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(-2000, 2000);
    bar->setPageStep(100);
    bar->setSingleStep(50);
    return bar;
}

} // namespace

DialogView::DialogView(QWidget* parent)
    : QWidget(parent)
    , mpDialogMain(qobject_cast<DialogMain*>(parent))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);

    mpQuarnWidget = new QuarnWidget(this);
    mpVBar = makeBar(Qt::Vertical, this);
    mpHBar = makeBar(Qt::Horizontal, this);
    mpHome = new QPushButton("0", this);
    mpHome->setMaximumSize(17, 17);
    // The style sheet's push button padding would leave no room for the digit.
    mpHome->setStyleSheet("QPushButton { padding: 0px; }");
    mpHome->setToolTip(tr("Center View"));

    // The canvas fills the top left cell, with the vertical bar to its right, the horizontal bar
    // below it, and the home button in the corner between the bars.
    grid->addWidget(mpQuarnWidget, 0, 0);
    grid->addWidget(mpVBar, 0, 1);
    grid->addWidget(mpHBar, 1, 0);
    grid->addWidget(mpHome, 1, 1);

    connect(mpQuarnWidget, &QuarnWidget::posChanged, this, &DialogView::slotPosChanged);
    connect(mpQuarnWidget, &QuarnWidget::signalToolButton, this, &DialogView::signalToolButton);
    connect(mpVBar, &QScrollBar::valueChanged, this, &DialogView::slotVSlider);
    connect(mpHBar, &QScrollBar::valueChanged, this, &DialogView::slotHSlider);
    connect(mpHome, &QPushButton::clicked, this, &DialogView::slotHome);
}

// For example, in the range -2000 to 2000, a position of 2500.7 gives 2000 and -12.9 gives -12.
// NaN gives 0 pulled into the range, so a range of 10 to 20 gives 10.
int DialogView::barValue(double position, int minimum, int maximum)
{
    // Clamped before the cast: a double beyond int (or NaN) has no int value.
    if (std::isnan(position))
        return std::clamp(0, minimum, maximum);
    if (position <= minimum)
        return minimum;
    if (position >= maximum)
        return maximum;
    return static_cast<int>(position);
}

void DialogView::moveCenter(double x, double y)
{
    View* view = mpQuarnWidget->view();
    view->setCenter(x, y);
    // The window is worked out again from the new centre before the slots redraw the canvas.
    view->calcWin();
}

void DialogView::slotHSlider(int value)
{
    // slotPosChanged sets mGuard while the bars follow the canvas, so those value changes do not
    // set the centre a second time.
    if (mGuard)
        return;
    moveCenter(value, mpQuarnWidget->view()->getCenterY());
    mpQuarnWidget->initializeGL();
    mpQuarnWidget->update();
}

void DialogView::slotVSlider(int value)
{
    if (mGuard)
        return;
    // The bar grows downwards, the view's y upwards.
    moveCenter(mpQuarnWidget->view()->getCenterX(), -value);
    mpQuarnWidget->initializeGL();
    mpQuarnWidget->update();
}

void DialogView::slotHome()
{
    moveCenter(0.0, mpQuarnWidget->view()->getCenterY());
    moveCenter(0.0, 0.0);
    mpQuarnWidget->initializeGL();
    mpQuarnWidget->update();
}

void DialogView::slotPosChanged(double x, double y)
{
    // The guard makes the valueChanged signals raised by setValue return early in the slider
    // slots. The y value is negated, so a view y of 300 puts the vertical bar at -300.
    mGuard = true;
    mpHBar->setValue(barValue(x, mpHBar->minimum(), mpHBar->maximum()));
    mpVBar->setValue(barValue(-y, mpVBar->minimum(), mpVBar->maximum()));
    mGuard = false;
}

} // namespace Quarn2D

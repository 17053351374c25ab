// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The scroll area passes wheel turns on and keeps still while Shift is held;
// the tree widget drops its tool tip when the mouse leaves.
#include "Kit/QwtScrollArea.h"
#include "Kit/QwtTreeWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Quarn2D;

namespace {

// Wheel events reach a scroll area through its viewport.
void sendWheel(QAbstractScrollArea* area, int delta)
{
    QWidget* widget = area->viewport();
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

TEST(QwtScrollAreaTest, WheelIsReportedAndScrollsUnlessShiftIsHeld)
{
    QwtScrollArea area;
    auto* content = new QWidget;
    content->setFixedSize(80, 2000);
    area.setWidget(content);
    area.resize(100, 100);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QSignalSpy wheels(&area, &QwtScrollArea::signalWheel);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), area.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&area, &enter);
    EXPECT_TRUE(area.hasFocus());

    QScrollBar* bar = area.verticalScrollBar();
    bar->setValue(bar->maximum());
    const int bottom = bar->value();
    ASSERT_GT(bottom, 0);

    sendWheel(&area, 120);
    ASSERT_EQ(wheels.count(), 1);
    EXPECT_EQ(wheels[0][0].toInt(), 120);
    const int scrolled = bar->value();
    EXPECT_LT(scrolled, bottom);

    QTest::keyPress(&area, Qt::Key_Shift);
    sendWheel(&area, 120);
    ASSERT_EQ(wheels.count(), 2);
    EXPECT_EQ(wheels[1][0].toInt(), 120);
    EXPECT_EQ(bar->value(), scrolled);

    // Keys do not scroll the area itself.
    QTest::keyClick(&area, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), scrolled);

    QTest::keyRelease(&area, Qt::Key_Shift);
    sendWheel(&area, -120);
    EXPECT_EQ(bar->value(), bottom);
}

TEST(QwtScrollAreaTest, TreeWidgetClearsItsToolTipWhenTheMouseLeaves)
{
    QwtTreeWidget tree;
    tree.setToolTip("Object 3");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tree, &leave);
    EXPECT_TRUE(tree.toolTip().isEmpty());
}

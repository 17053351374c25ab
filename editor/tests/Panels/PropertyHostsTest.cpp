// SPDX-License-Identifier: GPL-3.0-or-later
// The dock's property panels and the Object Properties dialog, applied to a
// view the way the main window applies them.
// Runs offscreen.
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtSwitch.h"
#include "Model/Rectangle.h"
#include "Panels/DialogProperties.h"
#include "Panels/WidgetCollapse.h"
#include "Panels/WidgetProperties.h"
#include "Panels/WidgetPropertiesFill.h"
#include "Panels/WidgetPropertiesObject.h"
#include "Panels/WidgetPropertiesRectangle.h"
#include "View/View.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace Quarn2D;

namespace {

// Builds a rectangle of the given size with equal corner radii and a solid line of the given
// colour, owned by the returned SmartPtr.
SmartPtr<Object> rectangle(double width, double height, const Color& lineColor, double radius)
{
    auto* object = new Rectangle;
    PropertyRectangle size;
    size.width = width;
    size.height = height;
    size.radiusX = radius;
    size.radiusY = radius;
    object->setPropertyRectangle(size);
    // The line record is read, changed and written back, so the other line fields keep the
    // object's defaults.
    PropertyLine line = object->propertyLine();
    line.setLineType(PropertyLine::LineSolid);
    line.setColor(lineColor);
    object->setPropertyLine(line);
    return SmartPtr<Object>(object);
}

// Stands in for the main window: applies what a host reports to the view's
// selection and passes its undo signals on; records every signal.
template <typename Host>
struct Applier
{
    // Each lambda logs the signal name and then applies the host's current record, so the log
    // order is the order in which the view received changes.
    Applier(Host& host, View& view) : host(host), view(view)
    {
        QObject::connect(&host, &Host::signalObjectChanged, &context, [this]() {
            log << "object";
            this->view.setPropertyObject(this->host.propertyObject());
        });
        QObject::connect(&host, &Host::signalFillChanged, &context, [this]() {
            log << "fill";
            this->view.setPropertyFill(this->host.propertyFill());
        });
        QObject::connect(&host, &Host::signalLineChanged, &context, [this]() {
            log << "line";
            this->view.setPropertyLine(this->host.propertyLine());
        });
        QObject::connect(&host, &Host::signalRectangleChanged, &context, [this]() {
            log << "rectangle";
            this->view.setPropertyRectangle(this->host.propertyRectangle());
        });
        // Ellipse, text and polygon changes are only logged as other, never applied to the view.
        for (auto signal : {&Host::signalEllipseChanged, &Host::signalTextChanged, &Host::signalPolygonChanged})
            QObject::connect(&host, signal, &context, [this]() { log << "other"; });
        // Undo requests are forwarded with their labels as std::string, so merging and step counts
        // are decided by the view.
        QObject::connect(&host, &Host::signalRegisterUndo, &context, [this](const QString& label) {
            log << "register:" + label;
            this->view.registerUndo(label.toStdString());
        });
        QObject::connect(&host, &Host::signalStartUndo, &context, [this](const QString& label) {
            log << "start:" + label;
            this->view.startUndo(label.toStdString());
        });
        QObject::connect(&host, &Host::signalFinishUndo, &context, [this]() {
            log << "finish";
            this->view.finishUndo();
        });
    }

    // What the main window hands both hosts after a selection change.
    void handIn(const Object& object)
    {
        host.setPropertyObject(object.propertyObject());
        host.setPropertyFill(object.propertyFill());
        host.setPropertyLine(object.propertyLine());
        host.setPropertyRectangle(object.propertyRectangle());
        host.setPropertyEllipse(object.propertyEllipse());
        host.setPropertyText(object.propertyText());
        host.setPropertyPolygon(object.propertyPolygon());
    }

    // Host and view are held by reference and must outlive the Applier.
    Host& host;
    View& view;
    QStringList log;
    // Declared last, so it is destroyed first, and its destruction drops every connection before
    // the log and references go away.
    QObject context;
};

class PropertyHostsTest : public testing::Test
{
protected:
    PropertyHostsTest()
    {
        // A 40 by 20 rectangle with a red line and radius 3 and a 70 by 30 one with a blue line
        // and radius 5, both selected so every applied record reaches both.
        mView.objects().append(rectangle(40, 20, Color(255, 0, 0), 3));
        mView.objects().append(rectangle(70, 30, Color(0, 0, 255), 5));
        for (SmartPtr<Object>& object : mView.objects())
            object->setSelected(true, 0);
        mView.checkSelection();
    }

    Object& first() { return *mView.objects().front(); }
    Object& second() { return *mView.objects().back(); }

    View mView;
};

// A texture whose imageId is 1; after undo the tests expect 0 back.
PropertyTexture firstImage()
{
    PropertyTexture texture;
    texture.imageId = 1;
    return texture;
}

} // namespace

TEST_F(PropertyHostsTest, HandedInRecordsEmitNothing)
{
    WidgetProperties dock(nullptr);
    DialogProperties dialog(nullptr);
    Applier<WidgetProperties> toDock(dock, mView);
    Applier<DialogProperties> toDialog(dialog, mView);
    // Handing in the first object's records must not emit anything from either host, yet both
    // hosts keep the values.
    toDock.handIn(first());
    toDialog.handIn(first());
    EXPECT_TRUE(toDock.log.isEmpty()) << toDock.log.join(' ').toStdString();
    EXPECT_TRUE(toDialog.log.isEmpty()) << toDialog.log.join(' ').toStdString();
    EXPECT_EQ(dock.propertyRectangle().width, 40.0);
    EXPECT_EQ(dialog.propertyLine().color(), Color(255, 0, 0));
}

TEST_F(PropertyHostsTest, EditsApplyOnlyTheirOwnFieldAndMergeByKind)
{
    WidgetProperties dock(nullptr);
    Applier<WidgetProperties> apply(dock, mView);
    apply.handIn(first());
    const size_t undoBefore = mView.undoCount();

    auto* rx = dock.findChild<WidgetPropertiesRectangle*>()->findChild<QwtDoubleSpinBox*>("rx");
    // Three steps on rx merge into one undo step; ry, a different field, opens a second.
    for (int step = 0; step < 3; ++step)
        rx->stepUp();
    EXPECT_EQ(mView.undoCount(), undoBefore + 1);
    auto* ry = dock.findChild<WidgetPropertiesRectangle*>()->findChild<QwtDoubleSpinBox*>("ry");
    ry->stepUp();
    EXPECT_EQ(mView.undoCount(), undoBefore + 2);
    EXPECT_EQ(apply.log.last(), "rectangle");

    // The first rectangle's record went in with every bit; only rx and ry left.
    EXPECT_EQ(second().propertyRectangle().radiusX, 6.0);
    EXPECT_EQ(second().propertyRectangle().radiusY, 4.0);
    EXPECT_EQ(second().propertyRectangle().width, 70.0);
    EXPECT_EQ(first().propertyRectangle().width, 40.0);

    auto* mask = dock.findChild<WidgetPropertiesObject*>()->findChild<QwtSwitch*>("mask");
    // Each of the three mask clicks is a step of its own, taking the count from 2 to 5 above the
    // start.
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(mask, Qt::LeftButton);
    EXPECT_EQ(mView.undoCount(), undoBefore + 5);

    // Bold on and off is one step; the size opens the next.
    auto* bold = dock.findChild<QAbstractButton*>("bold");
    bold->click();
    bold->click();
    EXPECT_EQ(mView.undoCount(), undoBefore + 6);
    auto* size = dock.findChild<QComboBox*>("size");
    size->setCurrentIndex(size->findText("18"));
    EXPECT_EQ(mView.undoCount(), undoBefore + 7);
}

TEST_F(PropertyHostsTest, FirstImageInTheDockDropsLineAndCornersInOneStep)
{
    WidgetProperties dock(nullptr);
    Applier<WidgetProperties> apply(dock, mView);
    apply.handIn(first());
    const size_t undoBefore = mView.undoCount();

    // In the dock a first image sends one start request followed by fill, line and rectangle
    // changes, so the view records all three as a single step.
    dock.findChild<WidgetPropertiesFill*>()->slotTexture(firstImage());
    EXPECT_EQ(apply.log, QStringList({"start:Fill Texture", "fill", "line", "rectangle"}));
    EXPECT_EQ(mView.undoCount(), undoBefore + 1);
    // Both selected objects lose their line and corners, but only the changed fields apply, so the
    // second keeps width 70 and its blue colour.
    for (Object* object : {&first(), &second()}) {
        EXPECT_EQ(object->propertyLine().lineType(), PropertyLine::LineNone);
        EXPECT_EQ(object->propertyRectangle().radiusX, 0.0);
        EXPECT_EQ(object->propertyRectangle().radiusY, 0.0);
    }
    EXPECT_EQ(second().propertyRectangle().width, 70.0);
    EXPECT_EQ(second().propertyLine().color(), Color(0, 0, 255));
    // The dock updates its own line record to match what it sent.
    EXPECT_EQ(dock.propertyLine().lineType(), PropertyLine::LineNone);

    // One undo restores the line, the corners and the empty texture on both objects.
    mView.undo();
    EXPECT_EQ(first().propertyLine().lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(second().propertyLine().lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(second().propertyRectangle().radiusX, 5.0);
    EXPECT_EQ(second().propertyFill().texture().imageId, 0u);
}

TEST_F(PropertyHostsTest, FirstImageInTheDialogLeavesLineAndCorners)
{
    DialogProperties dialog(nullptr);
    Applier<DialogProperties> apply(dialog, mView);
    apply.handIn(first());
    dialog.findChild<WidgetPropertiesFill*>()->slotTexture(firstImage());
    // The dialog's fill panel sends only the fill change, so the second object's line and corners
    // keep their values.
    EXPECT_EQ(apply.log, QStringList({"start:Fill Texture", "fill"}));
    EXPECT_EQ(second().propertyLine().lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(second().propertyRectangle().radiusX, 5.0);
}

TEST(PropertyHostsLayoutTest, SectionsStartCollapsedAndOpenWithTheirAnimation)
{
    WidgetProperties dock(nullptr);
    const QList<WidgetCollapse*> sections = dock.findChildren<WidgetCollapse*>();
    // Seven sections, each starting unchecked with its content area held to height 0.
    ASSERT_EQ(sections.size(), 7);
    for (WidgetCollapse* section : sections) {
        SCOPED_TRACE(section->header()->text().toStdString());
        EXPECT_FALSE(section->header()->isChecked());
        EXPECT_EQ(section->contentArea()->maximumHeight(), 0);
    }
    // Sections come in layout order; index 5 is the text section.
    WidgetCollapse* text = sections.at(5);
    EXPECT_EQ(text->header()->text(), "Text Properties");

    text->header()->click();
    QParallelAnimationGroup* group = text->animation();
    // Clicking the header runs the three-part group forward; the third part grows the content area
    // to its size hint over 300 ms, and the first raises the minimum height by the same amount.
    EXPECT_EQ(group->state(), QAbstractAnimation::Running);
    EXPECT_EQ(group->direction(), QAbstractAnimation::Forward);
    const int contentHeight = text->contentArea()->widget()->sizeHint().height();
    EXPECT_GT(contentHeight, 0);
    ASSERT_EQ(group->animationCount(), 3);
    auto* area = static_cast<QPropertyAnimation*>(group->animationAt(2));
    EXPECT_EQ(area->duration(), 300);
    EXPECT_EQ(area->endValue().toInt(), contentHeight);
    auto* minimum = static_cast<QPropertyAnimation*>(group->animationAt(0));
    EXPECT_EQ(minimum->endValue().toInt() - minimum->startValue().toInt(), contentHeight);
    // Stopping the group keeps the test free of the event loop; the second click only checks that
    // the direction reverses.
    group->stop();

    text->header()->click();
    EXPECT_EQ(group->direction(), QAbstractAnimation::Backward);
    group->stop();
}

TEST(PropertyHostsLayoutTest, DialogPageButtonsSwitchPages)
{
    DialogProperties dialog(nullptr);
    auto* stack = dialog.findChild<QStackedWidget*>();
    auto* group = dialog.findChild<QButtonGroup*>();
    // Button ids match page indices, and page 0 is shown and its button checked at start.
    ASSERT_EQ(stack->count(), 7);
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_TRUE(group->button(0)->isChecked());
    // The ids are visited out of order, so each click must move the stack to that exact page.
    for (int id : {5, 2, 6, 0}) {
        group->button(id)->click();
        EXPECT_EQ(stack->currentIndex(), id);
        EXPECT_TRUE(group->button(id)->isChecked());
    }
    EXPECT_EQ(group->button(5)->text(), "Text");
}

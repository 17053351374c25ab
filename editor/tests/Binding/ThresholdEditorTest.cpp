// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The threshold editor: its table operations, the range bar's markers and
// value editors, the preview strip, and tables no layout can show.
#include "Binding/DialogThreshold.h"
#include "Binding/WidgetButtonThreshold.h"
#include "Binding/WidgetThreshold.h"
#include "Binding/WidgetVisible.h"
#include "Kit/QwtToolButton.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

// Drives the threshold dialog the way a user would and checks the table it ends up with. Each test
// builds an Editor, which shows a DialogThreshold at a fixed size, then presses markers on its
// bar, types into its named fields or clicks its tool buttons. It compares both the dialog's
// current value() and the last table carried by signalChanged. The metatype declaration lets the
// spy's stored QVariant be turned back into an ActionThreshold. The later tests paint the preview
// button directly and check its pixels.
Q_DECLARE_METATYPE(Quarn2D::ActionThreshold)

using namespace Quarn2D;

namespace {

// Gives the table exactly one entry per listed threshold, with every other entry field left at its
// default. The clear is needed because a default ActionThreshold already holds an entry, as the
// default-table cases below show.
ActionThreshold table(double min, double max, std::vector<double> thresholds)
{
    ActionThreshold t;
    t.min = min;
    t.max = max;
    t.values.clear();
    for (double x : thresholds) {
        ThresholdValue v;
        v.threshold = x;
        t.values.push_back(v);
    }
    return t;
}

// Keeps only the thresholds, so comparisons ignore each entry's value, colour and visibility.
std::vector<double> thresholdsOf(const ActionThreshold& t)
{
    std::vector<double> out;
    for (const ThresholdValue& v : t.values)
        out.push_back(v.threshold);
    return out;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPointF pos)
{
    // A move names no triggering button, while press and move report the left button as held and
    // release reports none, so press, move, release reads as one left-button drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A shown dialog, so that the bar has its real size.
struct Editor
{
    DialogThreshold dialog{nullptr};
    // Declared after the dialog, so it is built once the dialog exists and is destroyed before it.
    QSignalSpy changed{&dialog, &DialogThreshold::signalChanged};

    Editor(const ActionThreshold& t, int kind)
    {
        dialog.setValue(t, kind);
        dialog.resize(300, 420);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The table is set again once the window is exposed at 300 by 420, so the bar's positions
        // are computed at its shown size.
        dialog.setValue(t, kind);
    }
    WidgetThreshold* bar() { return dialog.bar(); }
    // Markers are hit 55 pixels in from the bar's right edge, at the height markerY reports. An
    // index without a marker, such as entry 0, fails the expectation.
    QPointF marker(int index)
    {
        double y = 0.0;
        EXPECT_TRUE(bar()->markerY(index, y)) << index;
        return QPointF(bar()->width() - 55, y);
    }
    void select(int index)
    {
        sendMouse(bar(), QEvent::MouseButtonPress, marker(index));
        sendMouse(bar(), QEvent::MouseButtonRelease, marker(index));
        // An ASSERT here ends only select(), not the calling test.
        ASSERT_EQ(bar()->selected(), index);
    }
    QLineEdit* field(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    void enter(const char* name, const QString& text)
    {
        field(name)->setText(text);
        // Emitting editingFinished directly commits the text without the field needing focus.
        emit field(name)->editingFinished();
    }
    QAbstractButton* button(const QString& text)
    {
        for (auto* b : dialog.findChildren<QwtToolButton*>())
            if (b->text() == text)
                return b;
        // A missing button is reported as a failure, and the caller then dereferences null.
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // Reads the first argument of the most recent signal, so at least one signal must have been
    // emitted.
    ActionThreshold reported() { return changed.last().at(0).value<ActionThreshold>(); }
};

} // namespace

TEST(ThresholdEditorTest, TableOperations)
{
    struct Case
    {
        const char* name;
        ActionThreshold start;
        int select;
        const char* field; // null: New
        QString text;
        std::vector<double> thresholds;
        double min;
        double max;
    };
    const ActionThreshold three = table(0, 1, {0, 0.2, 0.6});
    // Each case starts with three entries or a special table and expects a clamped result. Setting
    // min to 0.5 on {0, 0.2, 0.6} leaves {0.5, 0.6}. Setting min to 2, above max 1, moves max to 3
    // and collapses the entries to {2}. Typing "abc" into min gives a min of 0. A threshold of 5
    // on entry 1 stops at its neighbour 0.6, and -1 stops at entry 0's 0. An empty table keeps no
    // entries and keeps the range one wide.
    const Case cases[] = {
        {"new on the default table", ActionThreshold(), -1, nullptr, "", {0, 0.5}, 0, 1},
        {"new after a selected entry", three, 2, nullptr, "", {0, 0.2, 0.6, 0.8}, 0, 1},
        {"min drops boundaries below it", three, -1, "editMin", "0.5", {0.5, 0.6}, 0.5, 1},
        {"min above max", three, -1, "editMin", "2", {2}, 2, 3},
        {"min not a number", table(-1, 1, {-1, 0.5}), -1, "editMin", "abc", {0, 0.5}, 0, 1},
        {"max drops boundaries above it", three, -1, "editMax", "0.4", {0, 0.2}, 0, 0.4},
        {"max below min", three, -1, "editMax", "-1", {-2}, -2, -1},
        {"threshold above its neighbour", three, 1, "editThreshold", "5", {0, 0.6, 0.6}, 0, 1},
        {"threshold below its neighbour", three, 1, "editThreshold", "-1", {0, 0, 0.6}, 0, 1},
        {"min on a table without entries", table(0, 1, {}), -1, "editMin", "5", {}, 5, 6},
        {"max on a table without entries", table(0, 1, {}), -1, "editMax", "-5", {}, -6, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(c.start, 5);
        // Only indices above 0 are pressed: -1 means no selection, and entry 0 has no marker to
        // press.
        if (c.select > 0)
            e.select(c.select);
        if (c.field)
            e.enter(c.field, c.text);
        else
            e.button("New")->click();
        ASSERT_GE(e.changed.count(), 1);
        // The dialog's own value and the reported payload must agree.
        EXPECT_EQ(thresholdsOf(e.dialog.value()), c.thresholds);
        EXPECT_EQ(thresholdsOf(e.reported()), c.thresholds);
        EXPECT_DOUBLE_EQ(e.dialog.value().min, c.min);
        EXPECT_DOUBLE_EQ(e.dialog.value().max, c.max);
    }
}

TEST(ThresholdEditorTest, NewAndDeleteLeaveNothingSelected)
{
    Editor e(ActionThreshold(), 5);
    e.button("New")->click();
    e.button("New")->click();
    // From the default table's single entry at 0, the first New adds 0.5 and the second adds 0.25.
    // Together with "new after a selected entry" (0.6 gives 0.8), this matches inserting midway
    // between the chosen entry and the next threshold or max, with entry 0 chosen when nothing is
    // selected.
    EXPECT_EQ(thresholdsOf(e.dialog.value()), (std::vector<double>{0, 0.25, 0.5}));
    EXPECT_EQ(e.bar()->selected(), -1);
    EXPECT_FALSE(e.button("Delete")->isEnabled());
    EXPECT_FALSE(e.field("editThreshold")->isEnabled());

    e.select(2);
    EXPECT_TRUE(e.button("Delete")->isEnabled());
    // Selecting enables Delete and fills the threshold field with that entry's threshold.
    EXPECT_EQ(e.field("editThreshold")->text(), "0.5");
    e.button("Delete")->click();
    EXPECT_EQ(thresholdsOf(e.reported()), (std::vector<double>{0, 0.25}));
    EXPECT_EQ(e.bar()->selected(), -1);
    EXPECT_FALSE(e.button("Delete")->isEnabled());
}

TEST(ThresholdEditorTest, DraggedMarkerStopsAtNeighbourAndMin)
{
    Editor e(table(0, 1, {0, 0.2, 0.6}), 5);
    // Drags are measured in fractions of the whole bar height. Moving up means a smaller y, hence
    // start minus by times h.
    const int h = e.bar()->height();
    struct Drag
    {
        const char* name;
        int marker;
        double by; // in parts of the range, upwards
        double expected;
    };
    // A drag of 0.7 of the height from 0.2 would pass 0.6, so it stops there. A drag of -0.5 stops
    // at min 0. Entry 2 dragged up 0.9 stops at max 1.
    const Drag drags[] = {{"entry 1 past entry 2", 1, 0.7, 0.6}, {"entry 1 below min", 1, -0.5, 0.0},
                          {"entry 2 past max", 2, 0.9, 1.0}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        // Each drag changes the table, so the same three entries are restored before every drag.
        e.dialog.setValue(table(0, 1, {0, 0.2, 0.6}), 5);
        const QPointF start = e.marker(d.marker);
        sendMouse(e.bar(), QEvent::MouseButtonPress, start);
        sendMouse(e.bar(), QEvent::MouseMove, start - QPointF(0, d.by * h));
        sendMouse(e.bar(), QEvent::MouseButtonRelease, start - QPointF(0, d.by * h));
        EXPECT_DOUBLE_EQ(e.reported().values[d.marker].threshold, d.expected);
    }
}

TEST(ThresholdEditorTest, PressBesideTheMarkersSelectsNone)
{
    Editor e(table(0, 1, {0, 0.2, 0.6}), 5);
    e.select(1);
    // Thirty pixels below marker 1 is off every marker, so the press clears the selection and
    // disables Delete.
    const QPointF beside = e.marker(1) + QPointF(0, 30);
    sendMouse(e.bar(), QEvent::MouseButtonPress, beside);
    EXPECT_EQ(e.bar()->selected(), -1);
    EXPECT_FALSE(e.button("Delete")->isEnabled());
    // Entry 0 has no marker: a press where it would be finds nothing either.
    sendMouse(e.bar(), QEvent::MouseButtonPress, QPointF(e.bar()->width() - 55, e.bar()->height()));
    EXPECT_EQ(e.bar()->selected(), -1);
}

TEST(ThresholdEditorTest, LineWidthEntryShowsItsBarAndNumber)
{
    ActionThreshold t;
    // Relies on the default table's single entry, giving it a value of 4.
    t.values[0].value = 4;
    Editor e(t, 8);
    ASSERT_EQ(e.bar()->buttons().size(), 1u);
    QPushButton* button = e.bar()->buttons()[0];
    const QImage icon = button->icon().pixmap(button->iconSize()).toImage();
    int barRows = 0;
    for (int y = 0; y < icon.height(); ++y)
        barRows += qAlpha(icon.pixel(40, y)) == 255 && qGray(icon.pixel(40, y)) == 0;
    EXPECT_EQ(barRows, 4);
    // The number is drawn left of the bar.
    bool text = false;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < 18; ++x)
            text = text || qAlpha(icon.pixel(x, y)) > 128;
    EXPECT_TRUE(text);
}

TEST(ThresholdEditorTest, VisiblePopupStoresTheChoice)
{
    Editor e(table(0, 1, {0, 0.5}), 5);
    // With kind 5, entry 1's button is labelled by its visibility.
    QPushButton* upper = e.bar()->buttons()[1];
    EXPECT_EQ(upper->text(), "Visible");
    QTest::mouseClick(upper, Qt::LeftButton);
    auto* popup = qobject_cast<WidgetVisible*>(e.bar()->valueEditor());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    QAbstractButton* notVisible = nullptr;
    for (auto* b : popup->findChildren<QAbstractButton*>()) {
        if (b->text() == "Visible") {
            EXPECT_TRUE(b->isChecked());
        }
        if (b->text() == "Not Visible")
            notVisible = b;
    }
    ASSERT_NE(notVisible, nullptr);
    QTest::mouseClick(notVisible, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    // Choosing Not Visible closes the popup and stores visible false with a value of 0 in entry 1
    // alone, and the button's label follows.
    const ThresholdValue stored = e.reported().values[1];
    EXPECT_FALSE(stored.visible);
    EXPECT_EQ(stored.value, 0.0);
    EXPECT_TRUE(e.reported().values[0].visible);
    EXPECT_EQ(e.bar()->buttons()[1]->text(), "Not Visible");
}

TEST(ThresholdEditorTest, DefaultVisiblePreviewIsOneGreenSegment)
{
    WidgetButtonThreshold button(nullptr);
    button.resize(100, 30);
    button.setValue(ActionThreshold(), 5);
    const QImage image = button.grab().toImage();
    // The default table under kind 5 is one entry, so the left edge, middle and right edge all
    // show the same light green.
    for (int x : {1, 50, 98})
        EXPECT_EQ(QColor(image.pixel(x, 15)).name(), "#ccffcc") << x;
}

// A bar, its buttons and the preview draw nothing in proportion for these;
// the sanitizers catch any value that reaches an int conversion unchecked.
TEST(ThresholdEditorTest, TablesWithoutADrawableRangePaintSafely)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        ActionThreshold t;
        bool drawable;
    };
    // This table has a range that can be drawn but values far outside it, including NaN, so it is
    // painted without the comparison.
    ActionThreshold huge = table(0, 1, {0, 1e300});
    huge.values[0].value = 1e300;
    huge.values[1].value = nan;
    const Case cases[] = {
        {"min equals max", table(1, 1, {1, 1}), false},
        {"min above max", table(2, 1, {2, 1.5}), false},
        {"infinite max", table(0, inf, {0, 5}), false},
        {"NaN min", table(nan, 1, {nan, 0.5}), false},
        {"threshold of 1e300", huge, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every kind from 5 to 10 is painted, both through a shown editor (grab forces a paint)
        // and through a standalone preview.
        for (int kind = 5; kind <= 10; ++kind) {
            Editor e(c.t, kind);
            e.dialog.grab();
            WidgetButtonThreshold preview(nullptr);
            preview.resize(120, 30);
            preview.setValue(c.t, kind);
            const QImage drawn = preview.grab().toImage();
            if (!c.drawable) {
                // A range that cannot be drawn must paint the same as that table under kind 0, so
                // nothing kind-specific is drawn.
                preview.setValue(c.t, 0);
                EXPECT_EQ(drawn, preview.grab().toImage()) << kind;
            }
        }
    }
}

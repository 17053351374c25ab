// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// Edits from the two property hosts and the Object Properties fields: applied
// to the current view and copied into the other host; the undo and selection
// slots; what the updating flag holds back.
#include "App/DialogMain.h"

#include "App/DialogStatusBar.h"
#include "App/Quarn.h"
#include "Foundation/Observer.h"
#include "Model/Group.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Panels/WidgetPropertiesRectangle.h"

#include "support/EditorStart.h"
#include "support/MainWindowParts.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::MainWindowParts;
using QuarnEditorTest::PaintCounter;
using QuarnEditorTest::parseEditorArguments;

// Runs at static initialisation, before any fixture builds its DialogMain.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// Full-opacity colours. The two directions use different values, so the second pass shows that it
// overwrote the first.
const Color kRed(255, 0, 0, 255);
const Color kGreen(0, 255, 0, 255);

// Builds a 40 by 40 rectangle with no outline at (x, y), with its vertex list computed; the name
// is written with the ChangedName bit set, as every record edit below does.
SmartPtr<Object> square(double x, double y, const std::string& name)
{
    auto* rectangle = new Rectangle;
    PropertyRectangle geometry = rectangle->propertyRectangle();
    geometry.width = 40;
    geometry.height = 40;
    rectangle->setPropertyRectangle(geometry);
    PropertyLine line = rectangle->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    rectangle->setPropertyLine(line);
    rectangle->moveTo(x, y);
    rectangle->calcVertexList();
    PropertyObject named = rectangle->propertyObject();
    named.name = name;
    named.setChangedProp(PropertyObject::ChangedName);
    rectangle->setPropertyObject(named);
    return SmartPtr<Object>(rectangle);
}

// Places each 2D point at z 0 and computes the geometry; the closed flag is left as the record has
// it.
SmartPtr<Object> polygon(const std::vector<glm::vec2>& points)
{
    auto* shape = new Polygon;
    PropertyPolygon record;
    for (const glm::vec2& at : points) {
        PropertyPolygon::Point point;
        point.position = glm::vec3(at, 0.0f);
        record.points.push_back(point);
    }
    shape->setPropertyPolygon(record);
    shape->calcGeometry();
    return SmartPtr<Object>(shape);
}

// Copies the positions so a later comparison can show that an edit left every point in place.
std::vector<glm::vec3> pointsOf(const SmartPtr<Object>& object)
{
    std::vector<glm::vec3> out;
    for (const PropertyPolygon::Point& point : object->propertyPolygon().points)
        out.push_back(point.position);
    return out;
}

// Counts notifications per code; codes must stay below 16, the size of the array.
struct NotifyCounter : Observer
{
    // Indexes counts by the code directly, with no range check.
    void update(Model*, int code) override { ++counts[code]; }
    int counts[16] = {};
};

class DialogMainMirrorTest : public testing::Test
{
protected:
    // The body runs after every member below is built in declaration order, so main, the tab and
    // its view already exist.
    DialogMainMirrorTest()
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        view->attach(&notified);
    }
    // Detaches before the members are destroyed, because notified is destroyed before main, which
    // still holds the view.
    ~DialogMainMirrorTest() override { view->detach(&notified); }

    // Objects appended to the view, those named selected, with their handles.
    void select(const std::vector<SmartPtr<Object>>& objects, const std::vector<SmartPtr<Object>>& selected)
    {
        // Objects are appended to the view only here, so a square that is never passed in stays
        // outside it.
        for (const SmartPtr<Object>& object : objects)
            view->objects().append(object);
        // Clears the selection first, so only the objects named in selected end up selected.
        view->clearSelection(true);
        for (const SmartPtr<Object>& object : selected)
            view->selectObject(object, true);
        // Settles the selection and recomputes the handles before the hosts are told.
        view->checkSelection();
        view->calcSticky();
        // Calls the main window as the observer with NotifySelection, which fills both hosts from
        // the new selection.
        main.update(nullptr, NotifySelection);
    }

    // One record edited in one host with mask and value set by edit, sent
    // with that host's signal, then the same from the other host.
    template <class Value, class Edit, class Read>
    void checkBothWays(void (WidgetProperties::*dockSignal)(), void (DialogProperties::*dialogSignal)(),
                       const QString& kind, Value fromDock, Value fromDialog, Edit edit, Read read)
    {
        {
            SCOPED_TRACE("from the dock");
            // Clears the recorded refresh calls so that only this edit's calls are checked.
            parts.clearCalls();
            edit(*parts.dock, fromDock);
            // Paints are reset after loading the host, so only the signal's repaint is counted.
            paints.reset();
            (parts.dock->*dockSignal)();
            EXPECT_EQ(read(*a), fromDock);
            EXPECT_EQ(read(*b), fromDock);
            // loose is not selected and must keep its value.
            EXPECT_NE(read(*loose), fromDock);
            // The dialog was never edited here, so matching values prove that the dock's record
            // was copied into it.
            EXPECT_EQ(read(*parts.dialog), fromDock);
            // The refresh record is a space-separated list of record kinds; the expected kind must
            // be in it.
            EXPECT_TRUE(parts.dialogRefresh().split(' ').contains(kind));
            EXPECT_TRUE(paints.repainted());
        }
        {
            SCOPED_TRACE("from the dialog");
            parts.clearCalls();
            edit(*parts.dialog, fromDialog);
            paints.reset();
            (parts.dialog->*dialogSignal)();
            EXPECT_EQ(read(*a), fromDialog);
            EXPECT_EQ(read(*b), fromDialog);
            EXPECT_EQ(read(*parts.dock), fromDialog);
            EXPECT_TRUE(parts.dockRefresh().split(' ').contains(kind));
            EXPECT_TRUE(paints.repainted());
        }
    }

    // The comma expression parses the arguments before main is constructed, because members
    // initialise in declaration order.
    bool mParsed = (parseEditorArguments({}), true);
    DialogMain main;
    MainWindowParts parts{main};
    // page must stay declared before view and paints, which are taken from it.
    DialogView* page = addViewTab(main);
    View* view = page->quarnWidget()->view();
    PaintCounter paints{page->quarnWidget()};
    NotifyCounter notified;
    // a and b lie 200 apart on the x axis with loose below them; all three keep a zero corner
    // radius.
    SmartPtr<Object> a = square(-100, 0, "A");
    SmartPtr<Object> b = square(100, 0, "B");
    SmartPtr<Object> loose = square(0, 200, "Loose");
};

} // namespace

TEST_F(DialogMainMirrorTest, FillColourFromEitherHostReachesTheSelectionAndTheOtherHostOnce)
{
    select({a, b, loose}, {a, b});
    // Each row loads a record into one host, emits that host's fill signal and reads the other
    // host back.
    const struct
    {
        const char* name;
        std::function<void(const PropertyFill&)> load;
        std::function<void()> send;
        std::function<PropertyFill()> other;
        std::function<QString()> otherRefresh;
        Color color;
    } rows[] = {
        {"properties dialog", [&](const PropertyFill& r) { parts.dialog->setPropertyFill(r); },
         [&] { emit parts.dialog->signalFillChanged(); }, [&] { return parts.dock->propertyFill(); },
         [&] { return parts.dockRefresh(); }, kRed},
        {"dock", [&](const PropertyFill& r) { parts.dock->setPropertyFill(r); },
         [&] { emit parts.dock->signalFillChanged(); }, [&] { return parts.dialog->propertyFill(); },
         [&] { return parts.dialogRefresh(); }, kGreen},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from the selection's current fill, so only the fields changed below differ from
        // it.
        PropertyFill record = view->getSelectedPropertyFill();
        record.setColor(row.color);
        record.setFillPatternId(9); // not flagged: stays as the objects have it
        // Only the colour bit is set, so the pattern id of 9 must not be applied.
        record.setChangedProp(PropertyFill::ChangedColor);
        parts.clearCalls();
        row.load(record);
        paints.reset();
        row.send();
        EXPECT_EQ(a->propertyFill().color(), row.color);
        EXPECT_EQ(b->propertyFill().color(), row.color);
        // The objects keep their own pattern id because only flagged fields are applied.
        EXPECT_NE(a->propertyFill().fillPatternId(), 9);
        EXPECT_NE(loose->propertyFill().color(), row.color);
        EXPECT_TRUE(paints.repainted());
        EXPECT_EQ(row.other().color(), row.color);
        // The other host is handed the fill record and nothing else.
        EXPECT_EQ(row.otherRefresh(), "Fill");
    }
}

TEST_F(DialogMainMirrorTest, EveryRecordSlotAppliesAndCopiesIntoTheOtherHost)
{
    select({a, b, loose}, {a, b});
    {
        SCOPED_TRACE("object");
        // Both lambdas are generic, so read() works on an object and on either host, since all of
        // them expose the same getters.
        checkBothWays(
            &WidgetProperties::signalObjectChanged, &DialogProperties::signalObjectChanged, "Object",
            std::string("Pump"), std::string("Valve"),
            [](auto& host, const std::string& name) {
                PropertyObject r = host.propertyObject();
                r.name = name;
                r.setChangedProp(PropertyObject::ChangedName);
                host.setPropertyObject(r);
            },
            [](auto& holder) { return holder.propertyObject().name; });
        // A rename also asks the browser to update its names.
        EXPECT_TRUE(parts.browserRefresh().contains("updateNames"));
    }
    {
        SCOPED_TRACE("line");
        checkBothWays(
            &WidgetProperties::signalLineChanged, &DialogProperties::signalLineChanged, "Line", 7.0,
            9.0,
            [](auto& host, double width) {
                PropertyLine r = host.propertyLine();
                r.setLineWidth(width);
                r.setChangedProp(PropertyLine::ChangedLineWidth);
                host.setPropertyLine(r);
            },
            [](auto& holder) { return holder.propertyLine().lineWidth(); });
    }
    {
        SCOPED_TRACE("rectangle");
        checkBothWays(
            &WidgetProperties::signalRectangleChanged, &DialogProperties::signalRectangleChanged,
            "Rectangle", 5.0, 8.0,
            [](auto& host, double radius) {
                PropertyRectangle r = host.propertyRectangle();
                r.radiusX = radius;
                r.setChangedProp(PropertyRectangle::ChangedRadiusX);
                host.setPropertyRectangle(r);
            },
            [](auto& holder) { return holder.propertyRectangle().radiusX; });
    }
    {
        SCOPED_TRACE("ellipse");
        checkBothWays(
            &WidgetProperties::signalEllipseChanged, &DialogProperties::signalEllipseChanged, "Ellipse",
            45.0, 90.0,
            [](auto& host, double angle) {
                PropertyEllipse r = host.propertyEllipse();
                r.a1 = angle;
                r.setChangedProp(PropertyEllipse::ChangedA1);
                host.setPropertyEllipse(r);
            },
            [](auto& holder) { return holder.propertyEllipse().a1; });
    }
    {
        SCOPED_TRACE("text");
        checkBothWays(
            &WidgetProperties::signalTextChanged, &DialogProperties::signalTextChanged, "Text",
            std::string("Hello"), std::string("World"),
            [](auto& host, const std::string& text) {
                PropertyText r = host.propertyText();
                r.text = text;
                r.setChangedProp(PropertyText::ChangedText);
                host.setPropertyText(r);
            },
            [](auto& holder) { return holder.propertyText().text; });
    }
}

TEST_F(DialogMainMirrorTest, AnEditInTheDocksPanelShowsInTheDialogsPage)
{
    select({a, b, loose}, {a, b});
    // Finds the rectangle panel inside a host, then its spin box by object name.
    auto radiusBox = [](QWidget& host, const char* name) {
        return host.findChild<WidgetPropertiesRectangle*>()->findChild<QwtDoubleSpinBox*>(name);
    };
    QwtDoubleSpinBox* typed = radiusBox(*parts.dock, "rx");
    QwtDoubleSpinBox* shown = radiusBox(*parts.dialog, "rx");
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(shown, nullptr);
    // The squares have a zero radius, so the dialog's box starts at 0.
    ASSERT_DOUBLE_EQ(shown->value(), 0.0);

    // Stepping goes through the spin box itself, as a user would; the result is read back because
    // the step size belongs to the box.
    for (int step = 0; step < 3; ++step)
        typed->stepUp();
    const double radius = typed->value();
    ASSERT_GT(radius, 0.0);
    EXPECT_DOUBLE_EQ(a->propertyRectangle().radiusX, radius);
    EXPECT_DOUBLE_EQ(b->propertyRectangle().radiusX, radius);
    // The unselected square keeps its zero radius.
    EXPECT_DOUBLE_EQ(loose->propertyRectangle().radiusX, 0.0);
    // The dialog's page shows the value typed in the dock without being touched.
    EXPECT_DOUBLE_EQ(shown->value(), radius);
    EXPECT_DOUBLE_EQ(parts.dialog->propertyRectangle().radiusX, radius);
}

TEST_F(DialogMainMirrorTest, ClosedSwitchFromEitherHostClosesEverySelectedPolygonKeepingItsPoints)
{
    SmartPtr<Object> first = polygon({{0, 0}, {40, 0}, {40, 30}});
    SmartPtr<Object> second = polygon({{-5, -5}, {-50, 10}, {0, 70}, {20, 20}});
    SmartPtr<Object> member = polygon({{1, 1}, {9, 1}, {5, 8}});
    SmartPtr<Object> group(new Group);
    group->objects().append(member);
    SmartPtr<Object> open = polygon({{100, 0}, {140, 0}, {120, 30}});
    // The group is selected, not its member, yet reached lists the member: the switch reaches
    // polygons inside a selected group.
    select({first, second, group, open}, {first, second, group});
    const std::vector<SmartPtr<Object>> reached = {first, second, member};
    // The points are saved before any edit so they can be compared afterwards.
    std::vector<std::vector<glm::vec3>> points;
    for (const SmartPtr<Object>& object : reached)
        points.push_back(pointsOf(object));

    const struct
    {
        const char* name;
        std::function<void(const PropertyPolygon&)> load;
        std::function<void()> send;
        std::function<PropertyPolygon()> other;
    } rows[] = {
        {"dock", [&](const PropertyPolygon& r) { parts.dock->setPropertyPolygon(r); },
         [&] { emit parts.dock->signalPolygonChanged(); }, [&] { return parts.dialog->propertyPolygon(); }},
        {"properties dialog", [&](const PropertyPolygon& r) { parts.dialog->setPropertyPolygon(r); },
         [&] { emit parts.dialog->signalPolygonChanged(); }, [&] { return parts.dock->propertyPolygon(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with every selected polygon open again.
        view->setPolygonClosed(false);
        // The host holds the first polygon's record, points and all.
        PropertyPolygon record = view->getSelectedPropertyPolygon();
        // The record holds the first polygon's three points.
        ASSERT_EQ(record.points.size(), 3u);
        record.closed = true;
        record.setChangedProp(PropertyPolygon::ChangedClosed);
        row.load(record);
        paints.reset();
        row.send();
        for (size_t i = 0; i < reached.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(reached[i]->propertyPolygon().closed);
            // Points are unchanged: the second polygon keeps its four points even though the
            // record carried three, because only the closed bit is applied.
            EXPECT_EQ(pointsOf(reached[i]), points[i]);
        }
        // The unselected polygon stays open.
        EXPECT_FALSE(open->propertyPolygon().closed);
        EXPECT_TRUE(row.other().closed);
        EXPECT_TRUE(paints.repainted());

        // Without the closed bit nothing of the record reaches the objects.
        record.closed = false;
        // A mask of 0 flags nothing, so closed = false is not applied and the polygons stay
        // closed.
        record.setChangedProp(0);
        row.load(record);
        row.send();
        for (size_t i = 0; i < reached.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(reached[i]->propertyPolygon().closed);
            EXPECT_EQ(pointsOf(reached[i]), points[i]);
        }
    }
}

TEST_F(DialogMainMirrorTest, GeometryFieldsMoveAndSizeTheSelection)
{
    // Only a is selected, so loose must not move.
    select({a, loose}, {a});
    const struct
    {
        const char* name;
        QwtDoubleSpinBox* field;
        double value;
        std::function<double()> read;
    } rows[] = {
        {"X", parts.x(), 120, [&] { return view->getSelectionX(); }},
        {"Y", parts.y(), -35, [&] { return view->getSelectionY(); }},
        {"W", parts.width(), 90, [&] { return view->getSelectionWidth(); }},
        {"H", parts.height(), 15, [&] { return view->getSelectionHeight(); }},
    };
    // X and Y run before W and H, so the size edits are made on the moved selection.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        paints.reset();
        row.field->setValue(row.value);
        EXPECT_NEAR(row.read(), row.value, 1e-6);
        EXPECT_TRUE(paints.repainted());
    }
    // a still reads x 120 after the size edits.
    EXPECT_NEAR(a->x(), 120, 1e-6);
    EXPECT_NEAR(loose->x(), 0, 1e-6);
    // The position fields refresh the dock's object panel.
    EXPECT_NEAR(parts.dock->propertyObject().x, 120, 1e-6);
    EXPECT_NEAR(parts.dock->propertyObject().y, -35, 1e-6);

    // The View answers with the handles' code: X follows, Z keeps what was typed.
    parts.z()->setValue(7);
    {
        // The blocker stops this edit from reaching the main window, so only the field shows 0.
        QSignalBlocker blocker(parts.x());
        parts.x()->setValue(0);
    }
    // Recomputing the handles makes the View refill the fields: X is rewritten to the selection's
    // 120 while Z keeps the 7 typed into it.
    view->calcSticky();
    EXPECT_DOUBLE_EQ(parts.z()->value(), 7.0);
    EXPECT_NEAR(parts.x()->value(), 120, 1e-6);
}

TEST_F(DialogMainMirrorTest, WhileTheFlagIsSetOnlyTheUndoAndSelectionSlotsAct)
{
    select({a, loose}, {a});
    // Records every host slot would apply if it acted.
    PropertyObject object = parts.dock->propertyObject();
    object.name = "Probe";
    object.setChangedProp(PropertyObject::ChangedName);
    PropertyFill fill = parts.dock->propertyFill();
    fill.setColor(kGreen);
    fill.setChangedProp(PropertyFill::ChangedColor);
    PropertyLine line = parts.dock->propertyLine();
    line.setLineWidth(9);
    line.setChangedProp(PropertyLine::ChangedLineWidth);
    PropertyRectangle rectangle = parts.dock->propertyRectangle();
    rectangle.radiusX = 6;
    rectangle.setChangedProp(PropertyRectangle::ChangedRadiusX);

    // probed makes the body run only once, even if the name field changes again inside it.
    bool probed = false;
    size_t undoSteps = 0;
    int stickyBefore = 0;
    int stickyAfter = 0;
    QString browserCalls;
    // The name field changes while the observer fills it: the flag is set then.
    QObject::connect(parts.name, &QLineEdit::textChanged, [&] {
        if (probed)
            return;
        probed = true;
        parts.dock->setPropertyObject(object);
        parts.dock->setPropertyFill(fill);
        parts.dock->setPropertyLine(line);
        parts.dock->setPropertyRectangle(rectangle);
        parts.dialog->setPropertyObject(object);
        parts.dialog->setPropertyFill(fill);
        parts.dialog->setPropertyLine(line);
        parts.dialog->setPropertyRectangle(rectangle);
        // Every record slot of both hosts is called while the flag is set.
        for (void (DialogMain::*slot)() :
             {&DialogMain::slotObjectChanged, &DialogMain::slotFillChanged, &DialogMain::slotLineChanged,
              &DialogMain::slotRectangleChanged, &DialogMain::slotEllipseChanged, &DialogMain::slotTextChanged,
              &DialogMain::slotPolygonChanged, &DialogMain::slotObjectChangedD, &DialogMain::slotFillChangedD,
              &DialogMain::slotLineChangedD, &DialogMain::slotRectangleChangedD, &DialogMain::slotEllipseChangedD,
              &DialogMain::slotTextChangedD, &DialogMain::slotPolygonChangedD})
            (main.*slot)();
        main.slotX(500);
        main.slotY(500);
        main.slotWidth(300);
        main.slotHeight(300);
        main.slotName("Probe");

        // The undo count is read as a difference: register and start each add one step and finish
        // adds none, which gives 2.
        undoSteps = view->undoCount();
        main.slotRegisterUndo("Probe Step");
        main.slotStartUndo("Probe Run");
        main.slotFinishUndo();
        undoSteps = view->undoCount() - undoSteps;
        // The two selection slots should each send one NotifySticky, which gives a difference of
        // 2.
        stickyBefore = notified.counts[NotifySticky];
        parts.staleBrowser();
        main.slotSelectionChanged();
        main.slotSelectionChangedDataSource();
        stickyAfter = notified.counts[NotifySticky];
        browserCalls = parts.browserRefresh();
    });
    {
        // Sets the field to "stale" without firing the probe, so the observer's refresh writes "A"
        // back and fires textChanged while the flag is set.
        QSignalBlocker blocker(parts.name);
        parts.name->setText("stale");
    }
    main.update(nullptr, NotifySelection);
    ASSERT_TRUE(probed);

    // None of the record, position, size or name edits reached a.
    EXPECT_EQ(a->propertyObject().name, "A");
    EXPECT_NE(a->propertyFill().color(), kGreen);
    EXPECT_NE(a->propertyLine().lineWidth(), 9.0);
    EXPECT_NE(a->propertyRectangle().radiusX, 6.0);
    EXPECT_DOUBLE_EQ(a->x(), -100.0);
    EXPECT_DOUBLE_EQ(a->y(), 0.0);
    EXPECT_DOUBLE_EQ(view->getSelectionWidth(), 40.0);
    EXPECT_DOUBLE_EQ(view->getSelectionHeight(), 40.0);

    EXPECT_EQ(undoSteps, 2u);
    // The started step was finished inside the probe, so no undo step is left open.
    EXPECT_FALSE(view->undoOpen());
    EXPECT_EQ(stickyAfter - stickyBefore, 2);
    EXPECT_TRUE(browserCalls.contains("updateSelection"));

    // Once the refresh is over the same slots act again.
    parts.dock->setPropertyFill(fill);
    main.slotFillChanged();
    EXPECT_EQ(a->propertyFill().color(), kGreen);
}

TEST_F(DialogMainMirrorTest, UndoStepsFromTheHostsAndTheRestoredRecords)
{
    select({a}, {a});
    PropertyFill fill = parts.dock->propertyFill();
    fill.setColor(kRed);
    fill.setChangedProp(PropertyFill::ChangedColor);
    // a turns red directly through the view, before any undo step is registered.
    view->setPropertyFill(fill);

    const size_t steps = view->undoCount();
    // Registering from the dialog adds one step, and the status bar shows its text.
    emit parts.dialog->signalRegisterUndo("Fill Color");
    EXPECT_EQ(view->undoCount(), steps + 1);
    EXPECT_EQ(main.dialogStatusBar()->undoLabel()->text(), QString::fromStdString(view->getUndoText()));
    EXPECT_TRUE(main.dialogStatusBar()->undoLabel()->text().endsWith("(Fill Color)"));
    fill.setColor(kGreen);
    parts.dock->setPropertyFill(fill);
    // The dock's fill edit turns a green, so the registered step covers the red-to-green change.
    emit parts.dock->signalFillChanged();
    ASSERT_EQ(a->propertyFill().color(), kGreen);

    // What "&Undo" and "&Redo" do: the View's step, then the observer's code.
    view->undo();
    // The update with NotifyUndo copies the restored red record into both hosts.
    main.update(nullptr, NotifyUndo);
    EXPECT_EQ(parts.dock->propertyFill().color(), kRed);
    EXPECT_EQ(parts.dialog->propertyFill().color(), kRed);
    view->redo();
    main.update(nullptr, NotifyUndo);
    EXPECT_EQ(parts.dock->propertyFill().color(), kGreen);
    EXPECT_EQ(parts.dialog->propertyFill().color(), kGreen);

    // A continuous control extends one step until it finishes.
    const size_t before = view->undoCount();
    emit parts.dock->signalStartUndo("Line Width");
    // A second start with the same text extends the open step instead of adding one.
    emit parts.dock->signalStartUndo("Line Width");
    EXPECT_EQ(view->undoCount(), before + 1);
    EXPECT_TRUE(main.dialogStatusBar()->undoLabel()->text().endsWith("(Line Width)"));
    // Finishing closes the step, so the next start, even from the other host, opens a new one:
    // before + 2.
    emit parts.dock->signalFinishUndo();
    emit parts.dialog->signalStartUndo("Line Width");
    EXPECT_EQ(view->undoCount(), before + 2);
}

TEST_F(DialogMainMirrorTest, SelectionChangesRecalculateTheHandles)
{
    select({a}, {a});
    const struct
    {
        const char* name;
        std::function<void()> send;
    } senders[] = {
        {"browser", [&] { emit parts.browser->selectionChanged(); }},
        {"properties dialog", [&] { emit parts.dialog->selectionChanged(); }},
        {"properties dialog change", [&] { emit parts.dialog->signalChanged(); }},
        {"action dialog", [&] { emit parts.action->selectionChanged(); }},
        {"action dialog change", [&] { emit parts.action->signalChanged(); }},
        {"transformation dialog", [&] { emit parts.transformation->selectionChanged(); }},
        {"transformation dialog change", [&] { emit parts.transformation->signalChanged(); }},
        {"data-source dialog", [&] { emit parts.dataSource->selectionChanged(); }},
    };
    for (const auto& sender : senders) {
        SCOPED_TRACE(sender.name);
        const int sticky = notified.counts[NotifySticky];
        paints.reset();
        sender.send();
        EXPECT_EQ(notified.counts[NotifySticky], sticky + 1);
        EXPECT_TRUE(paints.repainted());
    }

    // Only the data-source dialog's change reaches the other panels' selection.
    parts.clearCalls();
    emit parts.dataSource->selectionChanged();
    EXPECT_TRUE(parts.browserRefresh().contains("updateSelection"));
    EXPECT_TRUE(parts.dialogBrowserRefresh().contains("updateSelection"));
    EXPECT_TRUE(parts.actionRefresh().contains("updateSelection"));
    // The transformation dialog gets no updateSelection call.
    EXPECT_FALSE(parts.transformationRefresh().contains("updateSelection"));
}

TEST_F(DialogMainMirrorTest, TypedNameRenamesTheOneSelectedObjectAndMarksTheViewEdited)
{
    select({a, b}, {a});
    // The edited flag is cleared so the rename alone can set it.
    view->setEdited(false);
    const size_t steps = view->undoCount();
    parts.clearCalls();

    // Typing renames the one selected object and marks the view edited without adding an undo
    // step.
    parts.name->setText("Pump");
    EXPECT_EQ(a->propertyObject().name, "Pump");
    EXPECT_EQ(b->propertyObject().name, "B");
    EXPECT_TRUE(view->edited());
    EXPECT_EQ(view->undoCount(), steps);
    EXPECT_EQ(parts.dock->propertyObject().name, "Pump");
    EXPECT_TRUE(parts.browserRefresh().contains("updateNames"));

    view->setEdited(false);
    // The same name again leaves edited false, so an unchanged name does not count as an edit.
    main.slotName("Pump");
    EXPECT_FALSE(view->edited());

    // Two selected: nothing is renamed, nothing edited.
    view->selectObject(b, true);
    view->checkSelection();
    // With two objects selected, slotName renames neither of them.
    main.slotName("Other");
    EXPECT_EQ(a->propertyObject().name, "Pump");
    EXPECT_EQ(b->propertyObject().name, "B");
    EXPECT_FALSE(view->edited());
}

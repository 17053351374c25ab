// Draws OpenGL.
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor canvas under the virtual X server: zoom paths, timers, the
// message label, the projection and what the frame draws, read back from
// the canvas.
#include "Canvas/QuarnWidget.h"

#include "DataSource/DataSource.h"
#include "Model/Rectangle.h"
#include "OpenGL/MatrixStack.h"

#include "support/CanvasFormat.h"

#include <QImage>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

using namespace Quarn2D;

// Called during static initialisation, so the surface format is set before any canvas in this file
// is made; the value itself is not used.
static const bool kFormat = QuarnTest::setEditorSurfaceFormat();

namespace {

// Side of the square canvas; at zoom 1 with the view centred on the origin, drawing x maps to
// pixel 100 + x.
constexpr int kSize = 200;
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
// Colour of a picked handle in the handle tests.
const QColor kPicked(0, 204, 0);
const QColor kBlue(0, 0, 255);
// Colour of the ruler strips.
const QColor kRulerGrey(204, 204, 204);

// Counts the frames the View asks of it.
class CountingSource : public DataSource
{
public:
    // Each calculate call counts one frame that the run timer asked for.
    void calculate() override { ++calculated; }
    int calculated = 0;
};

// Builds a blue filled rectangle of the given size, centred on (x, y), with no outline.
SmartPtr<Object> box(double x, double y, double width, double height)
{
    Rectangle* rectangle = new Rectangle;
    PropertyRectangle geometry = rectangle->propertyRectangle();
    geometry.width = width;
    geometry.height = height;
    rectangle->setPropertyRectangle(geometry);
    PropertyLine line = rectangle->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    rectangle->setPropertyLine(line);
    PropertyFill fill = rectangle->propertyFill();
    fill.setColor(Color(0, 0, 255, 255));
    rectangle->setPropertyFill(fill);
    rectangle->moveTo(x, y);
    // Geometry first, then the box that the handles and the page fit read.
    double cx = 0;
    double cy = 0;
    rectangle->calcOutline(cx, cy, true);
    return SmartPtr<Object>(rectangle);
}

class EditorCanvasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new 200 × 200 canvas that is not shown; only show() puts it on screen.
        canvas = std::make_unique<QuarnWidget>(nullptr);
        canvas->resize(kSize, kSize);
    }

    // Shown and drawn once; skips when there is no usable context.
    void show()
    {
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        // Grabbing the framebuffer forces a first paint, so the context exists before it is
        // checked.
        canvas->grabFramebuffer();
        if (!canvas->context() || !canvas->context()->isValid())
            GTEST_SKIP() << "no OpenGL context";
    }

    Workspace& workspace() { return canvas->view()->data()->mWorkspace; }

    // A black background and nothing but what a test switches on.
    void bareWorkspace()
    {
        workspace().setBackgroundColor(Color(0, 0, 0, 255));
        workspace().setGridOn(false);
        workspace().setShowWorkspace(false);
        workspace().setShowHelper(false);
        workspace().setShowRuler(false);
    }

    // Converted to RGB32 so that pixels read the same whatever format the grab returns.
    QImage grab() { return canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QuarnWidget> canvas;
};

// (x, y) in pixels from the bottom left, as the canvas counts them.
QColor at(const QImage& image, int x, int y)
{
    // QImage row 0 is the top, so y is flipped: y = 0 reads row 199 of a 200-pixel image.
    return image.pixelColor(x, image.height() - 1 - y);
}

::testing::AssertionResult near(const QImage& image, int x, int y, const QColor& want)
{
    const QColor got = at(image, x, y);
    // Up to 3 per channel is allowed for rounding and blending in the GL output.
    const int tolerance = 3;
    if (std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance
        && std::abs(got.blue() - want.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    // A failure prints both colours in hex along with the pixel.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                         << got.rgb() << ", not " << want.rgb();
}

TEST_F(EditorCanvasTest, SetZoomClampsToTheZoomBoxRangeAndKeepsTheCentre)
{
    QSignalSpy moved(canvas.get(), &QuarnWidget::posChanged);
    // The centre is set first to show that clamping the zoom leaves it in place and emits no
    // posChanged.
    canvas->view()->setCenter(5, 6);
    canvas->setZoom(1000);
    // These are exactly the float bounds from CanvasZoom::clamp, reached from 1000 above the range
    // and from 0 below it.
    EXPECT_EQ(canvas->view()->getZoom(), 99.98999786376953);
    canvas->setZoom(0);
    EXPECT_EQ(canvas->view()->getZoom(), 0.05000000074505806);
    EXPECT_EQ(canvas->view()->getCenterX(), 5);
    EXPECT_EQ(canvas->view()->getCenterY(), 6);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(EditorCanvasTest, HeldZoomButtonsStepEveryTwentyMilliseconds)
{
    // The timer for held zoom buttons is found by its object name.
    QTimer* timer = canvas->findChild<QTimer*>("zoomTimer");
    ASSERT_TRUE(timer);
    const auto tick = [&](double from) {
        canvas->setZoom(from);
        // The slot is called directly instead of waiting 20 ms, so each tick is one step from a
        // known zoom.
        QMetaObject::invokeMethod(canvas.get(), "slotTimeoutZoom");
        return canvas->view()->getZoom();
    };

    canvas->zoomIn(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 20);
    EXPECT_EQ(tick(9.6), 9.989999771118164);
    EXPECT_EQ(tick(9.989999771118164), 9.989999771118164);
    canvas->zoomIn(false);
    EXPECT_FALSE(timer->isActive());

    canvas->zoomOut(true);
    EXPECT_EQ(tick(0.104), 0.10000000149011612);
    EXPECT_EQ(tick(0.106), 0.106 * 0.9523809956314903);
    canvas->zoomIn(true);
    // With both buttons held, one tick applies both steps: the step in caps at 9.99f, then the
    // step out multiplies that by 0.9523809956314903.
    EXPECT_EQ(tick(9.6), 9.989999771118164 * 0.9523809956314903);
    canvas->zoomIn(false);
    // The timer stops only once both buttons are released.
    canvas->zoomOut(false);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(EditorCanvasTest, ZoomToPageCentresOnTheObjectsAndReportsTheCentreOnce)
{
    // A box 0.05 wide is thinner than 0.1, so the fit falls back to zoom 1 but still centres on
    // the object.
    canvas->view()->objects().append(box(30, 40, 0.05, 10));
    canvas->view()->setZoom(3);
    QSignalSpy moved(canvas.get(), &QuarnWidget::posChanged);
    canvas->zoomToPage();
    EXPECT_EQ(canvas->view()->getZoom(), 1.0);
    EXPECT_NEAR(canvas->view()->getCenterX(), 30, 1e-9);
    EXPECT_NEAR(canvas->view()->getCenterY(), 40, 1e-9);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_NEAR(moved.at(0).at(0).toDouble(), 30, 1e-9);
    EXPECT_NEAR(moved.at(0).at(1).toDouble(), 40, 1e-9);

    // A wide object is fitted into the window at 90 %.
    canvas->view()->objects().append(box(30, 40, 100, 20));
    canvas->zoomToPage();
    // The content is now 100 × 20 units on 200 pixels: the ratios are 2 and 10, so the zoom is 0.9
    // × 2 = 1.8.
    EXPECT_NEAR(canvas->view()->getZoom(), 0.9 * kSize / 100.0, 1e-9);
}

TEST_F(EditorCanvasTest, EditModeReachesTheViewAndNamesPolygonModes)
{
    canvas->setEditMode(EditNodes);
    EXPECT_EQ(canvas->view()->editMode(), EditNodes);
    EXPECT_FALSE(canvas->isEditPolygon());
    // Each of the five polygon creation modes counts as a polygon mode; node editing and the zoom
    // rectangle do not.
    for (TypeEdit mode : {EditCreatePolygonTwoPoint, EditCreatePolygonLine, EditCreatePolygonLoop,
                          EditCreatePolygonFilled, EditCreatePolygonSpline}) {
        canvas->setEditMode(mode);
        EXPECT_TRUE(canvas->isEditPolygon()) << mode;
    }
    canvas->setEditMode(EditZoomRectangle);
    EXPECT_FALSE(canvas->isEditPolygon());
}

TEST_F(EditorCanvasTest, SecondMessageReplacesTheTextAndRestartsTheTimer)
{
    QTimer* timer = canvas->findChild<QTimer*>("popupTimer");
    QLabel* label = canvas->findChild<QLabel*>("popupLabel");
    ASSERT_TRUE(timer && label);
    EXPECT_FALSE(label->isVisible());
    // The label ignores the mouse, so clicks pass through it to the canvas.
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));

    canvas->popopMesssage("Object is locked");
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // As if most of the first message's time had passed.
    timer->start(100);
    // The second message must replace the text and restart the full 2000 ms, not keep the 100 ms
    // that were left.
    canvas->popopMesssage("Second");
    EXPECT_EQ(label->text(), "Second");
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_GT(timer->remainingTime(), 1000);

    // Emitting timeout by hand hides the label, as the timer running out would.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(label->isVisible());
}

TEST_F(EditorCanvasTest, RunTimerStepsAndRepaintsOnlyARunningView)
{
    show();
    QTimer* timer = canvas->findChild<QTimer*>("runTimer");
    ASSERT_TRUE(timer);
    // After show, the run timer ticks every 20 ms even though the view is not running.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 20);
    // The timer's own ticks would count too.
    timer->stop();
    CountingSource* source = new CountingSource;
    canvas->view()->dataSources().append(SmartPtr<DataSource>(source));
    // Pending events are processed before the spy is made, so earlier repaints are not counted.
    QCoreApplication::processEvents();

    QSignalSpy frames(canvas.get(), &QOpenGLWidget::frameSwapped);
    // With the view stopped, a tick must neither calculate the data source nor swap a frame, even
    // after five rounds of events.
    QMetaObject::invokeMethod(canvas.get(), "slotTimeoutRun");
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(source->calculated, 0);
    EXPECT_EQ(frames.count(), 0);

    // Both the view and the canvas are started; one tick then calculates once, and a frame is
    // swapped within 2 s.
    canvas->view()->startView();
    canvas->startView();
    QMetaObject::invokeMethod(canvas.get(), "slotTimeoutRun");
    EXPECT_EQ(source->calculated, 1);
    EXPECT_TRUE(frames.wait(2000));
    canvas->view()->stopView();
}

TEST_F(EditorCanvasTest, ViewPortKindsOtherThanWorldAndPixelChangeNothing)
{
    show();
    canvas->makeCurrent();
    QOpenGLFunctions* gl = canvas->context()->functions();
    // A translation and an odd viewport act as markers that any change to the matrix or the
    // viewport would overwrite.
    const glm::mat4 marker = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    OpenGL::MatrixSet(marker);
    gl->glViewport(1, 2, 3, 4);
    const auto viewport = [&] {
        std::array<GLint, 4> v{};
        gl->glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    };

    // Kind 2 must leave both markers in place.
    canvas->setViewPort(2);
    EXPECT_EQ(OpenGL::MatrixGet(), marker);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{1, 2, 3, 4}));

    // Kind 1 sets a pixel projection, 0 to 200 on both axes with a depth of ±10000, and a viewport
    // covering the whole canvas.
    canvas->setViewPort(1);
    EXPECT_EQ(OpenGL::MatrixGet(), glm::ortho(0.0f, float(kSize), 0.0f, float(kSize), -10000.0f, 10000.0f));
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, kSize, kSize}));
}

TEST_F(EditorCanvasTest, HandlesFollowTheEditModeAndThePickedHandle)
{
    show();
    bareWorkspace();
    // 41 units wide about the origin: handles 1..8 lie on pixel centres.
    SmartPtr<Object> object = box(0, 0, 41, 41);
    canvas->view()->objects().append(object);
    // The box is selected and its handles are computed, so showSticky is on.
    canvas->view()->selectObject(object, true);
    canvas->view()->calcSticky();
    ASSERT_TRUE(canvas->view()->showSticky());

    // Handle 1 sits at (-20.5, 20.5), pixel (79.5, 120.5): its square's left
    // side is column 75, its inside column 76. The centre square covers
    // columns 96..103 (8 px) or 95..104 (10 px).
    struct Case
    {
        const char* name;
        TypeEdit mode;
        bool pick;
        QColor squareSide;
        QColor squareInside;
        QColor centre;
        QColor centreEdge;
    };
    // In move and resize mode, handles are red outlines with black inside, and the 8 px centre
    // square is red inside the blue box; a picked handle's outline turns green. Rotation draws
    // filled squares and a 10 px centre square, and picking fills the picked square green. Node
    // mode draws no squares, which leaves the box blue.
    const Case cases[] = {
        {"move and resize", EditMoveResize, false, kRed, kBlack, kRed, kBlue},
        {"picked handle", EditMoveResize, true, kPicked, kBlack, kRed, kBlue},
        {"rotate", EditRotateShear, false, kRed, kRed, kRed, kRed},
        {"rotate, picked", EditRotateShear, true, kPicked, kPicked, kRed, kRed},
        {"nodes", EditNodes, false, kBlack, kBlack, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->setEditMode(c.mode);
        // Picking at handle 1's own drawing position marks it; (1000, 1000) is far from every
        // handle and picks none.
        canvas->view()->pickSticky(c.pick ? -20.5 : 1000, c.pick ? 20.5 : 1000);
        const QImage image = grab();
        EXPECT_TRUE(near(image, 75, 120, c.squareSide));
        EXPECT_TRUE(near(image, 76, 120, c.squareInside));
        EXPECT_TRUE(near(image, 101, 101, c.centre));
        EXPECT_TRUE(near(image, 104, 101, c.centreEdge));
        // Column 106 lies outside both sizes of centre square, so it shows the box's blue.
        EXPECT_TRUE(near(image, 106, 101, kBlue));
    }
}

TEST_F(EditorCanvasTest, RulerStripsAreSeventeenPixelsOfGrey)
{
    show();
    bareWorkspace();
    workspace().setShowRuler(true);
    const QImage image = grab();
    // Left strip, clear of ticks, labels and the pointer marker.
    EXPECT_TRUE(near(image, 15, 155, kRulerGrey));
    // Column 15 is grey and column 18 is black, so the strip ends between them.
    EXPECT_TRUE(near(image, 18, 155, kBlack));
    // Top strip, between two ticks.
    EXPECT_TRUE(near(image, 155, kSize - 12, kRulerGrey));
    // Rows 12 and 20 below the top edge bracket the top strip's edge in the same way.
    EXPECT_TRUE(near(image, 155, kSize - 20, kBlack));
    // Corner square.
    EXPECT_TRUE(near(image, 8, kSize - 8, kRulerGrey));
    // Translucent red markers point at the snapped pointer, here the origin
    // (pixel 100, 100): down from the top strip, right from the left one.
    const auto reddish = [&](int x, int y) {
        const QColor p = at(image, x, y);
        // The markers are blended over grey, so they show as a strong red with low green and blue.
        return p.red() > 180 && p.green() < 130 && p.blue() < 130;
    };
    EXPECT_TRUE(reddish(101, kSize - 14));
    EXPECT_TRUE(reddish(14, 100));
    // Ten pixels away from the pointer, the strips are not red.
    EXPECT_FALSE(reddish(110, kSize - 14));
    EXPECT_FALSE(reddish(14, 110));
    // The label "0" right of the tick at x = 0 is written in the ruler font.
    int ink = 0;
    // Pixels with red below 150 in an 11 by 13 area right of the tick count as glyph pixels; more
    // than five show that the label was drawn.
    for (int x = 101; x < 112; ++x)
        for (int y = kSize - 13; y < kSize; ++y)
            ink += at(image, x, y).red() < 150;
    EXPECT_GT(ink, 5);
}

// Holds the text of the last warning seen by keepWarning.
QString gWarning;

// Keeps only warnings; other messages are dropped while this handler is installed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        gWarning = text;
}

TEST(EditorCanvasFileTest, RulerFontIsCompiledInAndAMissingFileWarns)
{
    const QByteArray font = QuarnWidget::loadFileToByteArray(QuarnWidget::kRulerFontPath);
    // A TrueType file starts with version 1.0.
    ASSERT_GT(font.size(), 4);
    EXPECT_EQ(font.left(4), QByteArray("\x00\x01\x00\x00", 4));

    // The previous handler is restored right after the call, so only this load's warning is
    // caught.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const QByteArray missing = QuarnWidget::loadFileToByteArray(":/fonts/missing.ttf");
    qInstallMessageHandler(previous);
    EXPECT_TRUE(missing.isEmpty());
    // Only the message's prefix is checked, so the path that follows it can be anything.
    EXPECT_TRUE(gWarning.startsWith("Konnte Datei nicht öffnen:")) << gWarning.toStdString();
}

TEST_F(EditorCanvasTest, GridTypeChoosesPointsOrLines)
{
    show();
    bareWorkspace();
    workspace().setGridOn(true);
    workspace().setGridColor1(Color(255, 0, 0, 255));
    workspace().setGridColor2(Color(255, 255, 0, 255));
    workspace().setGridSpace(100);
    workspace().setSubGrids(5);
    // Main lines at x = 0 and y = 0 fall on column and row 99.
    canvas->view()->setCenter(0.5, 0.5);
    canvas->view()->calcWin();
    canvas->initializeGL();

    struct Case
    {
        const char* name;
        Workspace::EGridType type;
        double space;
        QColor crossing;
        QColor onLine;
    };
    // Points are drawn only at crossings, so a pixel on a line away from a crossing stays black;
    // lines are drawn along their whole length; a space of 0 draws no grid at all.
    const Case cases[] = {
        {"points", Workspace::EGridPoints, 100, kRed, kBlack},
        {"lines", Workspace::EGridLines, 100, kRed, kRed},
        {"no space", Workspace::EGridLines, 0, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace().setGridType(c.type);
        workspace().setGridSpace(c.space);
        // The grid is rebuilt after each change of type and space, before the grab.
        canvas->updateGrid();
        const QImage image = grab();
        EXPECT_TRUE(near(image, 99, 99, c.crossing));
        EXPECT_TRUE(near(image, 99, 150, c.onLine));
        EXPECT_TRUE(near(image, 150, 99, c.onLine));
        // Pixel (150, 150) is drawing x 50.5, which is no multiple of 20, so it lies off every
        // main line and sub-line.
        EXPECT_TRUE(near(image, 150, 150, kBlack));
    }
}

TEST_F(EditorCanvasTest, RunModeDrawsTheLiveViewAlone)
{
    show();
    bareWorkspace();
    workspace().setGridOn(true);
    workspace().setGridColor1(Color(255, 0, 0, 255));
    workspace().setShowWorkspace(true);
    workspace().setShowHelper(true);
    workspace().setShowRuler(true);
    // A 120 by 120 workspace about the origin, whose right edge at drawing 60 falls on column 159.
    workspace().setX(-60);
    workspace().setY(-60);
    workspace().setWidth(120);
    workspace().setHeight(120);
    // The helper at drawing x 40 falls on column 139.
    canvas->view()->addVerticalHelper(40);
    SmartPtr<Object> object = box(0.5, 0.5, 41, 41);
    canvas->view()->objects().append(object);
    canvas->view()->selectObject(object, true);
    canvas->view()->calcSticky();
    // Drawing x maps to pixel x + 99.5: integral lines fall on pixel centres.
    canvas->view()->setCenter(0.5, 0.5);
    canvas->view()->calcWin();
    canvas->initializeGL();

    // Columns from (x, y) up: the helper line is dashed.
    struct Probe
    {
        const char* name;
        int x;
        int y;
        int rows;
    };
    // rows is how far up a probe looks: 32 rows for the dashed helper, so a gap in the dashes
    // cannot hide it.
    const Probe probes[] = {
        {"grid line", 99, 150, 1},      {"workspace frame", 159, 60, 1},
        {"helper line", 139, 140, 32},  {"handle", 75, 120, 1},
        {"ruler", 15, 150, 1},
    };
    // True when any probed pixel differs from black by more than the tolerance.
    const auto drawn = [](const QImage& image, const Probe& p) {
        for (int row = 0; row < p.rows; ++row)
            if (!near(image, p.x, p.y + row, kBlack))
                return true;
        return false;
    };
    const QImage editing = grab();
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(drawn(editing, p));
    }

    // After startView, the grid, workspace frame, helper, handles and ruler must all be gone,
    // while the box itself is still drawn.
    canvas->view()->startView();
    canvas->startView();
    const QImage running = grab();
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(drawn(running, p));
    }
    EXPECT_TRUE(near(running, 101, 101, kBlue));
    canvas->view()->stopView();
}

TEST_F(EditorCanvasTest, FarFromTheOriginAndTinyGridsStillDrawAFrame)
{
    show();
    workspace().setGridOn(true);
    workspace().setShowRuler(true);
    struct Case
    {
        const char* name;
        double centre;
        double zoom;
        double space;
    };
    // At zoom 0.05 a space of 1 is 0.05 px, below the density limit; at 1e300 the window's ends
    // are one double; zoom 0.001 is the smallest zoom tested.
    const Case cases[] = {
        {"grid space 1 at zoom 0.05", 0, 0.05, 1},
        {"centred at x = 1e300", 1e300, 1, 100},
        {"zoom 0.001", 0, 0.001, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace().setGridSpace(c.space);
        canvas->view()->setCenter(c.centre, 0);
        canvas->view()->setZoom(c.zoom);
        // The GL state is rebuilt for each case, and each frame must still come back as a non-null
        // image.
        canvas->initializeGL();
        EXPECT_FALSE(grab().isNull());
    }
}

} // namespace

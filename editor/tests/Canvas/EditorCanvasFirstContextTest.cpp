// Draws OpenGL.
// SPDX-License-Identifier: GPL-3.0-or-later
// Canvases zoomed or destroyed before they were ever shown, each case in a
// process that has made no OpenGL context yet: the GL layer must not be built
// without one, or every canvas drawn later in the process stays black.
#include "Canvas/QuarnWidget.h"

#include "Model/Rectangle.h"

#include "support/CanvasFormat.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace Quarn2D;

static const bool kFormat = QuarnTest::setEditorSurfaceFormat();

namespace {

// A blue 10 × 10 box on black, nothing else drawn.
void blueBoxOnBlack(QuarnWidget& canvas)
{
    canvas.resize(100, 100);
    Workspace& workspace = canvas.view()->data()->mWorkspace;
    workspace.setBackgroundColor(Color(0, 0, 0, 255));
    workspace.setGridOn(false);
    workspace.setShowRuler(false);
    workspace.setShowWorkspace(false);
    Rectangle* box = new Rectangle;
    PropertyLine line = box->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    box->setPropertyLine(line);
    PropertyFill fill = box->propertyFill();
    fill.setColor(Color(0, 0, 255, 255));
    box->setPropertyFill(fill);
    canvas.view()->objects().append(SmartPtr<Object>(box));
}

} // namespace

TEST(EditorCanvasFirstContextTest, CanvasInitialisedBeforeShownDrawsItsViewOnceShown)
{
    QuarnWidget canvas(nullptr);
    blueBoxOnBlack(canvas);

    // What a tab does when it is zoomed or scrolled before it is shown.
    canvas.setZoom(2);
    canvas.initializeGL();

    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const QImage image = canvas.grabFramebuffer();
    // The 10 × 10 box at zoom 2 covers the middle 20 pixels.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0));
}

// What a test or a program embedding the canvas does: one made and closed
// unseen, with its ruler font and batches, before the first one is shown.
TEST(EditorCanvasFirstContextTest, CanvasDestroyedUnseenLeavesTheNextOneDrawing)
{
    {
        QuarnWidget unseen(nullptr);
        blueBoxOnBlack(unseen);
    }
    QuarnWidget canvas(nullptr);
    blueBoxOnBlack(canvas);
    canvas.setZoom(2);

    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const QImage image = canvas.grabFramebuffer();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(45, 45), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's window in this process: size, picture and mouse input.
#include "QuarnWidget.h"
#include "TestViews.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSurfaceFormat>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using Quarn2D::QuarnWidget;

// Mesa's software renderer and D-Bus keep allocations of a shown GL window
// past the end of the process; they are theirs, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libdbus-1.so\n";
}

namespace {

using QuarnTest::workDir;

// The application object of the process, made with the viewer's surface format.
bool application()
{
    if (!std::getenv("DISPLAY"))
        return false;
    static QApplication* app = [] {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        format.setSamples(8);
        QSurfaceFormat::setDefaultFormat(format);
        static int argc = 1;
        static char name[] = "quarn-widget-test";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app != nullptr;
}

double variable(QuarnWidget& widget, const std::string& name)
{
    double value = -12345.0;
    EXPECT_TRUE(widget.view().getVar(name, value)) << name;
    return value;
}

} // namespace

TEST(QuarnWidgetTest, WidgetPositionsBecomeViewPoints)
{
    const struct
    {
        double px, py;
        double x, y;
    } cases[] = {
        {0, 99, -100, -49},     // lower-left pixel
        {0, 0, -100, 50},       // upper-left pixel
        {199, 99, 99, -49},     // lower-right pixel
        {2.5, 97.5, -97, -48},  // halves round away from zero
        {-0.5, 100.5, -101, -51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        double x = 0;
        double y = 0;
        QuarnWidget::viewPoint(-100, -50, 100, c.px, c.py, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(QuarnWidgetTest, WorkspaceExtentsBecomeWindowSizes)
{
    EXPECT_EQ(QuarnWidget::windowExtent(200.9), 200);
    EXPECT_EQ(QuarnWidget::windowExtent(0.5), 0);
    EXPECT_EQ(QuarnWidget::windowExtent(-5), 0);
    EXPECT_EQ(QuarnWidget::windowExtent(std::nan("")), 0);
    EXPECT_EQ(QuarnWidget::windowExtent(1e300), QWIDGETSIZE_MAX);
}

TEST(QuarnWidgetTest, ClickOnTheLowerLeftPixelReachesTheView)
{
    if (!application())
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    const std::string path = workDir() + "/click.q2d";
    ASSERT_TRUE(ViewerTest::writeClickView(path));

    QuarnWidget widget(Qt::WindowFlags(), false);
    ASSERT_TRUE(widget.loadView(path));
    EXPECT_EQ(widget.size(), QSize(200, 100)) << "the workspace size";
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // One frame places the target where the hit test looks for it.
    const QImage picture = widget.grabFramebuffer();
    ASSERT_EQ(picture.size(), QSize(200, 100));
    EXPECT_EQ(picture.pixel(0, 99), qRgb(255, 0, 0)) << "the target covers the window";

    QTest::mouseClick(&widget, Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(0, 99));
    EXPECT_EQ(variable(widget, "Input.x"), -100.0);
    EXPECT_EQ(variable(widget, "Input.y"), -49.0);
    EXPECT_EQ(variable(widget, "Input.presses"), 1.0);

    // A release and a move with the button held reach it too; another button presses again.
    QTest::mousePress(&widget, Qt::RightButton, Qt::KeyboardModifiers(), QPoint(150, 20));
    EXPECT_EQ(variable(widget, "Input.presses"), 2.0);
    QTest::mouseMove(&widget, QPoint(160, 30));
    EXPECT_EQ(variable(widget, "Input.x"), 60.0);
    EXPECT_EQ(variable(widget, "Input.y"), 20.0);
    QTest::mouseRelease(&widget, Qt::RightButton, Qt::KeyboardModifiers(), QPoint(170, 40));
    EXPECT_EQ(variable(widget, "Input.x"), 70.0);
    EXPECT_EQ(variable(widget, "Input.presses"), 2.0);
}

TEST(QuarnWidgetTest, AViewThatDoesNotLoadKeepsTheWindow)
{
    if (!application())
        GTEST_SKIP() << "no display";
    std::filesystem::create_directories(workDir() + "/folder.q2d");
    for (const char* name : {"/missing.q2d", "/folder.q2d"}) {
        SCOPED_TRACE(name);
        QuarnWidget widget(Qt::WindowFlags(), true);
        widget.resize(123, 45);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(widget.loadView(workDir() + name));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("View::loadView: " + workDir() + name), std::string::npos) << out;
        EXPECT_EQ(widget.size(), QSize(123, 45));
        EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor);
    }
}

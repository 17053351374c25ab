// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The start-up steps that run before and right after the application object:
// surface format, locales, the application font rule and the style sheet.
#include "App/Quarn.h"

#include "App/StyleHandler.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QSurfaceFormat>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace Quarn2D;
using QuarnEditorTest::TempDir;

// As in the editor: before the application object exists.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

TEST(QuarnStartupTest, DefaultSurfaceFormatIsDesktopGl33WithSharedContexts)
{
    const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    EXPECT_EQ(format.majorVersion(), 3);
    EXPECT_EQ(format.minorVersion(), 3);
    EXPECT_EQ(format.profile(), QSurfaceFormat::NoProfile);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.stencilBufferSize(), 8);
    EXPECT_EQ(format.samples(), 8);
    EXPECT_EQ(format.swapInterval(), 1);
    EXPECT_EQ(format.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
}

TEST(QuarnStartupTest, NumbersKeepTheirPointUnderACommaLocale)
{
    // What the application object does with LC_ALL=de_DE.UTF-8.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (!std::setlocale(LC_ALL, ""))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated (tools/install-deps --test makes it)";
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.5);
    ASSERT_STREQ(text, "0,5");

    Quarn::setLocales();
    std::snprintf(text, sizeof text, "%g", 0.5);
    EXPECT_STREQ(text, "0.5");
    std::ostringstream stream;
    stream << 0.5;
    EXPECT_EQ(stream.str(), "0.5");
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(QLocale().territory(), QLocale::UnitedStates);
    unsetenv("LC_ALL");
}

TEST(QuarnStartupTest, ApplicationFontRuleCapsAtFourteenPixels)
{
    const struct
    {
        const char* name;
        int pixels; // -1: sized in points
        bool changed;
        int after;
    } rows[] = {
        {"12 pixels", 12, false, 12},
        {"14 pixels", 14, false, 14},
        {"15 pixels", 15, true, 14},
        {"20 pixels", 20, true, 14},
        {"points", -1, true, 14},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFont font("DejaVu Sans");
        if (row.pixels < 0)
            font.setPointSize(9);
        else
            font.setPixelSize(row.pixels);
        EXPECT_EQ(Quarn::limitFontSize(font), row.changed);
        EXPECT_EQ(font.pixelSize(), row.after);
    }
}

TEST(QuarnStartupTest, StyleSheetFromTheOptionOrTheBuiltInOne)
{
    EXPECT_EQ(Quarn::styleFile(""), ":/styles/style.Quarn2D.css");
    EXPECT_EQ(Quarn::styleFile("my.css"), "my.css");

    TempDir dir;
    const std::string path = dir.write("my.css", "/* mine */\nQLabel { color: #123456; }\n");
    Quarn::loadStyleFile(Quarn::styleFile(path));
    EXPECT_TRUE(qApp->styleSheet().contains("#123456"));
    EXPECT_FALSE(qApp->styleSheet().contains("mine"));

    Quarn::loadStyleFile(Quarn::styleFile(""));
    const QString builtIn = qApp->styleSheet();
    EXPECT_FALSE(builtIn.contains("#123456"));
    EXPECT_TRUE(builtIn.contains("QLabel#LabelSmall"));
    qApp->setStyleSheet(QString());
}

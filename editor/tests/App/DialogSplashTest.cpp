// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "App/DialogSplash.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <memory>

using Quarn2D::DialogSplash;

namespace {

// Dark pixels in the rows of message line i (baseline 30 + 15 i), over the
// first 120 columns.
int darkPixelsOfLine(const QImage& image, int line)
{
    const int baseline = 30 + 15 * line;
    int dark = 0;
    for (int y = baseline - 12; y <= baseline + 2; ++y)
        for (int x = 0; x < 120; ++x)
            dark += qGray(image.pixel(x, y)) < 80;
    return dark;
}

QImage grab(DialogSplash* splash)
{
    return splash->grab().toImage();
}

// Splashes are never deleted by the program; the tests clean up.
struct SplashDeleter
{
    void operator()(DialogSplash* splash) const { delete splash; }
};
using SplashHandle = std::unique_ptr<DialogSplash, SplashDeleter>;

} // namespace

TEST(DialogSplashTest, ShowsThePictureAndTheNewestFifteenLines)
{
    SplashHandle splash(DialogSplash::instance());
    EXPECT_EQ(DialogSplash::instance(), splash.get());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->pixmap().size(), QSize(534, 250));
    EXPECT_EQ(splash->size(), QSize(534, 250));

    // The picture is light where the lines go, so black text shows.
    const QImage empty = grab(splash.get());
    for (int line = 0; line < DialogSplash::kMaxLines; ++line)
        EXPECT_EQ(darkPixelsOfLine(empty, line), 0) << line;

    splash->addEntry("MMMMMMMM");
    const QImage one = grab(splash.get());
    EXPECT_GT(darkPixelsOfLine(one, 0), 20);
    EXPECT_EQ(darkPixelsOfLine(one, 1), 0);

    QStringList expected;
    for (int i = 2; i <= 16; ++i)
        expected.append(QString("MMMMMMMM %1").arg(i));
    for (int i = 2; i <= 16; ++i)
        splash->addEntry(QString("MMMMMMMM %1").arg(i));
    EXPECT_EQ(splash->lines(), expected);
    const QImage full = grab(splash.get());
    EXPECT_GT(darkPixelsOfLine(full, 14), 20);
}

TEST(DialogSplashTest, ClickClosesForGood)
{
    SplashHandle splash(DialogSplash::instance());
    splash->addEntry("first");
    QTest::mouseClick(splash.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_FALSE(splash->isVisible());

    // Still the current splash: its lines change, it stays closed.
    EXPECT_EQ(DialogSplash::instance(), splash.get());
    DialogSplash::instance()->addEntry("second");
    EXPECT_EQ(splash->lines(), QStringList({"first", "second"}));
    QApplication::processEvents();
    EXPECT_FALSE(splash->isVisible());
}

TEST(DialogSplashTest, FinishClosesLaterAndMakesRoomForANewSplash)
{
    SplashHandle first(DialogSplash::instance());
    first->finish();
    const QTimer* timer = first->closeTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_TRUE(first->isVisible());

    SplashHandle second(DialogSplash::instance());
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(second->isVisible());

    // The timer's end closes the first splash alone. Restarted at 0 ms
    // rather than waited for.
    const_cast<QTimer*>(timer)->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->isVisible(); }, 1000));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(DialogSplash::instance(), second.get());
}

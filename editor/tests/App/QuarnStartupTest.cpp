// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The start-up steps that run before and right after the application object:
// surface format, locales, the application font rule and the style sheet.
#include "App/Quarn.h"

#include "Kit/Property.h"
#include "App/StyleHandler.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QLocale>
#include <QSurfaceFormat>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

namespace {

const char kGoodSettings[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Quarn2D-Properties>\n"
                             "    <Property id=\"RecentFile1\" value=\"/tmp/a.q2d\" />\n</Quarn2D-Properties>\n";

// What the settings store holds and prints after the start-up read of path.
std::string readAtStart(Property& settings, const std::string& path)
{
    testing::internal::CaptureStdout();
    Quarn::readSettings(settings, path);
    return testing::internal::GetCapturedStdout();
}

// Size and digest in place of the bytes: a mismatch of 4 MiB files prints
// one short line a side.
std::string summary(const std::string& bytes)
{
    const QByteArray raw = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    const QByteArray digest = QCryptographicHash::hash(raw, QCryptographicHash::Sha256);
    return std::to_string(bytes.size()) + " bytes, SHA-256 " + digest.toHex().toStdString();
}

// The first count bytes of a file.
std::string readStart(const std::string& path, size_t count)
{
    std::string start(count, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(&start[0], std::streamsize(count));
    start.resize(size_t(in.gcount()));
    return start;
}

// The settings file's size limit, meant to be 4 MiB.
const size_t kLimit = size_t(4) << 20;

} // namespace

// A settings file that does not read used to be replaced by the defaults
// at the exit without a word, and a FIFO in its place blocked the start.
// Every row has a folder of its own, so a failed row leaves no ".bad" file
// in the way of the next.
TEST(QuarnStartupTest, ASettingsFileThatDoesNotReadIsKeptBeside)
{
    std::string binary;
    for (int i = 0; i < 1024; ++i)
        binary += char(i * 7);
    std::string unescaped = kGoodSettings;
    unescaped.replace(unescaped.find("/tmp/a.q2d"), 10, "/tmp/R&D");
    // A good file but for its size: blank lines after the root read like
    // the file without them (a file of 4 MiB reads, below).
    std::string tooLarge = kGoodSettings;
    tooLarge.resize(kLimit + 1, '\n');
    const struct
    {
        const char* name;
        std::string bytes;
        off_t size; // made sparse to this size after the bytes
    } rows[] = {
        {"garbage", "this is not a settings file\n", 0},
        {"empty", "", 0},
        {"binary", binary, 0},
        {"one unescaped ampersand", unescaped, 0},
        {"one byte past 4 MiB", tooLarge, 0},
        {"300 MB", kGoodSettings, off_t(300) << 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.write("QuarnConfig.xml", row.bytes);
        if (row.size > 0) {
            ASSERT_EQ(::truncate(path.c_str(), row.size), 0);
        }
        Property settings;
        EXPECT_EQ(readAtStart(settings, path), "Quarn::readSettings: <" + path + "> does not read, kept as <" + path +
                                                   ".bad>; default settings used\n");
        EXPECT_EQ(settings.getString("RecentFile1", "default"), "default");
        EXPECT_FALSE(std::filesystem::exists(path));
        std::error_code error;
        const uintmax_t size = row.size > 0 ? uintmax_t(row.size) : row.bytes.size();
        EXPECT_EQ(std::filesystem::file_size(path + ".bad", error), size);
        EXPECT_EQ(summary(readStart(path + ".bad", row.bytes.size())), summary(row.bytes));
        // The defaults written at the exit leave the kept copy alone.
        ASSERT_TRUE(settings.writeXmlFile());
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
    }

    // Neither a missing nor a good file is moved or mentioned, nor one of 4 MiB.
    const std::string good = kGoodSettings;
    std::string atTheLimit = kGoodSettings;
    atTheLimit.resize(kLimit, '\n');
    const struct
    {
        const char* name;
        const std::string* bytes; // null: no file
        const char* recent;
    } reading[] = {
        {"missing", nullptr, "default"},
        {"good", &good, "/tmp/a.q2d"},
        {"4 MiB", &atTheLimit, "/tmp/a.q2d"},
    };
    for (const auto& row : reading) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.path("QuarnConfig.xml");
        if (row.bytes)
            dir.write("QuarnConfig.xml", *row.bytes);
        Property settings;
        EXPECT_EQ(readAtStart(settings, path), "");
        EXPECT_EQ(settings.getString("RecentFile1", "default"), row.recent);
        EXPECT_EQ(std::filesystem::exists(path), row.bytes != nullptr);
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    }

    // A FIFO is not opened for reading (that waits for a writer) but kept too.
    TempDir dir;
    const std::string path = dir.path("QuarnConfig.xml");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Property settings;
    EXPECT_NE(readAtStart(settings, path).find("kept as <" + path + ".bad>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(path + ".bad"));
    // Writing to a FIFO still in place would wait for a reader.
    ASSERT_FALSE(std::filesystem::exists(path));
    // An earlier kept copy stays: the next one gets a name of its own.
    dir.write("QuarnConfig.xml", "broken again");
    EXPECT_NE(readAtStart(settings, path).find("kept as <" + path + ".bad2>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(path + ".bad"));
    EXPECT_EQ(TempDir::read(path + ".bad2"), "broken again");
}

// 300 open-file keys naming missing files opened 300 empty tabs.
TEST(QuarnStartupTest, OnlyTheOpenFileKeysTheExitWritesAndNamesOfFilesAreReopened)
{
    TempDir dir;
    const auto file = [&](int i) { return dir.path("v" + std::to_string(i) + ".q2d"); };
    for (int i : {0, 2, 29, 30, 250})
        dir.write("v" + std::to_string(i) + ".q2d", "");
    std::filesystem::create_directory(file(3));
    ASSERT_EQ(::mkfifo(file(4).c_str(), 0600), 0);
    Property written;
    for (int i = 0; i < 300; ++i)
        written.setString("OpenFile" + std::to_string(i), file(i));
    const std::string path = dir.path("QuarnConfig.xml");
    ASSERT_TRUE(written.writeXmlFile(path));

    Property settings;
    const std::string output = readAtStart(settings, path);
    EXPECT_NE(output.find("<" + file(1) + "> is no file, not reopened\n"), std::string::npos) << output;
    EXPECT_EQ(output.find(file(30)), std::string::npos) << output;
    const std::string expected[] = {file(0), file(2), file(29), ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(settings.getString("OpenFile" + std::to_string(i), "?"), expected[i]) << i;
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Every resource path that the editor names opens: in its sources, in the
// icon table and in the built-in style sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>

namespace {

// Folder names are appended without a separator, so the configured path must end with a slash.
const QString kSourceDir = QStringLiteral(QUARN_EDITOR_SOURCE_DIR);

// A file that cannot be opened reads as an empty string and adds no paths.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void collect(const QString& text, const QRegularExpression& pattern, QSet<QString>& paths)
{
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        paths.insert(m.captured(1));
}

// Quoted ":/..." texts of the editor's sources, icon names of the table and
// url(...) paths of the style sheet.
QSet<QString> collectPaths()
{
    QSet<QString> paths;
    // Captures a double-quoted text that starts with ":/".
    const QRegularExpression quoted(QStringLiteral("\"(:/[^\"]*)\""));
    const QStringList folders = {"App", "Kit", "Manual", "Canvas", "Browser",
                                 "Panels", "Pickers", "Binding"};
    for (const QString& folder : folders) {
        QDirIterator it(kSourceDir + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            collect(readText(it.next()), quoted, paths);
    }
    // main.cpp sits outside the listed folders and is read on its own.
    collect(readText(kSourceDir + "main.cpp"), quoted, paths);

    // The first word of each table row is an icon name. A row starting "iconGrid " becomes
    // ":/icons/iconGrid.svg".
    const QRegularExpression row(QStringLiteral("^\\s*([A-Za-z]\\w*)\\s"),
                                 QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m :
         row.globalMatch(readText(kSourceDir + "Resources/icons/icons.table")))
        paths.insert(":/icons/" + m.captured(1) + ".svg");

    collect(readText(kSourceDir + "Resources/styles/style.Quarn2D.css"),
            QRegularExpression(QStringLiteral("url\\((:/[^)]*)\\)")), paths);
    return paths;
}

} // namespace

TEST(ResourcesTest, EveryNamedPathOpens)
{
    const QSet<QString> paths = collectPaths();
    // The table alone names nearly a hundred icons; a count this low means
    // the collection itself is broken.
    ASSERT_GT(paths.size(), 90);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Paths ending in a slash are resource folders and only need to exist.
        if (path.endsWith('/')) {
            EXPECT_TRUE(QDir(path).exists());
        } else if (path.startsWith(":/icons/") && path.endsWith(".svg")) {
            // Each SVG icon must render at 24 × 24 with at least one pixel that is not fully
            // transparent.
            const QPixmap pixmap(path);
            ASSERT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), QSize(24, 24));
            const QImage image = pixmap.toImage();
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) != 0;
            EXPECT_TRUE(drawn);
        } else if (QFileInfo(path).suffix().isEmpty()) {
            QImageReader reader(path);
            EXPECT_FALSE(reader.read().isNull()) << reader.errorString().toStdString();
        } else {
            // Any other file only has to open and be non-empty.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_GT(file.size(), 0);
        }
    }
}

TEST(ResourcesTest, SuffixlessIconPathReadsTheSvg)
{
    // Reading the icon path without ".svg" must still give the 24 × 24 SVG picture.
    QImageReader reader(":/icons/iconGrid");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(24, 24));
}

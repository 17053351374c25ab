// SPDX-License-Identifier: GPL-3.0-or-later
// Qt images, pixmaps and icons from raw image records: three 32-bit words
// (width, height, bytes per pixel, always 4) followed by the pixels as red,
// green, blue and straight alpha bytes, row by row from the top.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

class ImageHandler
{
public:
    // Functions that return a pointer hand the caller a new object; an empty
    // record (width or height 0) gives a null one.
    static QPixmap* getPixmap(const void* data);
    // Scaled to exactly this size when it differs from the record's.
    static QPixmap* getPixmap(const void* data, QSize size);
    // Scaled to the width when the record is wider than high, otherwise to
    // the height, keeping the aspect ratio.
    static QPixmap* getPixmap(const void* data, unsigned int width, unsigned int height);
    static QPixmap* getPixmap(const void* data, const QColor& color);
    static QPixmap* getPixmapGray(const void* data);
    static QPixmap* getPixmapDisabled(const void* data);
    static QImage* getImage(const void* data);
    static QImage* getImage(const void* data, const QColor& color);
    static QIcon getIcon(const void* data);
    // A copy of a 32-bit image with every pixel multiplied by the colour.
    static QImage colorizeImage(const QImage& image, const QColor& color);

    // In place over count pixels of four bytes in the images' memory order
    // blue, green, red, alpha; a count of 0 or less changes nothing.
    static void rgba2grey(unsigned char* pixels, int count);
    static void rgba2disabled(unsigned char* pixels, int count);
    static void multColor(unsigned char* pixels, int count, const QColor& color);

private:
    // The record's pixels with red and blue swapped into a new ARGB32 image;
    // null for an empty or implausible record.
    static QImage imageOf(const void* data);
    // The image with the pixel operation applied to each of its rows.
    template <typename Operation>
    static QImage transformed(QImage image, Operation operation);
};

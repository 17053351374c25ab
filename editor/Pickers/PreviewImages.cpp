// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewImages.h"

#include "Resources/FillPattern.h"

#include <QPainter>
#include <QPen>

#include <cstring>

namespace Quarn2D {

namespace {

constexpr int kPatternSize = 32;
// 32 one-bit pixels make 4 bytes per row.
constexpr int kPatternRowBytes = 4;

} // namespace

QImage fillPatternImage(const FillPattern& pattern)
{
    QImage image(kPatternSize, kPatternSize, QImage::Format_Mono);
    // Index 0 white, 1 black, so set bits draw black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Copies the 4 mask bytes of each row; the mask must hold at least 32 × 4 = 128 bytes.
    for (int y = 0; y < kPatternSize; ++y)
        std::memcpy(image.scanLine(y), pattern.mask + y * kPatternRowBytes, kPatternRowBytes);
    return image;
}

QImage strokeImage(unsigned short stipple, int width, int height)
{
    QImage image(width, height, QImage::Format_MonoLSB);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    image.fill(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // x % 16 repeats the 16 stipple bits along the row, e.g. x = 17 tests bit 1.
            if (stipple & (1u << (x % 16)))
                image.setPixel(x, y, 1);
        }
    }
    return image;
}

QImage lineWidthBarImage(int width)
{
    QImage image(150, 25, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Truncation decides the top: width 4 gives 12 − 1.5 = 10.5, so rows 10..13; width 1 gives row
    // 12 alone.
    const int top = static_cast<int>(12 - (width - 1) * 0.5);
    QPainter painter(&image);
    painter.fillRect(0, top, 150, width, Qt::black);
    return image;
}

QImage lineWidthLineImage(int width)
{
    QImage image(100, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, width));
    painter.drawLine(0, 5, 100, 5);
    return image;
}

} // namespace Quarn2D

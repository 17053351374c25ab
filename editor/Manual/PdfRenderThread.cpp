// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfRenderThread.h"

#include <poppler-qt6.h>

namespace Quarn2D {

PdfRenderThread::PdfRenderThread(QObject* parent)
    : QThread(parent)
{
}

void PdfRenderThread::setDpi(int x, int y)
{
    mDpiX = x;
    mDpiY = y;
}

QImage PdfRenderThread::image(int page)
{
    const auto found = mImages.find(page);
    return found == mImages.end() ? QImage() : found->second;
}

void PdfRenderThread::run()
{
    if (mRunHook)
        mRunHook();
    // Only this run's pages are kept: images of earlier pages and zooms are
    // never shown again and would pile up while the user scrolls.
    std::map<int, QImage> images;
    if (mpDocument) {
        const int count = mpDocument->numPages();
        for (int index : mPages) {
            // A page that fails to render leaves an empty image, which the
            // view never shows, rather than one of an earlier document.
            std::unique_ptr<Poppler::Page> page;
            if (index >= 0 && index < count)
                page = mpDocument->page(index);
            images[index] = page ? page->renderToImage(mDpiX * mZoom, mDpiY * mZoom) : QImage();
        }
    }
    mImages.swap(images);
    emit finished();
}

} // namespace Quarn2D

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
    return mImages[page];
}

void PdfRenderThread::run()
{
    if (mRunHook)
        mRunHook();
    if (mpDocument) {
        const int count = mpDocument->numPages();
        for (int index : mPages) {
            // A page that fails to render leaves an empty image, which the
            // view never shows, rather than one of an earlier document.
            std::unique_ptr<Poppler::Page> page;
            if (index >= 0 && index < count)
                page = mpDocument->page(index);
            mImages[index] = page ? page->renderToImage(mDpiX * mZoom, mDpiY * mZoom) : QImage();
        }
    }
    emit finished();
}

} // namespace Quarn2D

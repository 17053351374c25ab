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
            if (index < 0 || index >= count)
                continue;
            std::unique_ptr<Poppler::Page> page = mpDocument->page(index);
            if (!page)
                continue;
            // A page that fails to render gives an empty image, which the
            // view never shows.
            mImages[index] = page->renderToImage(mDpiX * mZoom, mDpiY * mZoom);
        }
    }
    emit finished();
}

} // namespace Quarn2D

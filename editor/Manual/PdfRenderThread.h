// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's page renderer: renders a set of pages to images off the GUI
// thread. The GUI thread sets the inputs only while no run is under way and
// reads the images only after finished().
#pragma once

#include <QImage>
#include <QThread>

#include <functional>
#include <map>
#include <set>

namespace Poppler {
class Document;
}

namespace Quarn2D {

class PdfRenderThread : public QThread
{
    Q_OBJECT

public:
    explicit PdfRenderThread(QObject* parent = nullptr);

    void setDocument(Poppler::Document* document) { mpDocument = document; }
    void setPages(const std::set<int>& pages) { mPages = pages; }
    void setZoom(double zoom) { mZoom = zoom; }
    void setDpi(int x, int y);
    // The latest image of the page; an empty image when there is none.
    QImage image(int page);

    // Test seam: called on the worker at the start of every run, so a test
    // can hold a run while it changes the view.
    void setRunHook(std::function<void()> hook) { mRunHook = std::move(hook); }

signals:
    // Sent by the run itself as its last step; the worker may still be
    // ending when it arrives.
    void finished();

protected:
    void run() override;

private:
    Poppler::Document* mpDocument = nullptr;
    std::set<int> mPages;
    std::map<int, QImage> mImages;
    double mZoom = 1.0;
    int mDpiX = 96;
    int mDpiY = 96;
    std::function<void()> mRunHook;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtGlContext.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <cstdlib>

namespace QuarnTest {

namespace {

// Builds the Qt application, an offscreen surface and a context asking for 3.3, makes the context
// current and checks the version actually granted; any failure stores its reason in why and
// returns false.
bool create(std::string& why)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "no display (run the tests through ./test, which starts a virtual X server)";
        return false;
    }
    // Static because QGuiApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "quarn-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;

    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    static QOffscreenSurface* surface = new QOffscreenSurface;
    surface->setFormat(format);
    surface->create();
    static QOpenGLContext* context = new QOpenGLContext;
    context->setFormat(format);
    if (!context->create()) {
        why = "QOpenGLContext::create failed";
        return false;
    }
    if (!context->makeCurrent(surface)) {
        why = "makeCurrent failed";
        return false;
    }
    const QSurfaceFormat got = context->format();
    // The granted version may be lower than the one asked for: 3.2 fails here, since its minor
    // version 2 is below 3, while 4.0 passes.
    if (got.majorVersion() < 3 || (got.majorVersion() == 3 && got.minorVersion() < 3)) {
        why = "context below OpenGL 3.3";
        return false;
    }
    return true;
}

} // namespace

bool makeQtGlContext(std::string* why)
{
    // A second create() would replace the context and lose every GL object.
    static std::string reason;
    // A function-local static runs create only once; later calls get the first result and reason,
    // a failure included.
    static const bool ok = create(reason);
    if (why)
        *why = reason;
    return ok;
}

} // namespace QuarnTest

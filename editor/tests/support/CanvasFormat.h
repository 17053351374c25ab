// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenGL set-up of the editor's start-up, for tests that make canvases.
// Both settings must be in place before the QApplication is built, so a test
// file runs this from a static initialiser:
//   static const bool kFormat = QuarnTest::setEditorSurfaceFormat();
#pragma once

#include <QCoreApplication>
#include <QSurfaceFormat>

namespace QuarnTest {

inline bool setEditorSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(8);
    format.setSwapInterval(1);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}

} // namespace QuarnTest

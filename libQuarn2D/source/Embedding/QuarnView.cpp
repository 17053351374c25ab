// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuarnView.h"

#include "Foundation/Message.h"
#include "QuarnViewImpl.h"

#include <exception>

namespace Quarn2D {

// Owns its implementation through a raw pointer. The header deletes copying, so only this object
// deletes it.
QuarnView::QuarnView() : mImpl(new QuarnViewImpl) {}

QuarnView::~QuarnView()
{
    delete mImpl;
}

bool QuarnView::load(const std::string& path)
{
    // Nothing may escape into a program that knows only this interface.
    try {
        // Only this overload catches: a std::exception thrown while reading the file is logged
        // with its message and turned into false.
        return mImpl->load(path);
    } catch (const std::exception& e) {
        logMsg("QuarnView::load: reading %s failed (%s), the view may be empty\n", path.c_str(), e.what());
        return false;
    }
}

bool QuarnView::load(const unsigned char* data, uint32_t size)
{
    // Forwards without a catch, as every call below does; the implementation logs the request and
    // returns false.
    return mImpl->load(data, size);
}

bool QuarnView::setVar(const std::string& name, double value)
{
    return mImpl->setVar(name, value);
}

bool QuarnView::setVar(const std::string& name, bool value)
{
    return mImpl->setVar(name, value);
}

bool QuarnView::setVar(const std::string& name, int value)
{
    return mImpl->setVar(name, value);
}

bool QuarnView::setVar(const std::string& name, const std::string& value)
{
    return mImpl->setVar(name, value);
}

bool QuarnView::setVar(const std::string& name, const char* value)
{
    // The implementation rejects a null text with false before any string is built from it.
    return mImpl->setVar(name, value);
}

bool QuarnView::getVar(const std::string& name, double& out)
{
    return mImpl->getVar(name, out);
}

bool QuarnView::getVar(const std::string& name, bool& out)
{
    return mImpl->getVar(name, out);
}

bool QuarnView::getVar(const std::string& name, int& out)
{
    // The implementation rounds half away from zero and saturates, so 2.5 gives 3 and 3e9 gives
    // INT_MAX.
    return mImpl->getVar(name, out);
}

bool QuarnView::getVar(const std::string& name, std::string& out)
{
    return mImpl->getVar(name, out);
}

bool QuarnView::startView()
{
    // The implementation starts the view first, then hands it to the engine, and always returns
    // true.
    return mImpl->startView();
}

bool QuarnView::stopView()
{
    // Only the view is stopped; the engine is left as it is, and the result is always true.
    return mImpl->stopView();
}

bool QuarnView::render(int texture)
{
    return mImpl->render(texture);
}

void QuarnView::setWindowSize(double width, double height)
{
    // Forwarded with a pixel ratio of 1.
    mImpl->setWindowSize(width, height);
}

void QuarnView::setBaseColor(double r, double g, double b, double a)
{
    mImpl->setBaseColor(r, g, b, a);
}

void QuarnView::setEvent(MouseButton button, MouseEvent event, double x, double y)
{
    mImpl->setEvent(button, event, x, y);
}

double QuarnView::width() const
{
    return mImpl->width();
}

double QuarnView::height() const
{
    return mImpl->height();
}

double QuarnView::xPos() const
{
    return mImpl->xPos();
}

double QuarnView::yPos() const
{
    return mImpl->yPos();
}

void QuarnView::getBackgroundColor(double& r, double& g, double& b, double& a) const
{
    mImpl->getBackgroundColor(r, g, b, a);
}

void QuarnView::glMatrixMode(int mode)
{
    // The mode decides which stack currentStack returns to the matrix calls below.
    mImpl->glMatrixMode(mode);
}

void QuarnView::glLoadIdentity()
{
    mImpl->glLoadIdentity();
}

void QuarnView::glLoadMatrixf(const float* m)
{
    mImpl->glLoadMatrixf(m);
}

void QuarnView::glMultMatrixf(const float* m)
{
    mImpl->glMultMatrixf(m);
}

void QuarnView::glTranslatef(float x, float y, float z)
{
    mImpl->glTranslatef(x, y, z);
}

void QuarnView::glRotatef(float angle, float x, float y, float z)
{
    mImpl->glRotatef(angle, x, y, z);
}

void QuarnView::glScalef(float x, float y, float z)
{
    mImpl->glScalef(x, y, z);
}

void QuarnView::glPushMatrix()
{
    mImpl->glPushMatrix();
}

void QuarnView::glPopMatrix()
{
    mImpl->glPopMatrix();
}

void QuarnView::glOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    mImpl->glOrtho(left, right, bottom, top, zNear, zFar);
}

} // namespace Quarn2D

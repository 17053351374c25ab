// SPDX-License-Identifier: GPL-3.0-or-later
// Construction, variables, mouse input and the matrix calls of the embedding
// interface; the frame is in QuarnViewImplRender.cpp.
#include "QuarnViewImpl.h"

#include "DataSource/DataSources.h"
#include "Resources/FontContainer.h"
#include "Foundation/Message.h"
#include "Foundation/Revision.h"
#include "Foundation/StandardLocations.h"
#include "Resources/TempFontFolder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Quarn2D {

QuarnViewImpl::QuarnViewImpl()
{
    // Numeric formatting and strtod below then use '.' as the decimal point whatever the host
    // locale. The setting is process-wide, so it also affects the embedding program.
    std::setlocale(LC_NUMERIC, "C");

    FontContainer& fonts = FontContainer::instance();
    // This path is relative to the working directory. scanFonts below reads only the paths added
    // before it.
    fonts.addPath("../fonts");
    // The product fonts beside the program's folder, so that an embedding
    // program finds them whatever its working directory.
    const std::string programFolder = DataSources::programFolder();
    if (!programFolder.empty())
        fonts.addPath(programFolder + "../fonts");
    fonts.scanFonts();

    // Names the per-user data directory: set before any per-user path is asked for.
    StandardLocations::setApplicationName("Quarn2D");
    // Taken in by the next scan, which loading a view with embedded fonts performs.
    fonts.addPath(StandardLocations::userFontPath());
    fonts.addPath(StandardLocations::tempFontPath());
    // What views extracted in ended runs goes before a scan reads it.
    TempFontFolder::instance().start();

    std::printf("%s\n", Revision::getRevisionString().c_str());

    // Each stack starts with one identity matrix, and glPopMatrix never removes the last one, so
    // back() always has a matrix to return.
    mProjection.push_back(glm::mat4(1.0f));
    mModelView.push_back(glm::mat4(1.0f));
}

bool QuarnViewImpl::load(const std::string& path)
{
    return mView.loadView(path);
}

bool QuarnViewImpl::load(const unsigned char*, uint32_t)
{
    logMsg("QuarnViewImpl::load: views cannot be read from memory, the view stays as it was\n");
    return false;
}

bool QuarnViewImpl::setValue(const std::string& name, const DsValue& value)
{
    return mView.setVariable(name, value);
}

bool QuarnViewImpl::setVar(const std::string& name, double value)
{
    // Stores both forms, the text from numberText and the number itself, so getVar as string or as
    // double reads the same value back.
    return setValue(name, DsValue{DataSource::numberText(value), value});
}

bool QuarnViewImpl::setVar(const std::string& name, bool value)
{
    // true is written as 1.0 and false as 0.0. getVar as bool reads them back through its 0.5
    // threshold.
    return setVar(name, value ? 1.0 : 0.0);
}

bool QuarnViewImpl::setVar(const std::string& name, int value)
{
    return setVar(name, static_cast<double>(value));
}

bool QuarnViewImpl::setVar(const std::string& name, const std::string& value)
{
    // The text is kept as given, and the number is what strtod parses from its start: "2.5kg"
    // gives 2.5 and "abc" gives 0.
    return setValue(name, DsValue{value, std::strtod(value.c_str(), nullptr)});
}

bool QuarnViewImpl::setVar(const std::string& name, const char* value)
{
    if (!value) {
        logMsg("QuarnViewImpl::setVar: no text given for %s, nothing written\n", name.c_str());
        return false;
    }
    return setVar(name, std::string(value));
}

DsValue QuarnViewImpl::getValue(const std::string& name, bool& found)
{
    // These defaults reach each getVar when getVariable leaves the value untouched for an unknown
    // name.
    DsValue value{"0", 0.0};
    found = mView.getVariable(name, value);
    return value;
}

bool QuarnViewImpl::getVar(const std::string& name, double& out)
{
    bool found = false;
    out = getValue(name, found).number;
    return found;
}

bool QuarnViewImpl::getVar(const std::string& name, bool& out)
{
    bool found = false;
    // Only values above 0.5 are true: 0.5 reads false, 0.6 reads true, and NaN reads false because
    // every comparison with it fails.
    out = getValue(name, found).number > 0.5;
    return found;
}

bool QuarnViewImpl::getVar(const std::string& name, int& out)
{
    bool found = false;
    out = roundToInt(getValue(name, found).number);
    return found;
}

bool QuarnViewImpl::getVar(const std::string& name, std::string& out)
{
    bool found = false;
    out = getValue(name, found).text;
    return found;
}

int QuarnViewImpl::roundToInt(double number)
{
    if (std::isnan(number))
        return 0;
    // std::round goes half away from zero: 2.5 gives 3 and -2.5 gives -3. Both bounds are exact
    // doubles, so 3e9 saturates to INT_MAX before the cast.
    const double rounded = std::round(number);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

bool QuarnViewImpl::startView()
{
    // The view is started before the engine receives it, so the engine's start sees a started
    // view.
    mView.startView();
    mEngine.setView(&mView);
    mEngine.startView();
    return true;
}

bool QuarnViewImpl::stopView()
{
    mView.stopView();
    return true;
}

void QuarnViewImpl::setWindowSize(double width, double height)
{
    mEngine.setWindowSize(width, height, 1.0);
}

unsigned char QuarnViewImpl::colorChannel(double channel)
{
    // Written as a negated test so that NaN, like zero and negatives, gives 0.
    if (!(channel > 0.0))
        return 0;
    if (channel >= 1.0)
        return 255;
    // Truncates: 0.5 gives 127 from 127.5.
    return static_cast<unsigned char>(static_cast<int>(channel * 255.0));
}

void QuarnViewImpl::setBaseColor(double r, double g, double b, double a)
{
    mEngine.setBaseColor(Color(colorChannel(r), colorChannel(g), colorChannel(b), colorChannel(a)));
}

int QuarnViewImpl::viewButton(int button)
{
    // Shifts the embedding numbering down by one, so left 1 becomes 0 and right 3 becomes 2. Zero
    // and every other value become MouseButtonNone.
    return button >= 1 && button <= 3 ? button - 1 : MouseButtonNone;
}

int QuarnViewImpl::viewAction(int event)
{
    switch (event) {
    case EventPress:
        return MousePress;
    case EventRelease:
        return MouseRelease;
    case EventMove:
        return MouseMove;
    default:
        return MouseActionNone;
    }
}

void QuarnViewImpl::setEvent(MouseButton button, MouseEvent event, double x, double y)
{
    mView.setMouseEvent(static_cast<EMouseButton>(viewButton(button)),
                        static_cast<EMouseAction>(viewAction(event)), x, y);
}

const Workspace& QuarnViewImpl::workspace() const
{
    // The view hands out its data block only through a non-const accessor.
    return const_cast<View&>(mView).data()->mWorkspace;
}

double QuarnViewImpl::width() const
{
    return workspace().width();
}

double QuarnViewImpl::height() const
{
    return workspace().height();
}

double QuarnViewImpl::xPos() const
{
    return workspace().x();
}

double QuarnViewImpl::yPos() const
{
    return workspace().y();
}

void QuarnViewImpl::getBackgroundColor(double& r, double& g, double& b, double& a) const
{
    const Color color = workspace().backgroundColor();
    // The channels are 0..255 bytes, so 255 gives 1.0 and 128 about 0.502.
    r = color.red / 255.0;
    g = color.green / 255.0;
    b = color.blue / 255.0;
    a = color.alpha / 255.0;
}

std::deque<glm::mat4>& QuarnViewImpl::currentStack()
{
    // Every mode other than ModelViewMode picks the projection stack.
    return mMatrixMode == ModelViewMode ? mModelView : mProjection;
}

void QuarnViewImpl::glLoadIdentity()
{
    currentMatrix() = glm::mat4(1.0f);
}

void QuarnViewImpl::glLoadMatrixf(const float* m)
{
    if (!m) {
        logMsg("QuarnViewImpl::glLoadMatrixf: no matrix given, the matrix stays\n");
        return;
    }
    currentMatrix() = glm::make_mat4(m);
}

void QuarnViewImpl::glMultMatrixf(const float* m)
{
    if (!m) {
        logMsg("QuarnViewImpl::glMultMatrixf: no matrix given, the matrix stays\n");
        return;
    }
    // Post-multiplies (current times m), so m acts first on a vertex, as with the fixed-function
    // call.
    currentMatrix() *= glm::make_mat4(m);
}

void QuarnViewImpl::glTranslatef(float x, float y, float z)
{
    // glm::translate also multiplies on the right, so the last transform given is the first
    // applied to a vertex.
    currentMatrix() = glm::translate(currentMatrix(), glm::vec3(x, y, z));
}

void QuarnViewImpl::glRotatef(float angle, float x, float y, float z)
{
    // A zero axis has no direction to normalise; as the library's matrix stack does, skip it.
    const glm::vec3 axis(x, y, z);
    if (!(glm::dot(axis, axis) > 0.0f))
        return;
    currentMatrix() = glm::rotate(currentMatrix(), glm::radians(angle), axis);
}

void QuarnViewImpl::glScalef(float x, float y, float z)
{
    currentMatrix() = glm::scale(currentMatrix(), glm::vec3(x, y, z));
}

void QuarnViewImpl::glPushMatrix()
{
    std::deque<glm::mat4>& stack = currentStack();
    // Duplicates the top, so changes made after the push work on a copy that glPopMatrix discards.
    stack.push_back(stack.back());
}

void QuarnViewImpl::glPopMatrix()
{
    std::deque<glm::mat4>& stack = currentStack();
    if (stack.size() > 1)
        stack.pop_back();
}

void QuarnViewImpl::glOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // An empty box has no projection; an infinite matrix would blank every frame.
    if (left == right || bottom == top || zNear == zFar) {
        logMsg("QuarnViewImpl::glOrtho: empty box, the matrix stays\n");
        return;
    }
    // Column-major: m[3] is the translation column. With left 0 and right 800, m[0][0] is 0.0025
    // and m[3][0] is -1, which maps x 0 to -1 and x 800 to 1.
    glm::mat4 m(0.0f);
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = -2.0f / (zFar - zNear);
    m[3][0] = (left + right) / (left - right);
    m[3][1] = (bottom + top) / (bottom - top);
    m[3][2] = (zNear + zFar) / (zNear - zFar);
    m[3][3] = 1.0f;
    currentMatrix() = m;
}

} // namespace Quarn2D

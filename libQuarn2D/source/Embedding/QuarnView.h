// SPDX-License-Identifier: GPL-3.0-or-later
// The embedding interface: load, run, draw and drive one view from a program
// that knows nothing else of the library.
#pragma once

#include <cstdint>
#include <string>

namespace Quarn2D {

class QuarnViewImpl;

// The embedding program's button numbering; every other value means no button.
enum MouseButton : int32_t { NoButton = 0, LeftButton = 1, MiddleButton = 2, RightButton = 3 };

// Every other value means none of these (4 is a move with no button held).
enum MouseEvent : int32_t { EventPress = 0, EventRelease = 1, EventMove = 2 };

// Calling order: construct, load, startView (no context needed so far); then
// per frame, with an OpenGL 3.3 context current and the viewport set: the
// matrices if wanted, setWindowSize, render. Mouse input and variables
// between frames; stopView before destruction. After a render into a
// texture, the context must be current when the object is destroyed.
// Nothing here throws.
class QuarnView
{
public:
    QuarnView();
    ~QuarnView();
    QuarnView(const QuarnView&) = delete;
    QuarnView& operator=(const QuarnView&) = delete;

    // Reads a view file chosen by its suffix.
    bool load(const std::string& path);
    // Views cannot be read from memory: always false, the view stays as it was.
    bool load(const unsigned char* data, uint32_t size);

    // Writes a known variable (bare or "Source.variable" name) of the started view.
    bool setVar(const std::string& name, double value);
    bool setVar(const std::string& name, bool value);
    bool setVar(const std::string& name, int value);
    bool setVar(const std::string& name, const std::string& value);
    // False for a null text.
    bool setVar(const std::string& name, const char* value);
    // False for an unknown name, which leaves 0, false, 0 or "0" in out.
    bool getVar(const std::string& name, double& out);
    bool getVar(const std::string& name, bool& out);
    // Rounded half away from zero and saturated to the int range; NaN gives 0.
    bool getVar(const std::string& name, int& out);
    bool getVar(const std::string& name, std::string& out);

    bool startView();
    bool stopView();
    // One run-time step and one frame: into the bound framebuffer for
    // texture 0 (or a negative one before any positive), else into the
    // texture through a multisampled framebuffer.
    bool render(int texture);
    // The drawing size in pixels; pixel ratio 1.
    void setWindowSize(double width, double height);
    // Multiplied into every colour; each channel clamped to 0..1.
    void setBaseColor(double r, double g, double b, double a);
    // A point in view coordinates.
    void setEvent(MouseButton button, MouseEvent event, double x, double y);

    // The workspace rectangle of the view.
    double width() const;
    double height() const;
    double xPos() const;
    double yPos() const;
    // The workspace background, channels 0..1.
    void getBackgroundColor(double& r, double& g, double& b, double& a) const;

    // Projection (any mode but 5888) and model-view matrices, used like
    // the fixed-function calls of the same names; both start as the identity.
    void glMatrixMode(int mode);
    void glLoadIdentity();
    // Column-major; a null pointer is ignored.
    void glLoadMatrixf(const float* m);
    void glMultMatrixf(const float* m);
    void glTranslatef(float x, float y, float z);
    // Degrees about the normalised axis; a zero axis changes nothing.
    void glRotatef(float angle, float x, float y, float z);
    void glScalef(float x, float y, float z);
    void glPushMatrix();
    // The last entry of a stack stays.
    void glPopMatrix();
    // Replaces the current matrix.
    void glOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

private:
    QuarnViewImpl* mImpl;
};

} // namespace Quarn2D

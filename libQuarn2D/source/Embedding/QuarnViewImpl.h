// SPDX-License-Identifier: GPL-3.0-or-later
// The work behind QuarnView: the view, its render engine and the matrices it
// is drawn under.
#pragma once

#include "QuarnView.h"
#include "Render/RenderEngine.h"
#include "View/View.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace Quarn2D {

class QuarnViewImpl
{
public:
    // The matrix mode that selects the model-view stack (GL_MODELVIEW).
    static constexpr int ModelViewMode = 5888;

    QuarnViewImpl();
    // Deletes the framebuffers of a render into a texture: their context must be current.
    ~QuarnViewImpl();
    QuarnViewImpl(const QuarnViewImpl&) = delete;
    QuarnViewImpl& operator=(const QuarnViewImpl&) = delete;

    bool load(const std::string& path);
    bool load(const unsigned char* data, uint32_t size);

    bool setVar(const std::string& name, double value);
    bool setVar(const std::string& name, bool value);
    bool setVar(const std::string& name, int value);
    bool setVar(const std::string& name, const std::string& value);
    bool setVar(const std::string& name, const char* value);
    bool getVar(const std::string& name, double& out);
    bool getVar(const std::string& name, bool& out);
    bool getVar(const std::string& name, int& out);
    bool getVar(const std::string& name, std::string& out);

    bool startView();
    bool stopView();
    bool render(int texture);
    void setWindowSize(double width, double height);
    void setBaseColor(double r, double g, double b, double a);
    void setEvent(MouseButton button, MouseEvent event, double x, double y);

    double width() const;
    double height() const;
    double xPos() const;
    double yPos() const;
    void getBackgroundColor(double& r, double& g, double& b, double& a) const;

    void glMatrixMode(int mode) { mMatrixMode = mode; }
    void glLoadIdentity();
    void glLoadMatrixf(const float* m);
    void glMultMatrixf(const float* m);
    void glTranslatef(float x, float y, float z);
    void glRotatef(float angle, float x, float y, float z);
    void glScalef(float x, float y, float z);
    void glPushMatrix();
    void glPopMatrix();
    void glOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    // The stack the matrix mode selects, and its top.
    std::deque<glm::mat4>& currentStack();
    glm::mat4& currentMatrix() { return currentStack().back(); }
    const std::deque<glm::mat4>& projectionStack() const { return mProjection; }
    const std::deque<glm::mat4>& modelViewStack() const { return mModelView; }
    int matrixMode() const { return mMatrixMode; }

    View& view() { return mView; }
    RenderEngine& engine() { return mEngine; }
    // The GL names of the texture framebuffers, 0 before the first render into a texture.
    unsigned multisampleFramebuffer() const { return mMultisampleFramebuffer; }
    unsigned resolveFramebuffer() const { return mResolveFramebuffer; }
    unsigned targetTexture() const { return mTargetTexture; }
    int textureWidth() const { return mTextureWidth; }
    int textureHeight() const { return mTextureHeight; }

    // The view's EMouseButton and EMouseAction codes of the interface's numbers.
    static int viewButton(int button);
    static int viewAction(int event);
    // Half away from zero, saturated to the int range; NaN gives 0.
    static int roundToInt(double number);
    // channel * 255 truncated, the channel clamped to 0..1 first (NaN gives 0).
    static unsigned char colorChannel(double channel);

private:
    // Needs the context current; the target texture stays bound.
    void createFrameBuffer();
    void deleteFrameBuffer();
    bool setValue(const std::string& name, const DsValue& value);
    DsValue getValue(const std::string& name, bool& found);
    const Workspace& workspace() const;

    View mView;
    RenderEngine mEngine;
    std::deque<glm::mat4> mProjection;
    std::deque<glm::mat4> mModelView;
    int mMatrixMode = ModelViewMode;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    unsigned mMultisampleFramebuffer = 0;
    unsigned mColorRenderbuffer = 0;
    unsigned mResolveFramebuffer = 0;
    unsigned mTargetTexture = 0;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// The group-mask texture: a float per pixel that counts the mask shapes covering it.
#pragma once

#include "GlIdTable.h"
#include "Foundation/GlmxVertex3.h"
#include "Tesselator.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Mask shapes are tesselated once and filed by render id; render(id) adds 1
// to every pixel a shape covers. The programs drop fragments whose count is
// below their mask level. Owns GL objects: not copyable; render, clear and
// the destructor need the creating context current.
class GlMask
{
public:
    struct TesselatorObject
    {
        uint32_t mode = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    struct ObjectInfo
    {
        std::vector<TesselatorObject> objects;
    };

    GlMask() = default;
    ~GlMask();
    GlMask(const GlMask&) = delete;
    GlMask& operator=(const GlMask&) = delete;

    // Deletes the GL objects; the next render makes them again.
    void clear();
    // 0 until the first draw into the mask.
    unsigned texture() const { return mTexture; }
    // The texture size in device pixels; a new size recreates it on the next draw.
    void setViewPort(unsigned width, unsigned height, double pixelRatio);
    void clearVertex();
    // Outlines of fewer than 3 vertices are ignored.
    void addOutline(int renderId, const std::vector<glmx::vertex3>& outline);
    // Sets every texel to 0; nothing before the texture exists.
    void clearTexture();
    void init();
    void setData();
    void render(int renderId);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool initialised() const { return mInitialised; }
    const std::vector<glm::vec3>& vertices() const { return mVertices; }
    const ObjectInfo* objectInfo(int renderId) const;

private:
    GlIdTable<ObjectInfo> mObjects;
    unsigned mVertexArray = 0;
    unsigned mVertexBuffer = 0;
    unsigned mTexture = 0;
    unsigned mFramebuffer = 0;
    int mWidth = 100;
    int mHeight = 100;
    std::vector<glm::vec3> mVertices;
    Tesselator mTesselator;
    int mCount = 0;
    bool mInitialised = false;
    bool mDirty = false;
};

} // namespace OpenGL
} // namespace Quarn2D

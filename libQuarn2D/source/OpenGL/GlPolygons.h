// SPDX-License-Identifier: GPL-3.0-or-later
// The filled-geometry batch: fans, triangles, strips, tesselated pieces and
// the selection handles, filed per render id.
#pragma once

#include "GlFillState.h"
#include "GlIdTable.h"
#include "GlIndexArray.h"
#include "GlVertexBuffers.h"
#include "Foundation/GlmxVertex3.h"
#include "Model/PropertyLine.h"
#include "Tesselator.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Adds and setters only touch CPU-side state; GL objects appear at the first
// render, which needs the context that must also be current when a batch
// that has drawn is destroyed.
class GlPolygons
{
public:
    struct Object
    {
        uint32_t offset = 0;
        uint32_t count = 0;
        uint32_t mode = 0;
    };

    struct ObjectInfo
    {
        std::vector<Object> objects;
    };

    GlPolygons();
    ~GlPolygons();
    GlPolygons(const GlPolygons&) = delete;
    GlPolygons& operator=(const GlPolygons&) = delete;

    void init();
    void setData();
    void clear();
    // Keeps the GL objects, the drawing state and the single-colour flag.
    void clearVertex();

    // Both colours switch to the single-colour program for the batch's life.
    void setColor(glm::vec4 color);
    void setColor2(glm::vec4 color);
    void setBaseColor(glm::vec4 color) { mBaseColor = color; }
    void setStipple(unsigned short pattern);
    void setStippleType(const PropertyLine::EStippleType& type) { mStippleType = type; }
    void setTexture(const unsigned& texture) { mFill.texture = texture; }
    void setTextureOffset(glm::vec2 offset) { mFill.textureOffset = offset; }
    void setTextureScale(glm::vec2 scale) { mFill.textureScale = scale; }
    void setFillPattern(const FillPattern& pattern);
    void setGradientType(const PropertyFill::EGradientType& type) { mFill.gradientType = type; }
    void setFillActionOn(bool on) { mFill.fillActionOn = on; }
    void setFillActionType(int type) { mFill.fillActionType = type; }
    void setFillActionValue(float value) { mFill.fillActionValue = value; }
    void setMask(unsigned maskTexture, unsigned maskLevel);

    // Lists below their minimum (3 vertices, 2 for addLine) add nothing.
    void addTriangleFan(int id, const std::vector<glmx::vertex3>& vertices);
    void addTriangles(int id, const std::vector<glmx::vertex3>& vertices);
    void addTriangleStrips(int id, const std::vector<glmx::vertex3>& vertices);
    // The same with every vertex in one colour (outlines in their line colour).
    void addTriangles(int id, const std::vector<glmx::vertex3>& vertices, glm::vec4 color);
    void addTriangleStrips(int id, const std::vector<glmx::vertex3>& vertices, glm::vec4 color);
    void addTessPolygon(int id, const Tesselator::TessPolygon& polygon);
    void addTriangleFan(int id, const std::vector<glm::vec4>& points, glm::vec4 color);
    void addTriangleFan(int id, const std::vector<glm::vec2>& points, glm::vec4 color);
    void addTriangleFan(int id, const std::vector<glm::vec2>& points);
    void addLine(int id, const std::vector<glm::vec4>& points, glm::vec4 color);

    // Handle shapes around a centre. Circles start at the top and repeat
    // their first ring point; fewer than 3 segments add nothing.
    void addCircle(int id, glm::vec4 centre, glm::vec4 color, double radius, int segments);
    void addCircleLine(int id, glm::vec4 centre, glm::vec4 color, double radius, int segments);
    void addRhombus(int id, glm::vec4 centre, glm::vec4 color, double size);
    void addRhombusLine(int id, glm::vec4 centre, glm::vec4 color, double size);
    void addRectangle(int id, glm::vec4 centre, glm::vec4 color, double half);
    void addRectangleLine(int id, glm::vec4 centre, glm::vec4 color, double half);

    // Draws the id's sub-primitives; a negative id draws nothing and makes no
    // GL call.
    void render(int id);
    void render();

    // The id's record, null while it has none.
    const ObjectInfo* objectInfo(int id) const;
    const std::vector<glm::vec3>& positions() const { return mPositions; }
    const std::vector<glm::vec4>& colors() const { return mColors; }
    const std::vector<glm::vec2>& textureCoordinates() const { return mTextureCoordinates; }
    const std::vector<uint32_t>& indices() const { return mIndices.indices(); }
    bool singleColor() const { return mSingleColor; }

private:
    // How a sub-primitive's restart index is filed.
    enum class Restart { None, Counted, NotCounted };

    void addVertex(glm::vec3 position, glm::vec4 color, glm::vec2 uv, float stipplePosition);
    // Each vertex in its own colour, or all in color when it is set.
    void addVertices(const std::vector<glmx::vertex3>& vertices, const glm::vec4* color = nullptr);
    // At least three vertices as one sub-primitive of mode.
    void addShape(int id, const std::vector<glmx::vertex3>& vertices, const glm::vec4* color, uint32_t mode,
                  Restart restart);
    void addPoints(const std::vector<glm::vec4>& points, glm::vec4 color);
    // Files the n vertices just added under id as one sub-primitive.
    void fileObject(int id, uint32_t n, uint32_t mode, Restart restart);
    void addRing(glm::vec4 centre, glm::vec4 color, double radius, int segments);
    // A closed five-point rim of a handle, as a fan around the centre or as a
    // line strip; count 7 or 6 with the restart index.
    void addHandle(int id, glm::vec4 centre, glm::vec4 color, const std::vector<glm::vec3>& rim, bool filled);

    GlVertexBuffers mBuffers;
    GlFillState mFill;
    glm::vec4 mBaseColor{1.0f, 1.0f, 1.0f, 1.0f};
    int mLineStipple = 0;
    PropertyLine::EStippleType mStippleType = PropertyLine::StippleScreen;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec4> mColors;
    std::vector<float> mStipplePositions;
    std::vector<glm::vec2> mTextureCoordinates;
    GlIndexArray mIndices;
    GlIdTable<ObjectInfo> mObjects;
    bool mInitialised = false;
    bool mDirty = false;
    bool mSingleColor = false;
};

} // namespace OpenGL
} // namespace Quarn2D

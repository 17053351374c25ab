// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlPolygons.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"
#include "MatrixStack.h"

#include <cmath>

namespace Quarn2D {
namespace OpenGL {

namespace {

// Attribute locations; the constructor pairs each with its float count.
constexpr unsigned kPositions = 0;
constexpr unsigned kTextureCoordinates = 2;
constexpr unsigned kColors = 4;
constexpr unsigned kStipplePositions = 5;

// The rims of the square and rhombus handles: from the left (lower) corner
// round and back to it. Computed in double, stored in float.
std::vector<glm::vec3> rectangleRim(glm::vec4 c, double h)
{
    // Offsets are added in double, then rounded to float.
    const double x = c.x, y = c.y;
    const float z = c.z;
    // Five corners, the last repeating the first so a line strip closes: centre (10,10) and h 2
    // give (8,8), (8,12), (12,12), (12,8), (8,8).
    return {{float(x - h), float(y - h), z},
            {float(x - h), float(y + h), z},
            {float(x + h), float(y + h), z},
            {float(x + h), float(y - h), z},
            {float(x - h), float(y - h), z}};
}

std::vector<glm::vec3> rhombusRim(glm::vec4 c, double s)
{
    const double x = c.x, y = c.y;
    const float z = c.z;
    // Left, top, right, bottom and left again: centre (0,0) and s 1 give (-1,0), (0,1), (1,0),
    // (0,-1), (-1,0).
    return {{float(x - s), c.y, z}, {c.x, float(y + s), z}, {float(x + s), c.y, z}, {c.x, float(y - s), z},
            {float(x - s), c.y, z}};
}

} // namespace

// The order here must match the order of the arrays setData uploads.
GlPolygons::GlPolygons()
    : mBuffers({{kPositions, 3}, {kColors, 4}, {kStipplePositions, 1}, {kTextureCoordinates, 2}}, true)
{
}

GlPolygons::~GlPolygons()
{
    clear();
}

void GlPolygons::init()
{
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlPolygons::setData()
{
    if (!mInitialised)
        return;
    mBuffers.upload({GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mColors),
                     GlVertexBuffers::data(mStipplePositions), GlVertexBuffers::data(mTextureCoordinates)},
                    &mIndices.indices());
    mDirty = false;
}

void GlPolygons::clear()
{
    mBuffers.clear();
    mInitialised = false;
}

void GlPolygons::clearVertex()
{
    mPositions.clear();
    mColors.clear();
    mStipplePositions.clear();
    mTextureCoordinates.clear();
    // Objects hold offsets into the index list, so indices and objects are emptied with the
    // vertices.
    mIndices.clear();
    mObjects.clear();
    mDirty = true;
}

void GlPolygons::setColor(glm::vec4 color)
{
    mFill.color1 = color;
    // Either colour setter turns on single-colour mode; no call here turns it off.
    mSingleColor = true;
}

void GlPolygons::setColor2(glm::vec4 color)
{
    mFill.color2 = color;
    mSingleColor = true;
}

void GlPolygons::setStipple(unsigned short pattern)
{
    mLineStipple = packLineStipple(pattern);
}

void GlPolygons::setFillPattern(const FillPattern& pattern)
{
    mFill.fillPattern.assign(pattern);
}

void GlPolygons::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mFill.maskTexture = maskTexture;
    mFill.maskLevel = maskLevel;
}

void GlPolygons::addVertex(glm::vec3 position, glm::vec4 color, glm::vec2 uv, float stipplePosition)
{
    mPositions.push_back(position);
    mColors.push_back(color);
    mTextureCoordinates.push_back(uv);
    // The four arrays grow together, so index i names the same vertex in each.
    mStipplePositions.push_back(stipplePosition);
}

void GlPolygons::addVertices(const std::vector<glmx::vertex3>& vertices, const glm::vec4* color)
{
    for (const glmx::vertex3& v : vertices)
        addVertex({v.vertex.x, v.vertex.y, 0.0f}, color ? *color : v.color, v.uv, v.position);
}

void GlPolygons::addPoints(const std::vector<glm::vec4>& points, glm::vec4 color)
{
    for (const glm::vec4& p : points)
        addVertex({p.x, p.y, p.z}, color, {0.0f, 0.0f}, 0.0f);
}

void GlPolygons::fileObject(int id, uint32_t n, uint32_t mode, Restart restart)
{
    // Indices for the n new vertices are appended with a restart marker unless Restart::None;
    // Counted includes what countWithRestart adds in the drawn count, NotCounted draws only n.
    const uint32_t offset = mIndices.append(n, restart != Restart::None);
    const uint32_t count = restart == Restart::Counted ? countWithRestart(n) : n;
    // Dirty even if the id is refused, since the vertices and indices were added anyway; a refused
    // id leaves them drawn by no object.
    mDirty = true;
    if (ObjectInfo* info = mObjects.file(id, "GlPolygons::fileObject"))
        info->objects.push_back({offset, count, mode});
}

void GlPolygons::addTriangleFan(int id, const std::vector<glmx::vertex3>& vertices)
{
    // A fan needs three vertices for one triangle.
    if (vertices.size() < 3)
        return;
    addVertices(vertices);
    fileObject(id, uint32_t(vertices.size()), GL_TRIANGLE_FAN, Restart::Counted);
}

void GlPolygons::addShape(int id, const std::vector<glmx::vertex3>& vertices, const glm::vec4* color, uint32_t mode,
                          Restart restart)
{
    if (vertices.size() < 3)
        return;
    addVertices(vertices, color);
    fileObject(id, uint32_t(vertices.size()), mode, restart);
}

void GlPolygons::addTriangles(int id, const std::vector<glmx::vertex3>& vertices)
{
    addShape(id, vertices, nullptr, GL_TRIANGLES, Restart::None);
}

void GlPolygons::addTriangles(int id, const std::vector<glmx::vertex3>& vertices, glm::vec4 color)
{
    addShape(id, vertices, &color, GL_TRIANGLES, Restart::None);
}

void GlPolygons::addTriangleStrips(int id, const std::vector<glmx::vertex3>& vertices)
{
    addShape(id, vertices, nullptr, GL_TRIANGLE_STRIP, Restart::Counted);
}

void GlPolygons::addTriangleStrips(int id, const std::vector<glmx::vertex3>& vertices, glm::vec4 color)
{
    addShape(id, vertices, &color, GL_TRIANGLE_STRIP, Restart::Counted);
}

void GlPolygons::addTessPolygon(int id, const Tesselator::TessPolygon& polygon)
{
    for (const Tesselator::TessObject& piece : polygon.objects) {
        addVertices(piece.vertices);
        // Each piece keeps its own mode, and no size check is made here.
        fileObject(id, uint32_t(piece.vertices.size()), piece.type, Restart::Counted);
    }
}

void GlPolygons::addTriangleFan(int id, const std::vector<glm::vec4>& points, glm::vec4 color)
{
    if (points.size() < 3)
        return;
    addPoints(points, color);
    fileObject(id, uint32_t(points.size()), GL_TRIANGLE_FAN, Restart::Counted);
}

void GlPolygons::addTriangleFan(int id, const std::vector<glm::vec2>& points, glm::vec4 color)
{
    std::vector<glm::vec4> wide;
    wide.reserve(points.size());
    for (const glm::vec2& p : points)
        wide.emplace_back(p.x, p.y, 0.0f, 1.0f);
    addTriangleFan(id, wide, color);
}

void GlPolygons::addTriangleFan(int id, const std::vector<glm::vec2>& points)
{
    // Uses color1, the last setColor value.
    addTriangleFan(id, points, mFill.color1);
}

void GlPolygons::addLine(int id, const std::vector<glm::vec4>& points, glm::vec4 color)
{
    // A line strip needs two points.
    if (points.size() < 2)
        return;
    addPoints(points, color);
    fileObject(id, uint32_t(points.size()), GL_LINE_STRIP, Restart::Counted);
}

void GlPolygons::addRing(glm::vec4 centre, glm::vec4 color, double radius, int segments)
{
    constexpr double kTwoPi = 6.283185307179586;
    // i runs to segments inclusive, so segments + 1 points are added and the last, at 2π, returns
    // to the first.
    for (int i = 0; i <= segments; ++i) {
        const double angle = i * kTwoPi / segments;
        // Angles start on +y with sin for x and cos for y: segments 4 and radius 1 give offsets
        // (0,1), (1,0), (0,-1), (-1,0), (0,1). Ring points take z 0.
        addVertex({float(centre.x + radius * std::sin(angle)), float(centre.y + radius * std::cos(angle)), 0.0f},
                  color, {0.0f, 0.0f}, 0.0f);
    }
}

void GlPolygons::addCircle(int id, glm::vec4 centre, glm::vec4 color, double radius, int segments)
{
    // Fewer than 3 segments are refused, which also keeps the division in addRing away from 0.
    if (segments < 3)
        return;
    addVertex({centre.x, centre.y, centre.z}, color, {0.0f, 0.0f}, 0.0f);
    addRing(centre, color, radius, segments);
    // The centre plus segments + 1 ring points: segments 8 files 10 vertices.
    fileObject(id, uint32_t(segments) + 2, GL_TRIANGLE_FAN, Restart::NotCounted);
}

void GlPolygons::addCircleLine(int id, glm::vec4 centre, glm::vec4 color, double radius, int segments)
{
    if (segments < 3)
        return;
    addRing(centre, color, radius, segments);
    // Only the ring, segments + 1 points closing on itself.
    fileObject(id, uint32_t(segments) + 1, GL_LINE_STRIP, Restart::NotCounted);
}

void GlPolygons::addHandle(int id, glm::vec4 centre, glm::vec4 color, const std::vector<glm::vec3>& rim, bool filled)
{
    if (filled)
        addVertex({centre.x, centre.y, centre.z}, color, {0.0f, 0.0f}, 0.0f);
    for (const glm::vec3& p : rim)
        addVertex(p, color, {0.0f, 0.0f}, 0.0f);
    // A filled handle is the centre plus 5 rim points, 6 fan vertices making 4 triangles; an
    // outline uses the 5 rim points as a closed strip.
    const uint32_t n = uint32_t(rim.size()) + (filled ? 1 : 0);
    fileObject(id, n, filled ? GL_TRIANGLE_FAN : GL_LINE_STRIP, Restart::Counted);
}

void GlPolygons::addRhombus(int id, glm::vec4 centre, glm::vec4 color, double size)
{
    addHandle(id, centre, color, rhombusRim(centre, size), true);
}

void GlPolygons::addRhombusLine(int id, glm::vec4 centre, glm::vec4 color, double size)
{
    addHandle(id, centre, color, rhombusRim(centre, size), false);
}

void GlPolygons::addRectangle(int id, glm::vec4 centre, glm::vec4 color, double half)
{
    addHandle(id, centre, color, rectangleRim(centre, half), true);
}

void GlPolygons::addRectangleLine(int id, glm::vec4 centre, glm::vec4 color, double half)
{
    addHandle(id, centre, color, rectangleRim(centre, half), false);
}

const GlPolygons::ObjectInfo* GlPolygons::objectInfo(int id) const
{
    return mObjects.find(id);
}

void GlPolygons::render(int id)
{
    // Ids outside the table's range return before any GL work or filing.
    if (!GlIdTable<ObjectInfo>::inRange(id))
        return;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    // GL objects are made at the first draw, and changed data is uploaded before drawing.
    if (!mInitialised)
        init();
    if (mDirty)
        setData();
    // Drawing an id files it, empty, as a lookup by key would.
    const ObjectInfo& info = *mObjects.touch(id);

    mFill.beginDraw(mSingleColor, mBuffers, mLineStipple, mBaseColor, stippleZoom(mStippleType), true);
    // Objects with no indices are skipped; the rest draw from their own index offset, turned into
    // the byte offset glDrawElements expects.
    for (const Object& object : info.objects) {
        if (object.count != 0)
            glDrawElements(object.mode, GLsizei(object.count), GL_UNSIGNED_INT, indexByteOffset(object.offset));
    }
    mFill.endDraw();
    QUARN_GL_CHECK("TriangleFans");
}

void GlPolygons::render()
{
    // Draws every filed id in the table's order; only the first call uploads, since setData clears
    // mDirty.
    mObjects.forEachId([this](int id) { render(id); });
}

} // namespace OpenGL
} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tesselator.h"

#include "Foundation/Message.h"

#include <GL/glu.h>

#include <cmath>

namespace Quarn2D {
namespace OpenGL {

// Class-wide, so GLU's static callbacks can reach it: every tesselate() clears and refills it and
// returns a copy.
Tesselator::TessPolygon Tesselator::mTessPolygon;
std::vector<std::unique_ptr<double[]>> Tesselator::mAllocatedVertices;

void Tesselator::setOutline(std::vector<glmx::vertex3> list)
{
    // Only x and y are kept; every z becomes 0, so the outline always lies in one plane.
    mContour.clear();
    mContour.reserve(list.size());
    for (const glmx::vertex3& v : list)
        mContour.emplace_back(v.vertex.x, v.vertex.y, 0.0f);
}

Tesselator::TessPolygon Tesselator::tesselate()
{
    // The previous result is cleared first, so an early return below yields an empty polygon.
    mTessPolygon.objects.clear();
    mGluVertices.clear();
    // GLU's sweep is not defined for coordinates that are not numbers.
    for (const glm::vec3& v : mContour) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            logMsg("Tesselator::tesselate: outline has a coordinate that is not finite, no fill");
            return mTessPolygon;
        }
    }

    GLUtesselator* tess = gluNewTess();
    if (!tess) {
        logMsg("Tesselator::tesselate: GLU gave no tesselator, no fill");
        return mTessPolygon;
    }
    // With the non-zero rule a region is filled when its winding number is not 0, so a
    // self-overlapping outline fills its overlap as well.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(&combineCB));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&vertexCB));
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&beginCB));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&endCB));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&errorCB));

    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    // Reserved up front: no address handed to GLU may move during the pass.
    mGluVertices.reserve(mContour.size());
    for (const glm::vec3& v : mContour) {
        mGluVertices.emplace_back(v.x, v.y, v.z);
        // The same address serves as coordinates and as vertex data, so vertexCB receives a
        // pointer to this dvec3 and reads x, y and z from it.
        double* data = &mGluVertices.back().x;
        gluTessVertex(tess, data, data);
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);

    // Combine vertices are freed only after gluTessEndPolygon, the last point at which GLU can
    // pass them to vertexCB; the result holds float copies, not these pointers.
    mAllocatedVertices.clear();
    gluDeleteTess(tess);
    return mTessPolygon;
}

std::vector<glmx::vertex3> Tesselator::triangles(const TessPolygon& polygon)
{
    std::vector<glmx::vertex3> out;
    for (const TessObject& o : polygon.objects) {
        const std::vector<glmx::vertex3>& v = o.vertices;
        switch (o.type) {
        case GL_TRIANGLES:
            // A trailing incomplete triangle is dropped: 7 vertices give 6, two triangles.
            out.insert(out.end(), v.begin(), v.end() - static_cast<long>(v.size() % 3));
            break;
        case GL_TRIANGLE_STRIP:
            // Every second triangle swaps its first two vertices to keep the winding.
            for (size_t i = 2; i < v.size(); ++i) {
                // For a strip v0..v4 this gives (v0,v1,v2), (v2,v1,v3), (v2,v3,v4).
                if (i % 2 == 0)
                    out.insert(out.end(), {v[i - 2], v[i - 1], v[i]});
                else
                    out.insert(out.end(), {v[i - 1], v[i - 2], v[i]});
            }
            break;
        case GL_TRIANGLE_FAN:
            // Each triangle shares v0: a fan v0..v3 gives (v0,v1,v2) and (v0,v2,v3); fewer than 3
            // vertices give none.
            for (size_t i = 2; i < v.size(); ++i)
                out.insert(out.end(), {v[0], v[i - 1], v[i]});
            break;
        // Any other primitive type contributes nothing.
        default:
            break;
        }
    }
    return out;
}

void Tesselator::beginCB(unsigned int type)
{
    TessObject object;
    object.type = type;
    mTessPolygon.objects.push_back(std::move(object));
}

void Tesselator::vertexCB(double* data)
{
    // A vertex with no preceding begin has no group to join and is dropped.
    if (mTessPolygon.objects.empty())
        return;
    glmx::vertex3 v;
    v.vertex = glm::vec3(static_cast<float>(data[0]), static_cast<float>(data[1]), static_cast<float>(data[2]));
    mTessPolygon.objects.back().vertices.push_back(v);
}

void Tesselator::endCB() {}

// GLU errors leave whatever primitives were emitted; a bad outline fills partly or not at all.
void Tesselator::errorCB(unsigned int) {}

void Tesselator::combineCB(double coords[3], double*[4], float[4], double** out)
{
    // Only the coordinates matter: the vertices carry no other data.
    std::unique_ptr<double[]> vertex(new double[3]{coords[0], coords[1], coords[2]});
    *out = vertex.get();
    mAllocatedVertices.push_back(std::move(vertex));
}

void Tesselator::edgeFlagCallback(unsigned char) {}

} // namespace OpenGL
} // namespace Quarn2D

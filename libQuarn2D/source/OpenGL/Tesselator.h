// SPDX-License-Identifier: GPL-3.0-or-later
// Tesselates one closed outline with the non-zero winding rule, through GLU.
#pragma once

#include "Foundation/GlmxVertex3.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// GLU's tesselator is plain CPU code: no OpenGL context is needed. Its
// callbacks fill class-wide state, so only one tesselate() may run at a time.
class Tesselator
{
public:
    // One primitive group as GLU emitted it.
    struct TessObject
    {
        std::vector<glmx::vertex3> vertices;
        // GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN.
        unsigned int type = 0;
    };

    struct TessPolygon
    {
        std::vector<TessObject> objects;
    };

    Tesselator() = default;

    // Takes x and y of every vertex, z 0, as the single contour.
    void setOutline(std::vector<glmx::vertex3> list);
    TessPolygon tesselate();

    // Plain triangles of a result: strips and fans expanded by their type.
    static std::vector<glmx::vertex3> triangles(const TessPolygon& polygon);

    // GLU callbacks (the GLenum arguments are unsigned int).
    static void beginCB(unsigned int type);
    static void vertexCB(double* data);
    static void endCB();
    static void errorCB(unsigned int error);
    static void combineCB(double coords[3], double* data[4], float weight[4], double** out);
    // Kept for completeness; never registered, so GLU may emit strips and fans.
    static void edgeFlagCallback(unsigned char flag);

private:
    std::vector<glm::vec3> mContour;
    // GLU holds the addresses of these copies for the whole pass.
    std::vector<glm::dvec3> mGluVertices;

    static TessPolygon mTessPolygon;
    // Vertices made by the combine callback, freed together after each pass.
    static std::vector<std::unique_ptr<double[]>> mAllocatedVertices;
};

} // namespace OpenGL
} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// The object kind for every figure made of points: lines, polylines, closed
// and filled outlines and Bezier curves.
#pragma once

#include "Object.h"
#include "OpenGL/Tesselator.h"
#include "Polyline.h"
#include "Spline.h"

#include <glm/mat2x2.hpp>

#include <string>
#include <vector>

namespace Quarn2D {

// The points of mPropertyPolygon are relative to the centre, in the object's
// own frame; width and height are the box of the sampled outline after the
// matrix and the transformations. Geometry is rebuilt lazily when mRecalc is
// set. Edit nodes come in triples per point (incoming handle, point,
// outgoing handle): node n belongs to point (n - 1) / 3.
class Polygon : public Object
{
public:
    Polygon();
    ~Polygon() override = default;

    Object* clone() const override;
    std::string typeName() const override { return "Polygon"; }
    int type() const override { return ObjectPolygon; }
    XmlElement* save(XmlElement* parent) override;
    void load(XmlElement* element) override;
    std::vector<glmx::vertex3> selectionVertexList() override;
    void rebuildIfDue() override;
    void resize(double width, double height) override;
    void rotate(double cx, double cy, double angle) override;
    // Draws the polygon point by point; returns the creation state.
    int create(const TEvent& event) override;
    // 1 inside the box grown by 10 units on every side, when editable and shown.
    int pick(double x, double y) override;
    void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                        bool keepAspect) override;
    void editRotateShear(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                         bool keepAspect) override;
    // Drags a point or one of its handles; always false.
    bool editMoveNode(int step, int node, double x, double y, double& outX, double& outY, bool fromCenter,
                      bool keepAspect) override;
    // Moves the matrix's axis lengths into the points.
    void resetMatrix() override;
    void saveRuntimeActions() override;
    void restoreRuntimeActions() override;
    // Hit on the thick line, or inside the fill of a filled polygon.
    bool pickRun(double x, double y, double& fractionX, double& fractionY, double& angle) override;
    // The node tool's operations on the selected points and segments (kinds 0..7).
    void editNodeSegment(int kind) override;
    void calcOutline() override;
    void calcOutline(double& cx, double& cy, bool rebuild) override;
    void setPropertyFill(const PropertyFill& fill) override;
    void setPropertyLine(const PropertyLine& line) override;
    void setPropertyPolygon(const PropertyPolygon& polygon) override;

    // Copies in the object's own frame, rebuilt first when needed.
    std::vector<glmx::vertex3> outerVertexList();
    std::vector<glmx::vertex3> maskVertexList();
    std::vector<glmx::vertex3> outlineTriangles();
    OpenGL::Tesselator::TessPolygon tessPolygon();
    // The fill and the line without a copy, rebuilt first when needed; valid
    // until the next change of the polygon.
    const std::vector<glmx::vertex3>& outlineTrianglesRef();
    const OpenGL::Tesselator::TessPolygon& tessPolygonRef();

    void calcVertexList();
    void calcEditNodes();
    void calcUv();
    // Re-centres the box on the sampled outline, keeping the figure in place.
    void calcGeometry();
    // Adopts the absolute working points of a creation or node drag.
    void calcGeometryEdit();

private:
    // The upper-left 2x2 block of the transformations times the matrix.
    glm::mat2 linearPart() const;
    // Box of the sampled outline mapped by linearPart(); false when empty.
    bool mappedBox(glm::vec2& low, glm::vec2& high) const;
    // Maps point positions (and, when asked, the handles) by the matrix's
    // 2x2 block, then sets the identity.
    void bakeMatrix(bool handles);
    // Point index j + 1 of segment j, wrapping for the closing segment; -1
    // when the segment does not exist.
    int segmentEnd(int j) const;
    int firstSelectedSegment() const;

    Polyline mPolyline;
    Spline mSpline;
    OpenGL::Tesselator mTesselator;
    OpenGL::Tesselator::TessPolygon mFill;
    std::vector<glmx::vertex3> mSelectionVertices;
    std::vector<glmx::vertex3> mOuterVertices;
    std::vector<glmx::vertex3> mOutlineTriangles;
    std::vector<glmx::vertex3> mMaskVertices;
    std::vector<PropertyPolygon::Point> mEditPoints;
    int mNewPointType = 0;
    // The width the thick line was last built with.
    double mLastLineWidth = 2.0;
};

} // namespace Quarn2D

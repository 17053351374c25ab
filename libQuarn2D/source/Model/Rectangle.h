// SPDX-License-Identifier: GPL-3.0-or-later
// An upright rectangle centred on its position, with optional rounded corners.
#pragma once

#include "Object.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Quarn2D {

// Geometry is rebuilt lazily from the rectangle, line and fill records: the
// fill rim, the line as triangles and the outer contour, all in the object's
// own frame. The box arithmetic it shares with the Ellipse is in ShapeGeometry.
class Rectangle : public Object
{
public:
    Rectangle();

    Object* clone() const override;
    std::string typeName() const override;
    int type() const override;
    XmlElement* save(XmlElement* parent) override;
    void load(XmlElement* element) override;
    // The outer contour, line included.
    std::vector<glmx::vertex3> selectionVertexList() override;
    void rebuildIfDue() override;

    void resize(double width, double height) override;
    void rotate(double cx, double cy, double angle) override;
    int create(const TEvent& event) override;
    void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                        bool fromCenter, bool keepAspect) override;
    void editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                         bool fromCenter, bool keepAspect) override;
    // Node 1 sets radiusX, node 2 radiusY; keepAspect makes both equal.
    bool editMoveNode(int step, int node, double x, double y, double& outX, double& outY,
                      bool fromCenter, bool keepAspect) override;
    // Folds the matrix scale into the record and rebuilds.
    void resetMatrix() override;
    void saveRuntimeActions() override;
    void restoreRuntimeActions() override;
    // Hit test against the contour, not the box; the outputs are always written.
    bool pickRun(double x, double y, double& fractionX, double& fractionY, double& angle) override;
    void calcOutline() override;
    void calcOutline(double& cx, double& cy, bool rebuild) override;
    void setPropertyLine(const PropertyLine& line) override;
    void setPropertyRectangle(const PropertyRectangle& rectangle) override;

    // The fill rim, drawn as a fan from (0, 0).
    std::vector<glmx::vertex3> innerVertexList();
    // The line, three vertices per triangle.
    std::vector<glmx::vertex3> outlineTriangles();
    // The same two lists without a copy, rebuilt first when needed; valid
    // until the next change of the rectangle.
    const std::vector<glmx::vertex3>& innerVertexListRef();
    const std::vector<glmx::vertex3>& outlineTrianglesRef();

    // Rebuilds the three lists, the edit nodes, the box and the texture coordinates.
    void calcVertexList();
    // Appends the closed clockwise rim starting at the left end of the top
    // edge: 4 * segments + 5 points when both radii reach 0.001, else 5.
    static void calcVertexList(double width, double height, double radiusX, double radiusY,
                               int segments, std::vector<glmx::vertex3>& list);
    // Appends the line piece p1-p2 and its join at p2 towards p3.
    void addSegment(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, double length1, double length2);
    void calcEditNodes();
    void calcUv();
    void checkRadius();
    void init();

private:
    void addJoin(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 o1, glm::vec2 o2, float l1,
                 float l2);

    std::vector<glmx::vertex3> mSelectionVertexList;
    std::vector<glmx::vertex3> mInnerVertexList;
    std::vector<glmx::vertex3> mOutlineTriangles;
    // No width compared yet: the first line change always rebuilds.
    double mBuiltLineWidth = -1.0;
};

} // namespace Quarn2D

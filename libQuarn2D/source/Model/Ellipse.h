// SPDX-License-Identifier: GPL-3.0-or-later
// An ellipse centred on its position, optionally a ring, a sector or both.
#pragma once

#include "Object.h"

#include <string>
#include <vector>

namespace Quarn2D {

// Angles are degrees clockwise from +y: the point at angle t is
// (w/2 sin t, h/2 cos t). Geometry is rebuilt lazily from the ellipse, line
// and fill records, always in 100 steps; the box arithmetic it shares with the
// Rectangle is in ShapeGeometry.
class Ellipse : public Object
{
public:
    Ellipse();

    Object* clone() const override;
    std::string typeName() const override;
    int type() const override;
    XmlElement* save(XmlElement* parent) override;
    void load(XmlElement* element) override;
    // The ring of the full outer ellipse, rebuilt first when stale.
    std::vector<glmx::vertex3> selectionVertexList() override;
    void rebuildIfDue() override;

    void resize(double width, double height) override;
    void rotate(double cx, double cy, double angle) override;
    int create(const TEvent& event) override;
    void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                        bool fromCenter, bool keepAspect) override;
    void editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                         bool fromCenter, bool keepAspect) override;
    // Nodes 1 and 2 set the angles, 3 and 4 the inner height and width.
    bool editMoveNode(int step, int node, double x, double y, double& outX, double& outY,
                      bool fromCenter, bool keepAspect) override;
    // Folds the matrix scale into the record and rebuilds.
    void resetMatrix() override;
    void saveRuntimeActions() override;
    void restoreRuntimeActions() override;
    // Hit test against the full outer ring; the outputs are always written.
    bool pickRun(double x, double y, double& fractionX, double& fractionY, double& angle) override;
    void calcOutline() override;
    void calcOutline(double& cx, double& cy, bool rebuild) override;
    void setPropertyLine(const PropertyLine& line) override;
    void setPropertyEllipse(const PropertyEllipse& ellipse) override;

    // The mask outline: the ring of the full outer ellipse.
    std::vector<glmx::vertex3> outerVertexList();
    // The line, a triangle strip.
    std::vector<glmx::vertex3> outlineTriangleStrip();
    // The fill, a triangle strip.
    std::vector<glmx::vertex3> triangleStrip();
    // The same two strips without a copy, rebuilt first when needed; valid
    // until the next change of the ellipse.
    const std::vector<glmx::vertex3>& outlineTriangleStripRef();
    const std::vector<glmx::vertex3>& triangleStripRef();

    // Rebuilds the lists, the edit nodes, the box and the texture coordinates.
    void calcVertexList();
    // Appends 2 (steps + 1) points, inner then outer for each angle from a1
    // clockwise to a2 (a2 + 360 when a1 > a2): a triangle strip.
    static void calcVertexList(double width, double height, double widthInner, double heightInner,
                               double a1, double a2, unsigned steps, std::vector<glmx::vertex3>& list);
    // Appends steps + 1 points round the full outer ellipse from the top.
    void calcSelectionVertexList(unsigned steps, std::vector<glmx::vertex3>& list) const;
    // Appends the line strip of the arc a1..a2, one line width deep.
    void calcLineTriangleStrip(unsigned steps, double a1, double a2,
                               std::vector<glmx::vertex3>& list) const;
    // Appends the arc a1..a2 one line width inside the outer ellipse.
    void calcLineVertexList(unsigned steps, double a1, double a2,
                            std::vector<glmx::vertex3>& list) const;
    void calcEditNodes();
    void calcUv();
    void init();

private:
    std::vector<glmx::vertex3> mTriangleStrip;
    std::vector<glmx::vertex3> mSelectionVertexList;
    std::vector<glmx::vertex3> mOuterVertexList;
    // Kept empty: the mask takes the outer ring, with a line or without.
    std::vector<glmx::vertex3> mLineVertexList;
    std::vector<glmx::vertex3> mOutlineTriangleStrip;
    // Nothing compared yet: the first angle or width change always rebuilds.
    double mBuiltA1 = -1000.0;
    double mBuiltA2 = -1000.0;
    double mBuiltLineWidth = -1.0;
};

} // namespace Quarn2D

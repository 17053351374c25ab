// SPDX-License-Identifier: GPL-3.0-or-later
// Hit tests of Object and the selection of its nodes and segments.
#include "Object.h"

#include "Foundation/Glmx.h"
#include "Foundation/MathGeometry.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

namespace Quarn2D {

namespace {

// The point relative to the centre, taken through the inverse matrix into the
// object's frame; false for a matrix without inverse.
bool toObjectFrame(const glm::mat4& matrix, double dx, double dy, glm::vec4& q)
{
    // An exact zero determinant, such as an axis scaled to nothing, has no inverse; pickNode and
    // pickSegment then return 0.
    if (glm::determinant(matrix) == 0.0f)
        return false;
    q = glm::inverse(matrix) * glm::vec4(static_cast<float>(dx), static_cast<float>(dy), 0.0f, 1.0f);
    return true;
}

} // namespace

bool Object::pointInRect(double px, double py, double x1, double y1, double x2, double y2)
{
    // Edges count as inside; x1 must not exceed x2, nor y1 exceed y2.
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

bool Object::lineCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy)
{
    glm::vec2 point;
    double ta = 0.0;
    double tb = 0.0;
    // The crossing point and parameters are discarded; only the verdict of Math::crossLines is
    // returned.
    return Math::crossLines(glm::vec2(ax, ay), glm::vec2(bx, by), glm::vec2(cx, cy), glm::vec2(dx, dy),
                            point, ta, tb);
}

int Object::pick(double x, double y)
{
    finishLoad();
    // Tests the bounding box only; an object both locked and hidden reports -1, since the lock is
    // checked first.
    if (!pointInRect(x, y, xMin(), yMin(), xMax(), yMax()))
        return 0;
    if (!editEnabled())
        return -1;
    if (!visibleEnabled())
        return -2;
    return 1;
}

int Object::pickArea(double x1, double y1, double x2, double y2, bool touch)
{
    finishLoad();
    // Normalised so the band can be dragged in any direction.
    const double bx1 = std::fmin(x1, x2);
    const double bx2 = std::fmax(x1, x2);
    const double by1 = std::fmin(y1, y2);
    const double by2 = std::fmax(y1, y2);
    // Corners run around each rectangle, so entries i and (i + 1) mod 4 form an edge.
    const double box[4][2] = {{xMin(), yMin()}, {xMax(), yMin()}, {xMax(), yMax()}, {xMin(), yMax()}};
    const double band[4][2] = {{bx1, by1}, {bx2, by1}, {bx2, by2}, {bx1, by2}};

    int boxCornersInBand = 0;
    bool hit = false;
    for (const auto& c : box)
        if (pointInRect(c[0], c[1], bx1, by1, bx2, by2))
            ++boxCornersInBand;
    if (!touch) {
        hit = boxCornersInBand == 4;
    } else {
        // Touch hits when a box corner lies in the band, a band corner lies in the box, or edges
        // cross, as when a thin strip passes through a tall box with no corner inside either.
        hit = boxCornersInBand > 0;
        for (int i = 0; i < 4 && !hit; ++i)
            hit = pointInRect(band[i][0], band[i][1], xMin(), yMin(), xMax(), yMax());
        for (int i = 0; i < 4 && !hit; ++i) {
            const auto& a = band[i];
            const auto& b = band[(i + 1) % 4];
            for (int k = 0; k < 4 && !hit; ++k) {
                const auto& c = box[k];
                const auto& d = box[(k + 1) % 4];
                hit = lineCross(a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]);
            }
        }
    }
    if (!hit)
        return 0;
    // Hidden before locked, the other way round from pick().
    if (!visibleEnabled())
        return -2;
    if (!editEnabled())
        return -1;
    return 1;
}

bool Object::pickRun(double x, double y, double& fractionX, double& fractionY, double& angle)
{
    finishLoad();
    // Cleared first, so a miss reports zeros.
    fractionX = 0.0;
    fractionY = 0.0;
    angle = 0.0;
    const double w = width();
    const double h = height();
    // x and y are taken from the centre: with width 100, x = 25 gives fractionX 0.75.
    if (!(std::fabs(x) <= w / 2.0 && std::fabs(y) <= h / 2.0))
        return false;
    // A box without extent along an axis has only its middle to offer.
    fractionX = w != 0.0 ? (x + w / 2.0) / w : 0.5;
    fractionY = h != 0.0 ? (y + h / 2.0) / h : 0.5;
    // 57.29577951 is 180/pi; atan2(x, y) measures from +y towards +x, so (1,0) gives 90 and (0,-1)
    // gives 180, and negatives are shifted into [0, 360).
    angle = std::atan2(x, y) * 57.29577951;
    if (angle < 0.0)
        angle += 360.0;
    return true;
}

int Object::pickNode(double x, double y, double zoom)
{
    finishLoad();
    for (EditNode& node : mEditNodes)
        node.hover = false;
    glm::vec4 q;
    if (!toObjectFrame(mPropertyObject.matrix, x - this->x(), y - this->y(), q))
        return 0;
    // Kept at screen scale: at zoom 2 it is 7.5 object units.
    const double radius = 15.0 / zoom;
    int found = 0;
    // Nodes of type 2 win even over a closer node of another type.
    for (int pass = 0; pass < 2 && found < 1; ++pass) {
        for (EditNode& node : mEditNodes) {
            if (!node.visible || (pass == 0 && node.type != 2))
                continue;
            // Every visible node in range gets hover and the last one in list order sets the
            // result; pass 1, run only when pass 0 found nothing, takes every type.
            if (glm::distance(node.position, q) < radius) {
                node.hover = true;
                found = node.id;
            }
        }
    }
    return found;
}

int Object::pickSegment(double x, double y, double zoom)
{
    finishLoad();
    for (PropertyPolygon::Segment& segment : mSegments)
        segment.hover = false;
    glm::vec4 q;
    if (!toObjectFrame(mPropertyObject.matrix, x - this->x(), y - this->y(), q))
        return 0;
    const glm::vec2 p(q.x, q.y);
    const double radius = 15.0 / zoom;
    // The first segment with any piece within the radius wins and alone gets hover; the result is
    // its index plus 1, or 0 for none.
    for (size_t s = 0; s < mSegments.size(); ++s) {
        const std::vector<glm::vec2>& points = mSegments[s].points;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            bool inside = false;
            float t = 0.0f;
            if (glmx::distanceToPoint(glmx::Line2{points[i], points[i + 1]}, p, inside, t) < radius) {
                mSegments[s].hover = true;
                return static_cast<int>(s) + 1;
            }
        }
    }
    return 0;
}

void Object::selectNode(int node, bool add)
{
    finishLoad();
    // Without add, the old selection is cleared even when node is out of range.
    if (!add)
        for (EditNode& n : mEditNodes)
            n.selected = false;
    if (node < 1 || static_cast<size_t>(node) > mEditNodes.size())
        return;
    // Ids are 1-based over point triples (incoming handle, point, outgoing handle): node 4 gives i
    // 3, an incoming slot whose point is node 5, and node 6 selects node 5 too.
    const size_t i = static_cast<size_t>(node) - 1;
    // Only a type 1 node is selected itself.
    if (mEditNodes[i].type == 1)
        mEditNodes[i].selected = true;
    // A control handle of a polygon triple selects its point.
    if (i % 3 == 0 && i + 1 < mEditNodes.size())
        mEditNodes[i + 1].selected = true;
    else if (i % 3 == 2)
        mEditNodes[i - 1].selected = true;
}

void Object::selectSegment(int segment, bool add)
{
    finishLoad();
    if (!add)
        for (PropertyPolygon::Segment& s : mSegments)
            s.selected = false;
    // Same 1-based scheme as selectNode; an out-of-range index selects nothing.
    if (segment >= 1 && static_cast<size_t>(segment) <= mSegments.size())
        mSegments[static_cast<size_t>(segment) - 1].selected = true;
}

} // namespace Quarn2D

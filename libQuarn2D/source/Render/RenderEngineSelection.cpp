// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's selection overlay: frames, node handles, control lines and segments.
#include "RenderEngine.h"

#include "View/View.h"

namespace Quarn2D {

namespace {

constexpr int kControlPoint = 2;

// Control points are drawn as circles joined to their anchor; every other node type becomes a
// square or a rhombus.
const glm::vec4 kFrame(1.0f, 0.0f, 0.0f, 1.0f);
// Wherever both could apply, the hover colour wins over the selection colour, and selection wins
// over the plain kNode colour.
const glm::vec4 kHighlighted(1.0f, 0.5f, 0.0f, 1.0f);
const glm::vec4 kSelected(1.0f, 0.0f, 1.0f, 1.0f);
const glm::vec4 kNode(0.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 kControl(0.0f, 1.0f, 1.0f, 1.0f);
const glm::vec4 kRim(1.0f, 1.0f, 1.0f, 1.0f);

// Builds one end of a control line with kRim as its colour. calcSelection also sets a colour on
// the whole control-line batch.
glmx::vertex3 lineVertex(float x, float y)
{
    glmx::vertex3 v;
    v.vertex = {x, y, 0.0f};
    v.position = 0.0f;
    v.color = kRim;
    v.uv = {0.0f, 0.0f};
    v.size = 1.0f;
    return v;
}

} // namespace

// Rebuilds all four overlay batches from scratch on each call. The clears must come first, or
// handles from earlier frames would stay on screen.
void RenderEngine::calcSelection()
{
    mSelectionFrames.clearVertex();
    mSegmentLines.clearVertex();
    mHandles.clearVertex();
    mControlLines.clearVertex();
    mControlLines.setColor({0.5f, 0.5f, 1.0f, 1.0f});
    calcSelection(mView->objects());
}

// Walks the whole object tree depth first. Children are visited even when their parent is not
// selected, so a selected child inside an unselected group still gets its overlay.
void RenderEngine::calcSelection(PtrList<Object>& list)
{
    // Sizes are divided by the zoom so handles keep their size in pixels.
    const double zoom = mView->getZoom();
    for (SmartPtr<Object>& object : list) {
        if (object->selected()) {
            const int id = object->renderId();
            mSelectionFrames.addLine(id, object->selectionVertexList(), kFrame);

            for (const EditNode& node : object->editNodes()) {
                const glm::vec4 centre(node.position.x, node.position.y, 0.0f, 1.0f);
                if (node.type == kControlPoint) {
                    // A hidden control point gets neither a circle nor its line to the anchor.
                    if (!node.visible)
                        continue;
                    mHandles.addCircle(id, centre, node.hover ? kHighlighted : kControl, 4.0 / zoom, 10);
                    // Each control point adds two vertices: the handle itself, then the anchor it
                    // belongs to.
                    mControlLines.addVertex(id, lineVertex(node.position.x, node.position.y));
                    mControlLines.addVertex(id, lineVertex(node.anchor.x, node.anchor.y));
                    continue;
                }
                const bool square = node.pointType == 0 || node.pointType == 1;
                // Half size in view units. For example, a selected rhombus at zoom 2 gives (5 + 1)
                // / 2 = 3, and a plain square at zoom 1 gives 4.
                const double half = ((square ? 4.0 : 5.0) + (node.selected ? 1.0 : 0.0)) / zoom;
                const glm::vec4 color = node.hover ? kHighlighted : node.selected ? kSelected : kNode;
                if (square) {
                    // Each handle is a filled shape plus a kRim outline of the same half size
                    // drawn over it.
                    mHandles.addRectangle(id, centre, color, half);
                    mHandles.addRectangleLine(id, centre, kRim, half);
                } else {
                    mHandles.addRhombus(id, centre, color, half);
                    mHandles.addRhombusLine(id, centre, kRim, half);
                }
            }

            for (const PropertyPolygon::Segment& segment : object->segments()) {
                // Only hovered or selected segments are drawn. A segment that is both takes the
                // highlight colour.
                if (!segment.hover && !segment.selected)
                    continue;
                mSegmentLines.addLine(id, segment.points, segment.hover ? kHighlighted : kSelected);
            }
        }
        calcSelection(object->objects());
    }
}

} // namespace Quarn2D

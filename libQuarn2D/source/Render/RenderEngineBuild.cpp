// SPDX-License-Identifier: GPL-3.0-or-later
// The batch builds of the render engine: the full build and the geometry build.
#include "RenderEngine.h"

#include "Model/Ellipse.h"
#include "Foundation/Glmx.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "View/View.h"

namespace Quarn2D {

namespace {

// Shared by the mask outline batch setup in initView and by every mask line fileShape adds.
const glm::vec4 kMaskOutlineColor(1.0f, 0.5f, 0.0f, 1.0f);

} // namespace

bool RenderEngine::carriesGeometryAction(const Object& object)
{
    // Returns true as soon as one action changes line width, ellipse segments or polygon nodes.
    // Other action types change only draw state or matrices, which need no rebuild.
    for (const SmartPtr<Action>& action : object.actions()) {
        const EActionType type = action->type();
        if (type == ActionLineWidth || type == ActionSegment || type == ActionTranslateNode)
            return true;
    }
    return false;
}

RenderEngine::BatchPair RenderEngine::drawPair(const Object& object)
{
    // The view marks a geometry group's children too; only objects whose own
    // actions change their geometry are rebuilt, the others stay where the
    // full build filed them.
    if (running() && object.hasGeometryAction() && carriesGeometryAction(object))
        return {&mGeometryFills, &mGeometryOutlines};
    return {&mFills, &mOutlines};
}

void RenderEngine::initView()
{
    mGeometryValid = true;
    // Render ids restart at 0 on each full build, so an id kept from an earlier build may now name
    // another object.
    mRenderIdCounter = 0;

    mFills.clearVertex();
    mOutlines.clearVertex();
    mOutlines.setStippleType(PropertyLine::StippleScreen);
    mMaskOutlines.clearVertex();

    // A width of 2 divided by the zoom, so at zoom 4 the lines are 0.5 units wide and the zoom
    // scales them back to 2 on screen.
    const float width = float(2.0 / mView->getZoom());
    mSelectionFrames.setAntiAlias(true);
    mSelectionFrames.setStipple(0x0F0F);
    mSelectionFrames.setClosedLine(false);
    mSelectionFrames.setLineWidth(width);
    mSelectionFrames.setStippleType(PropertyLine::StippleZoom);
    mSelectionFrames.setColor({1.0f, 0.0f, 0.0f, 1.0f});
    mSegmentLines.setClosedLine(false);
    mSegmentLines.setLineWidth(width);
    mMaskOutlines.setColor(kMaskOutlineColor);
    mMaskOutlines.setStipple(0xF0F0);
    mMaskOutlines.setLineWidth(width);
    mMaskOutlines.setClosedLine(false);
    mMaskOutlines.setAntiAlias(true);
    mMaskOutlines.setJointStyle(PropertyLine::JointBevel);
    mMaskOutlines.setStippleType(PropertyLine::StippleZoom);

    // Reset before the walk, since fileShape adds each mask's shape into the mask.
    resetMask();

    // Emptied here and refilled by the walk below, which appends every object whose own actions
    // change its geometry.
    mGeometryObjects.clear();
    initView(mView->objects(), false);

    // Selection is only built in edit mode; drawSelection draws nothing during a run.
    if (!running())
        calcSelection();
}

void RenderEngine::initViewGeometry()
{
    // Only the geometry pair is emptied and refilled. The main pair, mask outlines and render ids
    // from the full build stay as they are.
    mGeometryFills.clearVertex();
    mGeometryOutlines.clearVertex();
    mGeometryOutlines.setStippleType(PropertyLine::StippleScreen);
    initView(mGeometryObjects, true);
}

void RenderEngine::initView(PtrList<Object>& list, bool geometryOnly)
{
    bool maskChanged = false;
    for (SmartPtr<Object>& object : list) {
        // Starts hidden; drawView sets the flag again for each object it shows.
        object->setIsVisible(false);

        const bool geometry = object->hasGeometryAction() && carriesGeometryAction(*object);
        if (geometryOnly) {
            // Run mode keeps storage bounded: the geometry objects go back into
            // the emptied geometry pair under the ids the full build gave
            // them, and the list holds them at every depth, so no group is
            // entered here.
            if (object->type() == ObjectGroup)
                continue;
            if (object->isMask())
                maskChanged = true;
            else
                fileShape(*object, {&mGeometryFills, &mGeometryOutlines}, true);
            continue;
        }

        if (geometry)
            mGeometryObjects.append(object);
        // Groups are entered only in the full build; the geometry build relies on the flat list
        // collected here.
        if (object->type() == ObjectGroup) {
            // A group skips one id and takes the next. With the counter at 5, the group gets 6,
            // its first child gets 7, and 5 is never used.
            ++mRenderIdCounter;
            object->setRenderId(mRenderIdCounter);
            ++mRenderIdCounter;
            initView(object->objects(), false);
            continue;
        }
        // A leaf takes the current id and then advances the counter.
        object->setRenderId(mRenderIdCounter);
        ++mRenderIdCounter;
        fileShape(*object, {&mFills, &mOutlines}, false);
    }

    // A mask whose shape follows its actions: the mask shapes are filed
    // again as a whole, under their ids.
    if (maskChanged) {
        clearMaskShapes();
        // The whole view is walked, not just this list, so masks without geometry actions get
        // their shapes back after the clear.
        refileMasks(mView->objects());
    }
}

std::vector<glmx::vertex3> RenderEngine::maskShape(Object& object)
{
    // Rectangles use their selection outline, ellipses their outer outline and polygons their mask
    // outline; any other object gives an empty list.
    if (object.type() == ObjectRectangle)
        return object.selectionVertexList();
    if (Ellipse* ellipse = dynamic_cast<Ellipse*>(&object))
        return ellipse->outerVertexList();
    if (Polygon* polygon = dynamic_cast<Polygon*>(&object))
        return polygon->maskVertexList();
    return {};
}

void RenderEngine::refileMasks(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        if (object->type() == ObjectGroup)
            refileMasks(object->objects());
        else if (object->isMask())
            addMaskShape(object->renderId(), maskShape(*object));
    }
}

void RenderEngine::fileShape(Object& object, BatchPair pair, bool geometryOnly)
{
    const int type = object.type();
    // Only rectangles, ellipses and polygons are filed; texts and groups add no batch geometry.
    if (type != ObjectRectangle && type != ObjectEllipse && type != ObjectPolygon)
        return;
    const int id = object.renderId();

    // Mask shapes go into the mask, never into the fill or outline pair. The visible dashed
    // outline is added only in the full build, the one that empties mMaskOutlines.
    if (object.isMask()) {
        const std::vector<glmx::vertex3> outline = maskShape(object);
        addMaskShape(id, outline);
        if (!geometryOnly)
            mMaskOutlines.addLine(id, outline, kMaskOutlineColor);
        return;
    }

    const PropertyFill& fill = object.fillRecord();
    const PropertyLine& line = object.lineRecord();
    // Polygons fill for any non-zero fill type, but rectangles and ellipses only for solid fill.
    const bool filled =
        type == ObjectPolygon ? fill.fillType() != 0 : fill.fillType() == PropertyFill::FillSolid;
    const bool outlined = line.lineType() == PropertyLine::LineSolid;
    const glm::vec4 lineColor = glmx::glmColor(line.color());

    if (Rectangle* rectangle = dynamic_cast<Rectangle*>(&object)) {
        if (filled) {
            // The fan starts at a centre vertex in the fill colour, at the middle of texture
            // space, and continues round the rectangle's inner rim.
            glmx::vertex3 centre;
            centre.color = glmx::glmColor(fill.color());
            centre.uv = {0.5f, 0.5f};
            centre.size = 1.0f;
            const std::vector<glmx::vertex3>& rim = rectangle->innerVertexListRef();
            // The scratch list keeps its storage from object to object and frame to frame.
            mScratchVertices.assign(1, centre);
            mScratchVertices.insert(mScratchVertices.end(), rim.begin(), rim.end());
            pair.fills->addTriangleFan(id, mScratchVertices);
        }
        if (outlined)
            pair.outlines->addTriangles(id, rectangle->outlineTrianglesRef(), lineColor);
    } else if (Ellipse* ellipse = dynamic_cast<Ellipse*>(&object)) {
        if (filled)
            pair.fills->addTriangleStrips(id, ellipse->triangleStripRef());
        if (outlined)
            pair.outlines->addTriangleStrips(id, ellipse->outlineTriangleStripRef(), lineColor);
    } else if (Polygon* polygon = dynamic_cast<Polygon*>(&object)) {
        if (filled)
            pair.fills->addTessPolygon(id, polygon->tessPolygonRef());
        if (outlined)
            pair.outlines->addTriangles(id, polygon->outlineTrianglesRef(), lineColor);
    }
}

} // namespace Quarn2D

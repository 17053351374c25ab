// SPDX-License-Identifier: GPL-3.0-or-later
// The draw walk of the render engine: shapes, texts and groups on the matrix stack.
#include "RenderEngine.h"

#include "Resources/FillPatternContainer.h"
#include "Resources/FontContainer.h"
#include "Foundation/Glmx.h"
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "OpenGL/GlApi.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"
#include "Resources/StrokeContainer.h"
#include "Model/Text.h"
#include "View/View.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Quarn2D {

using namespace OpenGL;

namespace {

// The font store ignores the size; a point size that is no number or does
// not fit still must not reach the conversion.
unsigned truncatedSize(double pointSize)
{
    // The negated test also catches NaN, since every comparison with it is false. Sizes at or
    // above the largest 32-bit unsigned value clamp to it.
    if (!(pointSize > 0.0))
        return 0;
    return pointSize < 4294967295.0 ? static_cast<unsigned>(pointSize) : 4294967295u;
}

void translateToCentre(Object& object)
{
    // Only the position is applied; the caller follows with the static transformations and the
    // object matrix.
    MatrixTranslate(object.x(), object.y(), 0.0);
}

} // namespace

void RenderEngine::drawView(PtrList<Object>& list, InheritedData inherited, glm::mat4 matrix)
{
    for (SmartPtr<Object>& object : list) {
        // Built for every object, hidden or not, so each stores a current render matrix. For shown
        // objects, the action transformations that drawShape, drawText or drawGroup add reach it
        // before it is stored.
        glm::mat4 renderMatrix =
            glm::translate(matrix, glm::vec3(float(object->x()), float(object->y()), 0.0f)) * object->matrix();
        if (!calcActionVisible(object)) {
            object->setRenderMatrix(renderMatrix);
            object->setIsVisible(false);
            continue;
        }
        object->setIsVisible(true);

        // Any other type is marked visible but draws nothing.
        switch (object->type()) {
        case ObjectRectangle:
        case ObjectEllipse:
        case ObjectPolygon:
            drawShape(object, inherited, renderMatrix);
            break;
        case ObjectText:
            drawText(object, inherited, renderMatrix);
            break;
        case ObjectGroup:
            drawGroup(object, inherited, renderMatrix);
            break;
        default:
            break;
        }
        object->setRenderMatrix(renderMatrix);
    }
}

void RenderEngine::setShapeState(Object& object, const InheritedData& inherited, BatchPair pair)
{
    const PropertyFill& fill = object.fillRecord();
    GlPolygons& fills = *pair.fills;
    // Every field an action may change is reset from the records and inherited group values first,
    // so no state leaks from the object drawn before.
    fills.setFillActionOn(false);
    fills.setGradientType(fill.gradientType());
    fills.setColor(glmx::glmColor(inherited.fillColorSet ? inherited.fillColor : fill.color()));
    fills.setColor2(glmx::glmColor(inherited.fillColor2Set ? inherited.fillColor2 : fill.color2()));
    const int pattern = inherited.fillPatternSet ? inherited.fillPatternId : fill.fillPatternId();
    // A negative index lands beyond the store, which gives pattern 0.
    fills.setFillPattern(*FillPatternContainer::instance().getPattern(static_cast<unsigned>(pattern)));
    fills.setTexture(0);

    const PropertyLine& line = object.lineRecord();
    GlPolygons& outlines = *pair.outlines;
    outlines.setColor(glmx::glmColor(inherited.lineColorSet ? inherited.lineColor : line.color()));
    const unsigned strokeId =
        inherited.lineStyleSet ? static_cast<unsigned>(inherited.lineStippleId) : line.lineStippleId();
    // An unknown stroke draws solid rather than inheriting the stipple of
    // whatever object was drawn before.
    const unsigned stipple = StrokeContainer::instance().getStipple(strokeId);
    outlines.setStipple(stipple == StrokeContainer::kNoStipple ? 0xFFFF : static_cast<unsigned short>(stipple));
}

void RenderEngine::drawShape(SmartPtr<Object>& object, const InheritedData& inherited, glm::mat4& renderMatrix)
{
    // Stack order is position, static transformations, then the object matrix; calcAction then
    // appends the action transformations.
    MatrixPush();
    translateToCentre(*object);
    calcTransformation(object);
    MatrixMult(object->matrix());

    const BatchPair pair = drawPair(*object);
    setShapeState(*object, inherited, pair);
    // A shape passes nothing down, so its action results go into a throwaway block.
    InheritedData scratch;
    calcAction(object, scratch, renderMatrix);

    const PropertyTexture& texture = object->fillRecord().texture();
    // Image id 0 means no texture. An id that finds no image leaves texture 0, as setShapeState
    // set it.
    if (texture.imageId != 0) {
        const SmartPtr<Image> image = ImageContainer::instance().getImage(texture.imageId);
        if (!image.isNull()) {
            pair.fills->setTexture(image->getTexture());
            pair.fills->setTextureOffset({float(texture.offsetX), float(texture.offsetY)});
            pair.fills->setTextureScale({float(texture.scaleX), float(texture.scaleY)});
        }
    }

    const int id = object->renderId();
    if (!object->isMask()) {
        const bool run = running();
        // Masks apply only in a run; in edit mode texture 0 and level 0 switch masking off.
        const unsigned maskLevel = run ? static_cast<unsigned>(inherited.maskLevel) : 0u;
        const unsigned mask = run ? maskTexture() : 0u;
        pair.fills->setMask(mask, maskLevel);
        pair.outlines->setMask(mask, maskLevel);
        // An id without geometry would still bind and set up a program.
        if (pair.fills->objectInfo(id))
            pair.fills->render(id);
        if (pair.outlines->objectInfo(id))
            pair.outlines->render(id);
    } else if (!running()) {
        mMaskOutlines.render(id);
    }

    // Called for every shape, since drawSelection advances the stipple phase before checking the
    // selection.
    drawSelection(*object);
    MatrixPop();
}

void RenderEngine::drawText(SmartPtr<Object>& object, const InheritedData& inherited, glm::mat4& renderMatrix)
{
    MatrixPush();
    translateToCentre(*object);
    calcTransformation(object);
    MatrixMult(object->matrix());

    const PropertyText& text = object->textRecord();
    // The lookup gets whole points, while the batch scale below uses the exact point size.
    FontRender& renderer = mFontContainer->renderer(text.family, text.style, truncatedSize(text.pointSize));
    GlText& batch = getGlText(renderer.id());
    batch.setIsSdf(renderer.isSdf());
    if (running())
        batch.setMask(maskTexture(), static_cast<unsigned>(inherited.maskLevel));
    else
        batch.setMask(0, 0);

    const PropertyFill& fill = object->fillRecord();
    const PropertyLine& line = object->lineRecord();
    // Reset from this object's records, so only its own colour actions can change what the glyphs
    // use.
    mCurrentLineColor = line.color();
    mCurrentFillColor = fill.color();
    InheritedData scratch;
    calcAction(object, scratch, renderMatrix);

    // No fill draws the glyphs fully transparent rather than skipping the draw.
    batch.setColor(fill.fillType() == PropertyFill::FillNone ? glm::vec4(0.0f)
                                                             : glmx::glmColor(mCurrentFillColor));
    batch.setOutlineColor(glmx::glmColor(inherited.lineColorSet ? inherited.lineColor : mCurrentLineColor));
    batch.setOutlineWidth(line.lineType() == PropertyLine::LineNone ? 0.0 : line.lineWidth() * 0.037);

    // The text itself, or what a Text action formatted this frame.
    const std::string& shown = text.displayedText;
    double dx = 0.0;
    double dy = 0.0;
    // Only a Text object computes an alignment offset; any other object keeps (0, 0).
    if (Text* kind = dynamic_cast<Text*>(object.get()))
        kind->calcAlignment(shown, dx, dy);
    // The alignment shifts the glyphs only; the selection frame stays on the box.
    MatrixPush();
    MatrixTranslate(dx, dy, 0.0);
    batch.setUnderline(text.underline);
    batch.setStrikethrough(text.strike);
    batch.setSpacing(text.spacing);
    batch.setScale(renderer.scale(text.pointSize));
    batch.render(renderer, shown, EAlignLeftLower, EFontLeftToRight);
    MatrixPop();

    drawSelection(*object);
    MatrixPop();
}

void RenderEngine::drawGroup(SmartPtr<Object>& object, const InheritedData& inherited, glm::mat4& renderMatrix)
{
    // A copy, so the group's colours and mask level reach its own subtree only.
    InheritedData children = inherited;
    // The outermost masked group clears the mask texture, and nested masked groups draw into it
    // one level higher.
    if (checkGroupMask(object)) {
        if (children.maskLevel == 0)
            clearMaskTexture();
        MatrixPush();
        translateToCentre(*object);
        calcTransformation(object);
        glm::mat4 scratch(1.0f);
        calcAction(object, children, scratch);
        drawMasks(object->objects());
        ++children.maskLevel;
        MatrixPop();
    }

    // The group's own matrix reaches its children through the render matrix
    // only, not through the stack.
    MatrixPush();
    translateToCentre(*object);
    calcTransformation(object);
    calcAction(object, children, renderMatrix);
    drawView(object->objects(), children, renderMatrix);
    MatrixPop();

    // The group frame gets only the position, not the transformations, and only in edit mode.
    if (object->selected() && !running()) {
        MatrixPush();
        translateToCentre(*object);
        mSelectionFrames.render(object->renderId());
        MatrixPop();
    }
}

void RenderEngine::drawSelection(Object& object)
{
    // Advanced on every call before the early return, so dashed frames move each frame even when
    // this object is not selected.
    mStipplePhase = advanceStipplePhase(mStipplePhase, GlHandler::instance().zoom());
    mSelectionFrames.setPositionOffset(mStipplePhase);
    if (!object.selected() || running())
        return;

    const int id = object.renderId();
    // Polygons also show their segment lines and, while editing, their control lines.
    const bool polygon = object.type() == ObjectPolygon;
    mSelectionFrames.render(id);
    if (polygon)
        mSegmentLines.render(id);
    if (mEditState) {
        if (polygon)
            mControlLines.render(id);
        mHandles.render(id);
    }
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// Action evaluation of the render engine: visibility, per-draw actions,
// property-changing actions and static transformations. Text formatting is
// in RenderEngineTextFormat.cpp.
#include "RenderEngine.h"

#include "Resources/FillPatternContainer.h"
#include "Foundation/Glmx.h"
#include "Foundation/MathConvert.h"
#include "Model/Actions/TransformationMatrix.h"
#include "OpenGL/MatrixStack.h"
#include "Resources/StrokeContainer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Quarn2D {

using namespace OpenGL;

namespace {

// The step of a threshold table with the fallback used for an empty table:
// {0, visible, colour, value}.
ThresholdValue step(const ActionThreshold& table, double x, const Color& color, double value)
{
    // Only colour and value are set; every other field of the fallback keeps its ThresholdValue
    // default, so a Visible action with an empty table gets the default visibility.
    ThresholdValue fallback;
    fallback.color = color;
    fallback.value = value;
    return table.getValueAt(x, fallback);
}

// What a Fill Color or Line Color action makes of the start colour.
Color actionColor(const Action& action, const Color& start, const Color& thresholdDefault)
{
    // Type 0 picks the colour of the threshold step at the action's value, type 1 blends between
    // two fixed colours, type 2 rewrites channels of the start colour, and any other type returns
    // the start colour unchanged.
    const ActionParameterColor& p = action.actionParameterColor();
    const double v = action.value();
    switch (p.type) {
    case 0:
        return step(p.thresholds, v, thresholdDefault, 1.0).color;
    case 1:
        // Linear blend by the action value: v = 0 gives color1, v = 1 gives color2, and v = 0.25
        // lands a quarter of the way from color1 to color2.
        return p.color1 + (p.color2 - p.color1) * v;
    case 2: {
        Color c = start;
        const float f = Math::toFloat(v);
        // Components 0 to 3 set one channel to v directly, so v = 0.5 with component 0 gives half
        // red. Component 4 scales red, green and blue by v and keeps alpha, so v = 0.5 turns (0.8,
        // 0.6, 0.4) into (0.4, 0.3, 0.2). Other components return the start colour unchanged.
        switch (p.component) {
        case 0: c.setRedf(f); break;
        case 1: c.setGreenf(f); break;
        case 2: c.setBluef(f); break;
        case 3: c.setAlphaf(f); break;
        case 4:
            c.setRedf(Math::toFloat(c.rf() * v));
            c.setGreenf(Math::toFloat(c.gf() * v));
            c.setBluef(Math::toFloat(c.bf() * v));
            break;
        default: break;
        }
        return c;
    }
    default:
        return start;
    }
}

// One transformation on the stack and, with the same numbers, on the render matrix.
void translate(glm::mat4& renderMatrix, const glm::vec3& d)
{
    // Stack and render matrix must get the identical values in the same order. The stack drives
    // this frame's drawing, while the render matrix is stored on the object by drawView, and the
    // two would disagree if either step were skipped.
    MatrixTranslate(d.x, d.y, d.z);
    renderMatrix = glm::translate(renderMatrix, d);
}

void scale(glm::mat4& renderMatrix, const glm::vec3& f)
{
    MatrixScale(f.x, f.y, f.z);
    renderMatrix = glm::scale(renderMatrix, f);
}

void rotate(glm::mat4& renderMatrix, float degrees, const glm::vec3& axis)
{
    MatrixRotate(degrees, axis.x, axis.y, axis.z);
    // The stack's own float conversion of the angle, so both stay equal.
    renderMatrix = glm::rotate(renderMatrix, degrees * 0.017453292f, axis);
}

// Axis 0 is x and 1 is y; every other value, negatives included, falls back to z.
glm::vec3 axisVector(int axis)
{
    switch (axis) {
    case 0: return {1.0f, 0.0f, 0.0f};
    case 1: return {0.0f, 1.0f, 0.0f};
    default: return {0.0f, 0.0f, 1.0f};
    }
}

// Rotation about a pivot c: translate to c, rotate, then translate back. Type 0 gives the pivot as
// fractions of the size (cx = 0.5 on a 200 wide object gives 100). Type 1 gives object-local
// coordinates, and other types give scene coordinates made local by subtracting the object
// position. cz is always used as given.
void applyRotate(const Object& object, const Action& action, glm::mat4& renderMatrix)
{
    const ActionParameterRotate p = action.actionParameterRotate();
    glm::vec3 c;
    switch (p.type) {
    case 0:
        c = {Math::toFloat(p.cx * object.width()), Math::toFloat(p.cy * object.height()), Math::toFloat(p.cz)};
        break;
    case 1:
        c = {Math::toFloat(p.cx), Math::toFloat(p.cy), Math::toFloat(p.cz)};
        break;
    default:
        c = {Math::toFloat(p.cx - object.x()), Math::toFloat(p.cy - object.y()), Math::toFloat(p.cz)};
        break;
    }
    translate(renderMatrix, c);
    // The value is negated, so an action value of 30 turns by -30 degrees about the chosen axis.
    rotate(renderMatrix, Math::toFloat(-action.value()), axisVector(p.axis));
    // Undoing the pivot shift keeps c fixed instead of the object's origin.
    translate(renderMatrix, -c);
}

// Type 1 treats the value as a scene position and moves by its distance from the object (value 150
// with x = 100 moves 50). Type 2 treats it as a fraction of the size (0.5 on a 200 wide object
// moves 100). Any other type uses it as a plain offset. z has neither position nor size here, so
// it always moves by the raw value.
void applyTranslate(const Object& object, const Action& action, glm::mat4& renderMatrix)
{
    const ActionParameterTranslate p = action.actionParameterTranslate();
    double d = action.value();
    if (p.type == 1) {
        if (p.axis == 0)
            d -= object.x();
        else if (p.axis == 1)
            d -= object.y();
    } else if (p.type == 2) {
        if (p.axis == 0)
            d *= object.width();
        else if (p.axis == 1)
            d *= object.height();
    }
    const float f = Math::toFloat(d);
    // An axis outside 0 to 2 adds no transformation at all.
    switch (p.axis) {
    case 0: translate(renderMatrix, {f, 0.0f, 0.0f}); break;
    case 1: translate(renderMatrix, {0.0f, f, 0.0f}); break;
    case 2: translate(renderMatrix, {0.0f, 0.0f, f}); break;
    default: break;
    }
}

void applyScale(const Object& object, const Action& action, glm::mat4& renderMatrix)
{
    const ActionParameterScale p = action.actionParameterScale();
    const float s = Math::toFloat(action.value());
    glm::vec3 factors;
    // Axis 3 scales x and y together, leaving z untouched.
    switch (p.axis) {
    case 0: factors = {s, 1.0f, 1.0f}; break;
    case 1: factors = {1.0f, s, 1.0f}; break;
    case 2: factors = {1.0f, 1.0f, s}; break;
    case 3: factors = {s, s, 1.0f}; break;
    default: factors = {0.0f, 0.0f, 1.0f}; break;
    }
    // Unlike rotation, the scale pivot is always relative to the size: cx = cy = 0.5 on a 200 by
    // 100 object scales about (100, 50).
    const glm::vec3 c(Math::toFloat(p.cx * object.width()), Math::toFloat(p.cy * object.height()),
                      Math::toFloat(p.cz));
    translate(renderMatrix, c);
    scale(renderMatrix, factors);
    translate(renderMatrix, -c);
}

// A Translate Node action on the object's polygon record.
void translateNode(Object& object, const Action& action)
{
    const ActionParameterTranslateNode p = action.actionParameterTranslateNode();
    const PropertyPolygon& current = object.polygonRecord();
    // The saved points come from the run start; an edit since then may
    // have left fewer of them than there are points now.
    if (p.node < 0 || size_t(p.node) >= current.points.size() || size_t(p.node) >= current.pointsSaved.size())
        return;
    // Both positions are read before the copy below, so the comparison sees the node as it was
    // before this action.
    const glm::vec3& before = current.points[size_t(p.node)].position;
    const glm::vec3& saved = current.pointsSaved[size_t(p.node)].position;
    glm::vec3 position = before;
    const double v = action.value();
    // Type 1 places the node at a scene coordinate made local (value 120 with x = 100 gives 20).
    // Type 0 offsets it from the saved run-start position, so the same value gives the same place
    // every frame instead of accumulating. Other types or axes leave the node as it was and end in
    // the early return.
    if (p.type == 1) {
        if (p.axis == 0)
            position.x = Math::toFloat(v - object.x());
        else if (p.axis == 1)
            position.y = Math::toFloat(v - object.y());
    } else if (p.type == 0) {
        if (p.axis == 0)
            position.x = Math::toFloat(saved.x + v);
        else if (p.axis == 1)
            position.y = Math::toFloat(saved.y + v);
    }
    // An unchanged node keeps the polygon's geometry and its point lists
    // uncopied: no rebuild every frame.
    if (position == before)
        return;
    // The record is read-only here, so a full copy with one point changed goes back through the
    // setter.
    PropertyPolygon polygon = current;
    polygon.points[size_t(p.node)].position = position;
    object.setPropertyPolygon(polygon);
}

} // namespace

bool RenderEngine::calcActionVisible(SmartPtr<Object> object)
{
    // Outside a run the object's own flag decides and no action is evaluated.
    if (!running())
        return object->visibleEnabled();
    for (const SmartPtr<Action>& action : object->actions()) {
        if (action->type() != ActionVisible)
            continue;
        const ActionParameterVisible& p = action->actionParameterVisible();
        // Type 1 compares the rounded value with the wanted integer: 2.6 rounds to 3 and shows
        // only when p.value is 3. Other types read the visible flag of the threshold step.
        bool visible = true;
        if (p.type == 1) {
            visible = Math::roundToInt64(action->value()) == int64_t(p.value);
        } else {
            visible = step(p.thresholds, action->value(), Color(255, 0, 0), 1.0).visible;
        }
        // Once hidden, later actions cannot show the object again.
        if (!visible)
            return false;
    }
    // No Visible action, or only visible ones, leaves the object shown.
    return true;
}

void RenderEngine::calcAction(SmartPtr<Object> object, InheritedData& inherited, glm::mat4& renderMatrix)
{
    // Outside a run the stack, render matrix and batch state stay as the caller set them.
    if (!running())
        return;
    // Colour and style changes go to the pair the shape will be rendered from, so objects with
    // geometry actions are styled in the geometry batches.
    const BatchPair pair = drawPair(*object);
    const bool group = object->type() == ObjectGroup;

    for (const SmartPtr<Action>& handle : object->actions()) {
        const Action& action = *handle;
        // Actions apply in list order: transformations compose in that order, and a later colour
        // or style action overwrites an earlier one.
        switch (action.type()) {
        case ActionRotate:
            applyRotate(*object, action, renderMatrix);
            break;
        case ActionTranslate:
            applyTranslate(*object, action, renderMatrix);
            break;
        case ActionScale:
            applyScale(*object, action, renderMatrix);
            break;
        case ActionFill:
            // setShapeState switches the fill action off again before the next shape, so this
            // lasts for one draw only.
            pair.fills->setFillActionOn(true);
            pair.fills->setFillActionType(action.actionParameterFill().type);
            pair.fills->setFillActionValue(Math::toFloat(action.value()));
            break;
        case ActionFillColor: {
            const PropertyFill& fill = object->fillRecord();
            // id 0 changes the first fill colour and any other id the second. Both start from the
            // record, not from inherited colours, and an empty threshold table falls back to the
            // first colour.
            const bool first = action.actionParameterColor().id == 0;
            const Color color = actionColor(action, first ? fill.color() : fill.color2(), fill.color());
            if (first)
                pair.fills->setColor(glmx::glmColor(color));
            else
                pair.fills->setColor2(glmx::glmColor(color));
            // drawText reads this afterwards to colour its glyphs.
            mCurrentFillColor = color;
            // Only groups write into inherited; for a shape or text the caller passes a scratch
            // block.
            if (group && first) {
                inherited.fillColorSet = true;
                inherited.fillColor = color;
            } else if (group) {
                inherited.fillColor2Set = true;
                inherited.fillColor2 = color;
            }
            break;
        }
        case ActionLineColor: {
            const Color start = object->lineRecord().color();
            const Color color = actionColor(action, start, start);
            pair.outlines->setColor(glmx::glmColor(color));
            mCurrentLineColor = color;
            if (group) {
                inherited.lineColorSet = true;
                inherited.lineColor = color;
            }
            break;
        }
        case ActionLineStyle: {
            // An empty table yields the record's own stipple id, so the line style stays as it is.
            const ThresholdValue s = step(action.actionParameterLineStyle().thresholds, action.value(),
                                          Color(255, 0, 0), object->lineRecord().lineStippleId());
            // Truncation toward zero: a step value of 2.9 selects id 2.
            const int id = Math::truncateToInt32(s.value);
            // A negative id turns into one no store holds.
            const unsigned stipple = StrokeContainer::instance().getStipple(static_cast<unsigned>(id));
            // An unknown id leaves the stipple that setShapeState chose for this draw.
            if (stipple != StrokeContainer::kNoStipple)
                pair.outlines->setStipple(static_cast<unsigned short>(stipple));
            if (group) {
                inherited.lineStyleSet = true;
                inherited.lineStippleId = id;
            }
            break;
        }
        case ActionFillStyle: {
            const ThresholdValue s = step(action.actionParameterFillStyle().thresholds, action.value(),
                                          Color(255, 0, 0), object->fillRecord().fillPatternId());
            // Truncated the same way, so 1.7 selects pattern 1.
            const int index = Math::truncateToInt32(s.value);
            // A negative index lands beyond the store, which gives pattern 0.
            pair.fills->setFillPattern(*FillPatternContainer::instance().getPattern(static_cast<unsigned>(index)));
            if (group) {
                inherited.fillPatternSet = true;
                inherited.fillPatternId = index;
            }
            break;
        }
        default:
            break;
        }
    }
}

void RenderEngine::calcActionGeometry(PtrList<Object>& list, InheritedData& inherited)
{
    // Read once for this list; each nested group reads it again in its own call.
    const bool run = running();
    for (SmartPtr<Object>& object : list) {
        // Most objects show their text as it is: nothing to store for them.
        if (object->displayedTextDiffers())
            storeDisplayedText(*object, object->textRecord().text);

        if (run) {
            for (const SmartPtr<Action>& handle : object->actions()) {
                const Action& action = *handle;
                switch (action.type()) {
                case ActionLineWidth: {
                    const ActionParameterLineWidth& p = action.actionParameterLineWidth();
                    // Type 1 uses the value as the width directly; otherwise the threshold step's
                    // value is used, which is 1.0 for an empty table.
                    const double width = p.type == 1
                                             ? action.value()
                                             : step(p.thresholds, action.value(), Color(255, 0, 0), 1.0).value;
                    PropertyLine line = object->propertyLine();
                    line.setLineWidth(width);
                    // Only the width is flagged, so the setter can tell which field of the copied
                    // record changed.
                    line.setChangedProp(PropertyLine::ChangedLineWidth);
                    object->setPropertyLine(line);
                    break;
                }
                case ActionSegment: {
                    PropertyEllipse ellipse = object->propertyEllipse();
                    // Segment 0 sets a1 and any other segment sets a2, but both flags are raised
                    // whichever one changed.
                    if (action.actionParameterSegment().segment == 0)
                        ellipse.a1 = action.value();
                    else
                        ellipse.a2 = action.value();
                    ellipse.setChangedProp(PropertyEllipse::ChangedA1 | PropertyEllipse::ChangedA2);
                    object->setPropertyEllipse(ellipse);
                    break;
                }
                case ActionText:
                    // Formatted anew from the action's current value each frame, and stored
                    // through the same shared record as untouched text.
                    storeDisplayedText(*object, buildTextFormat(action.actionParameterText().text, handle));
                    break;
                case ActionTranslateNode:
                    // Geometry actions reach the polygon through translateNode's copy and setter,
                    // never by editing the record in place.
                    translateNode(*object, action);
                    break;
                default:
                    break;
                }
            }
        }

        // Groups recurse after their own actions, passing the same inherited block, so objects at
        // every depth are handled.
        if (object->type() == ObjectGroup)
            calcActionGeometry(object->objects(), inherited);
    }
}

void RenderEngine::storeDisplayedText(Object& object, const std::string& shown)
{
    // The record's mask names the displayed text alone, so a reused record
    // stands for a copy of the object's own.
    mShownText.displayedText = shown;
    mShownText.setChangedProp(PropertyText::ChangedDisplayedText);
    // The shared member record is reused for every object, so only the displayed text and its flag
    // differ from call to call.
    object.setPropertyText(mShownText);
}

void RenderEngine::calcTransformation(SmartPtr<Object> object)
{
    // The object's static transformation list is folded into one matrix and multiplied onto the
    // stack. Unlike actions, this happens both inside and outside a run.
    MatrixMult(transformationMatrix(object->transformations()));
}

} // namespace Quarn2D

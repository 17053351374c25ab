// SPDX-License-Identifier: GPL-3.0-or-later
#include "Object.h"

#include "Model/Actions/TransformationMatrix.h"

namespace Quarn2D {

// The first object gets id 0. Copies keep the id of their source, so ids single out creations, not
// instances.
uint32_t Object::mObjectNr = 0;

Object::Object() : mId(mObjectNr++) {}

// The base stores nothing and still reports success, and getAttribute leaves value as it was.
bool Object::setAttribute(const std::string&, double)
{
    return true;
}

bool Object::getAttribute(const std::string&, double&) const
{
    return true;
}

XmlElement* Object::save(XmlElement*)
{
    return nullptr;
}

void Object::load(XmlElement*) {}

std::vector<glmx::vertex3> Object::selectionVertexList()
{
    return {};
}

double Object::x() const
{
    // Building a pending load first matters for a group, whose recalcGroup moves its centre to its
    // children's box.
    finishLoad();
    return mPropertyObject.x;
}

double Object::y() const
{
    finishLoad();
    return mPropertyObject.y;
}

// Returns the saved value as it stands, without building any pending load.
double Object::x0() const
{
    return mX0;
}

double Object::y0() const
{
    return mY0;
}

double Object::width() const
{
    finishLoad();
    return mPropertyObject.width;
}

double Object::height() const
{
    finishLoad();
    return mPropertyObject.height;
}

double Object::xMin() const
{
    // An axis-aligned box around the centre: x 3 and width 4 give 1 to 5. Kinds that override x()
    // or width() change it too.
    return x() - width() / 2.0;
}

double Object::xMax() const
{
    return x() + width() / 2.0;
}

double Object::yMin() const
{
    return y() - height() / 2.0;
}

double Object::yMax() const
{
    return y() + height() / 2.0;
}

void Object::move(double dx, double dy)
{
    // Only the centre changes; children held relative to it, as a group's are, follow without
    // being moved.
    finishLoad();
    mPropertyObject.x += dx;
    mPropertyObject.y += dy;
}

void Object::moveTo(double x, double y)
{
    finishLoad();
    mPropertyObject.x = x;
    mPropertyObject.y = y;
}

int Object::create(const TEvent&)
{
    return 0;
}

void Object::draw(const TAttributes&) {}

bool Object::editMoveNode(int, int, double, double, double&, double&, bool, bool)
{
    return false;
}

void Object::resetMatrix() {}

void Object::saveRuntimeActions() {}

void Object::restoreRuntimeActions() {}

void Object::editNodeSegment(int) {}

// cx and cy are left unwritten here.
void Object::calcOutline(double&, double&, bool)
{
    finishLoad();
    calcOutline();
}

void Object::setPropertyFill(const PropertyFill& fill)
{
    finishLoad();
    const unsigned int m = fill.changedProp();
    if (m & PropertyFill::ChangedFillType)
        mPropertyFill.setFillType(fill.fillType());
    if (m & PropertyFill::ChangedGradientType)
        mPropertyFill.setGradientType(fill.gradientType());
    if (m & PropertyFill::ChangedColor)
        mPropertyFill.setColor(fill.color());
    if (m & PropertyFill::ChangedColor2)
        mPropertyFill.setColor2(fill.color2());
    if (m & PropertyFill::ChangedFillPatternId)
        mPropertyFill.setFillPatternId(fill.fillPatternId());

    // Composed and stored through setTexture, so a first image still turns the fill white.
    PropertyTexture texture = mPropertyFill.texture();
    const PropertyTexture& given = fill.texture();
    // Each texture field is taken only with its bit, so an offset change alone keeps the image and
    // scale.
    if (m & PropertyFill::ChangedImageId)
        texture.imageId = given.imageId;
    if (m & PropertyFill::ChangedOffsetX)
        texture.offsetX = given.offsetX;
    if (m & PropertyFill::ChangedOffsetY)
        texture.offsetY = given.offsetY;
    if (m & PropertyFill::ChangedScaleX)
        texture.scaleX = given.scaleX;
    if (m & PropertyFill::ChangedScaleY)
        texture.scaleY = given.scaleY;
    // Runs even when no texture bit is set and stores the current texture back unchanged.
    mPropertyFill.setTexture(texture);
}

void Object::setPropertyLine(const PropertyLine& line)
{
    finishLoad();
    // The stipple type and the anti-alias flag have no bit and are never applied.
    const unsigned int m = line.changedProp();
    if (m & PropertyLine::ChangedLineType)
        mPropertyLine.setLineType(line.lineType());
    if (m & PropertyLine::ChangedColor)
        mPropertyLine.setColor(line.color());
    if (m & PropertyLine::ChangedLineStippleId)
        mPropertyLine.setLineStippleId(line.lineStippleId());
    if (m & PropertyLine::ChangedLineWidth)
        mPropertyLine.setLineWidth(line.lineWidth());
    if (m & PropertyLine::ChangedJointStyle)
        mPropertyLine.setJointStyle(line.jointStyle());
    if (m & PropertyLine::ChangedCapStyle)
        mPropertyLine.setCapStyle(line.capStyle());
}

void Object::setPropertyObject(const PropertyObject& object)
{
    finishLoad();
    // Fields without a bit keep their values. The base only stores them and triggers no rebuild.
    const unsigned int m = object.changedProp();
    PropertyObject& o = mPropertyObject;
    if (m & PropertyObject::ChangedX)
        o.x = object.x;
    if (m & PropertyObject::ChangedY)
        o.y = object.y;
    if (m & PropertyObject::ChangedZ)
        o.z = object.z;
    if (m & PropertyObject::ChangedWidth)
        o.width = object.width;
    if (m & PropertyObject::ChangedHeight)
        o.height = object.height;
    if (m & PropertyObject::ChangedMask)
        o.mask = object.mask;
    if (m & PropertyObject::ChangedName)
        o.name = object.name;
    if (m & PropertyObject::ChangedMatrix)
        o.matrix = object.matrix;
}

void Object::setPropertyRectangle(const PropertyRectangle& rectangle)
{
    finishLoad();
    const unsigned int m = rectangle.changedProp();
    PropertyRectangle& r = mPropertyRectangle;
    if (m & PropertyRectangle::ChangedWidth)
        r.width = rectangle.width;
    if (m & PropertyRectangle::ChangedHeight)
        r.height = rectangle.height;
    if (m & PropertyRectangle::ChangedRadiusX)
        r.radiusX = rectangle.radiusX;
    if (m & PropertyRectangle::ChangedRadiusY)
        r.radiusY = rectangle.radiusY;
}

void Object::setPropertyEllipse(const PropertyEllipse& ellipse)
{
    finishLoad();
    const unsigned int m = ellipse.changedProp();
    PropertyEllipse& e = mPropertyEllipse;
    if (m & PropertyEllipse::ChangedWidth)
        e.width = ellipse.width;
    if (m & PropertyEllipse::ChangedHeight)
        e.height = ellipse.height;
    if (m & PropertyEllipse::ChangedWidthInner)
        e.widthInner = ellipse.widthInner;
    if (m & PropertyEllipse::ChangedHeightInner)
        e.heightInner = ellipse.heightInner;
    if (m & PropertyEllipse::ChangedA1)
        e.a1 = ellipse.a1;
    if (m & PropertyEllipse::ChangedA2)
        e.a2 = ellipse.a2;
}

void Object::setPropertyText(const PropertyText& text)
{
    finishLoad();
    const unsigned int m = text.changedProp();
    PropertyText& t = mPropertyText;
    if (m & PropertyText::ChangedText)
        t.text = text.text;
    if (m & PropertyText::ChangedDisplayedText)
        t.displayedText = text.displayedText;
    if (m & PropertyText::ChangedPointSize)
        t.pointSize = text.pointSize;
    if (m & PropertyText::ChangedFamily)
        t.family = text.family;
    if (m & PropertyText::ChangedStyle)
        t.style = text.style;
    if (m & PropertyText::ChangedAlignment)
        t.alignment = text.alignment;
    if (m & PropertyText::ChangedUnderline)
        t.underline = text.underline;
    if (m & PropertyText::ChangedStrike)
        t.strike = text.strike;
    if (m & PropertyText::ChangedSpacing)
        t.spacing = text.spacing;
}

void Object::setPropertyPolygon(const PropertyPolygon& polygon)
{
    finishLoad();
    // Run-time node actions hand in whole point lists; the mask is not consulted.
    mPropertyPolygon = polygon;
}

void Object::setIsVisible(bool visible)
{
    mIsVisible = visible;
    // Uses mObjects directly, not objects(), so a pending group's children get the flag without
    // being placed first. Each descendant is reached recursively, and null entries are skipped.
    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->setIsVisible(visible);
}

void Object::setHasGeometryAction(bool has)
{
    mHasGeometryAction = has;
    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->setHasGeometryAction(has);
}

bool Object::setSelected(bool selected)
{
    mSelected = selected;
    // mSelected always follows the call. The result compares against the last reported state:
    // setSelected(true) returns true; after clearSelection, a second setSelected(true) returns
    // false because true was already reported.
    if (selected == mSelectedReported)
        return false;
    mSelectedReported = selected;
    return true;
}

bool Object::setSelected(bool selected, int order)
{
    // The order is stored even when the selection state does not change.
    mSelectionOrder = order;
    return setSelected(selected);
}

glm::mat4 Object::calcTransformation() const
{
    // Reads the list directly, without finishLoad.
    return transformationMatrix(mTransformations);
}

void Object::buildLoaded() const
{
    // Objects are made with new and held by handles, never const in
    // themselves: a const reader may build the cache they owe.
    Object* self = const_cast<Object*>(this);
    self->rebuildIfDue();
    // Cleared after the rebuild for kinds whose rebuildIfDue leaves the flag set; Group clears it
    // itself at the start of recalcGroup.
    self->mLoadPending = false;
}

void Object::cloneOwnedLists()
{
    mActions = mActions.clone();
    // The transformation list is not replaced, so a copy and its source share the same
    // transformation elements.
    mObjects = mObjects.clone();
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// Text: measuring the box, the anchor, edit node, outline and the XML element.
#include "Text.h"

#include "Resources/FontContainer.h"
#include "Resources/FontRender.h"
#include "Foundation/Message.h"
#include "ShapeElement.h"
#include "Foundation/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarn2D {

Text::Text()
{
    mPropertyObject.name = "Text " + std::to_string(id());
}

Object* Text::clone() const
{
    finishLoad();
    Text* copy = new Text(*this);
    copy->cloneOwnedLists();
    return copy;
}

FontRender& Text::renderer() const
{
    // The store shares one renderer per font whatever size is asked; the
    // size only has to be a valid unsigned.
    const double p = mPropertyText.pointSize;
    const unsigned size = p > 0.0 && p < 65536.0 ? static_cast<unsigned>(p) : 0u;
    return FontContainer::instance().renderer(mPropertyText.family, mPropertyText.style, size);
}

namespace {

double extentWith(const FontRender& font, int pixels, double pointSize)
{
    const double units = std::trunc(pixels * font.scale(pointSize));
    return std::isfinite(units) ? units : 0.0;
}

} // namespace

double Text::extent(int pixels, double pointSize) const
{
    return extentWith(renderer(), pixels, pointSize);
}

bool Text::pointSizeForWidth(double w, double& pointSize) const
{
    // Measured at size 40 so that the point size follows the same truncated
    // widths that the box is built from.
    const double w40 = extent(renderer().metrics(mPropertyText.text, mPropertyText.spacing).first, 40.0);
    if (!(w40 > 0.0))
        return false;
    const double size = 40.0 / w40 * w;
    if (!std::isfinite(size))
        return false;
    pointSize = size;
    return true;
}

std::vector<glmx::vertex3> Text::selectionVertexList()
{
    rebuildIfDue();
    return mSelectionVertexList;
}

void Text::rebuildIfDue()
{
    if (mRecalc)
        calcVertexList();
}

void Text::calcSelectionVertexList(std::vector<glmx::vertex3>& list)
{
    const std::pair<int, int> m = renderer().metrics(mPropertyText.text, mPropertyText.spacing);
    mPropertyText.width = extent(m.first, mPropertyText.pointSize);
    mPropertyText.height = extent(m.second, mPropertyText.pointSize);

    const float w = static_cast<float>(mPropertyText.width / 2.0);
    const float h = static_cast<float>(mPropertyText.height / 2.0);
    const glm::vec3 corners[] = {{-w, h, 0.0f}, {w, h, 0.0f}, {w, -h, 0.0f}, {-w, -h, 0.0f}, {-w, h, 0.0f}};
    for (const glm::vec3& c : corners) {
        glmx::vertex3 v;
        v.vertex = c;
        v.color = glm::vec4(0.0f);
        v.size = 1.0f;
        list.push_back(v);
    }
}

void Text::calcVertexList()
{
    mRecalc = false;
    mLoadPending = false;
    mSelectionVertexList.clear();
    calcSelectionVertexList(mSelectionVertexList);
    calcEditNodes();
    calcOutline();
}

void Text::calcEditNodes()
{
    finishLoad();
    const float w = static_cast<float>(mPropertyText.width / 2.0);
    const float h = static_cast<float>(mPropertyText.height / 2.0);
    // 10 units outside the box on the anchor's side.
    glm::vec2 at(0.0f);
    switch (mPropertyText.alignment) {
    case 1: at = {-w - 10.0f, h + 10.0f}; break;
    case 2: at = {0.0f, h + 10.0f}; break;
    case 3: at = {w + 10.0f, h + 10.0f}; break;
    case 4: at = {w + 10.0f, 0.0f}; break;
    case 5: at = {w + 10.0f, -h - 10.0f}; break;
    case 6: at = {0.0f, -h - 10.0f}; break;
    case 7: at = {-w - 10.0f, -h - 10.0f}; break;
    case 8: at = {-w - 10.0f, 0.0f}; break;
    case 9: at = {0.0f, -10.0f}; break;
    default: break;
    }
    EditNode node;
    node.id = 1;
    node.type = 3;
    node.position = glm::vec4(at, 0.0f, 1.0f);
    mEditNodes.clear();
    mEditNodes.push_back(node);
}

void Text::calcAlignment(const std::string& text, double& dx, double& dy)
{
    finishLoad();
    // One font lookup for the measure and both extents: texts align every frame.
    FontRender& font = renderer();
    const std::pair<int, int> m = font.metrics(text, mPropertyText.spacing);
    const double tw = extentWith(font, m.first, mPropertyText.pointSize);
    const double th = extentWith(font, m.second, mPropertyText.pointSize);
    const double W = mPropertyText.width;
    const double H = mPropertyText.height;
    // Which edge each alignment pins: -1 left or lower, 1 right or upper, 0 centred.
    int ax = 0;
    int ay = 0;
    switch (mPropertyText.alignment) {
    case 1: ax = -1; ay = 1; break;
    case 2: ay = 1; break;
    case 3: ax = 1; ay = 1; break;
    case 4: ax = 1; break;
    case 5: ax = 1; ay = -1; break;
    case 6: ay = -1; break;
    case 7: ax = -1; ay = -1; break;
    case 8: ax = -1; break;
    default: break;
    }
    dx = ax * (W - tw) / 2.0;
    dy = ay * (H - th) / 2.0;
}

void Text::setPropertyText(const PropertyText& record)
{
    finishLoad();
    Object::setPropertyText(record);
    // The renderer stores the displayed text every frame; it leaves the box
    // and the layout alone.
    if ((record.changedProp() & ~unsigned(PropertyText::ChangedDisplayedText)) == 0)
        return;
    double dx = 0.0;
    double dy = 0.0;
    calcAlignment(mPropertyText.text, dx, dy);
    // The offset is in the text's own frame: placed through the matrix, the
    // anchor of a rotated or stretched text stays put as well.
    const glm::mat4 t = calcTransformation() * mPropertyObject.matrix;
    const double px = t[0][0] * dx + t[1][0] * dy;
    const double py = t[0][1] * dx + t[1][1] * dy;
    if (std::isfinite(px) && std::isfinite(py)) {
        mPropertyObject.x += px;
        mPropertyObject.y += py;
    }
    calcVertexList();
}

void Text::calcOutline()
{
    finishLoad();
    double cx = 0.0;
    double cy = 0.0;
    calcOutline(cx, cy, false);
}

void Text::calcOutline(double& cx, double& cy, bool)
{
    finishLoad();
    cx = 0.0;
    cy = 0.0;
    if (mSelectionVertexList.empty()) {
        mPropertyObject.width = 0.0;
        mPropertyObject.height = 0.0;
        return;
    }
    const glm::mat4 t = calcTransformation() * mPropertyObject.matrix;
    double xMin = std::numeric_limits<double>::max();
    double yMin = xMin;
    double xMax = -xMin;
    double yMax = -xMin;
    for (const glmx::vertex3& v : mSelectionVertexList) {
        const glm::vec4 p = t * glm::vec4(v.vertex, 0.0f);
        xMin = std::min(xMin, static_cast<double>(p.x));
        xMax = std::max(xMax, static_cast<double>(p.x));
        yMin = std::min(yMin, static_cast<double>(p.y));
        yMax = std::max(yMax, static_cast<double>(p.y));
    }
    mPropertyObject.width = xMax - xMin;
    mPropertyObject.height = yMax - yMin;
    cx = xMin + mPropertyObject.width / 2.0;
    cy = yMin + mPropertyObject.height / 2.0;
}

XmlElement* Text::save(XmlElement* parent)
{
    finishLoad();
    if (!parent || !parent->valid()) {
        logMsg("Text::save: no parent element, nothing written\n");
        return nullptr;
    }
    return ShapeElement::save(*parent, "Text", mPropertyLine, mPropertyFill, mPropertyText,
                              mPropertyObject);
}

void Text::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("Text::load: no element, text left unchanged\n");
        return;
    }
    ShapeElement::load(*element, "Text", mPropertyLine, mPropertyFill, mPropertyText, mPropertyObject);
    const double size = mPropertyText.pointSize;
    if (!std::isfinite(size) || size < 0.0) {
        mPropertyText.pointSize = PropertyText().pointSize;
        logMsg("Text::load: point size %g is not a size, text shown at %g\n", size, mPropertyText.pointSize);
    }
    // The stored box is replaced by the measured one, by the first reader.
    mRecalc = true;
    mLoadPending = true;
}

} // namespace Quarn2D

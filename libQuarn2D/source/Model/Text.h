// SPDX-License-Identifier: GPL-3.0-or-later
// One line of text in a TrueType font; its box is the text's measured extent.
#pragma once

#include "Foundation/GlmxVertex3.h"
#include "Object.h"

#include <string>
#include <vector>

namespace Quarn2D {

class FontRender;

// The alignment of the text record names the anchor of the box: the point
// that stays where it is when the text, its font or its size changes. The
// horizontal scale of a resize ends up in the point size; a different
// vertical scale, rotation and shear stay in the matrix.
class Text : public Object
{
public:
    Text();

    Object* clone() const override;
    std::string typeName() const override { return "Text"; }
    int type() const override { return ObjectText; }
    XmlElement* save(XmlElement* parent) override;
    void load(XmlElement* element) override;
    std::vector<glmx::vertex3> selectionVertexList() override;
    void rebuildIfDue() override;

    void resize(double width, double height) override;
    void rotate(double cx, double cy, double angle) override;
    int create(const TEvent& event) override;
    void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                        bool keepAspect) override;
    void editRotateShear(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                         bool keepAspect) override;
    // Folds the matrix's horizontal scale into the point size.
    void resetMatrix() override;
    void calcOutline() override;
    // The box centre relative to the position; the flag is not used.
    void calcOutline(double& cx, double& cy, bool rebuild) override;
    // Keeps the anchor in place while the text, font or size changes.
    void setPropertyText(const PropertyText& record) override;

    // Offset, in the object's own frame, of the centre of text's box from the
    // centre of the current box that keeps the anchor where it is.
    void calcAlignment(const std::string& text, double& dx, double& dy);

    void calcEditNodes();
    // Measures the text, stores the box size in the text record and appends
    // the closed box outline.
    void calcSelectionVertexList(std::vector<glmx::vertex3>& list);
    void calcVertexList();

private:
    FontRender& renderer() const;
    // The extent in drawing units of a measure in atlas pixels at a point size.
    double extent(int pixels, double pointSize) const;
    // The point size at which the text is w units wide; false when the text
    // has no width to measure.
    bool pointSizeForWidth(double w, double& pointSize) const;

    std::vector<glmx::vertex3> mSelectionVertexList;
};

} // namespace Quarn2D

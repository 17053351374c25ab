// SPDX-License-Identifier: GPL-3.0-or-later
// An object that holds other objects, placed relative to its own centre.
#pragma once

#include "Object.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Quarn2D {

// A group has no geometry of its own: its box is its children's box and its
// position that box's centre. move and moveTo shift only the group; the other
// geometric edits go to the children, after which the group re-centres.
class Group : public Object
{
public:
    Group();

    Object* clone() const override;
    std::string typeName() const override;
    int type() const override;
    // Writes only the object record; the view file writes the children.
    XmlElement* save(XmlElement* parent) override;
    void load(XmlElement* element) override;
    // The box outline, five points in the group's frame.
    std::vector<glmx::vertex3> selectionVertexList() override;
    void rebuildIfDue() override;

    // A pretend drag of handle 3 from the centre; the children keep the scale
    // in their matrices.
    void resize(double width, double height) override;
    void rotate(double cx, double cy, double angle) override;
    // Asks the selected children only, with the point made relative.
    int pickNode(double x, double y, double zoom) override;
    void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                        bool fromCenter, bool keepAspect) override;
    void editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                         bool fromCenter, bool keepAspect) override;
    // The children carry every scale; the group's own matrix stays the identity.
    void resetMatrix() override;
    using Object::calcOutline;
    // The box through the transformations, and the nine handle points.
    void calcOutline() override;

    // Makes the children absolute, centres the group on their box and makes
    // them relative again.
    virtual void recalcGroup();
    // For a loader: recalcGroup() runs when the group or a child is first
    // asked for, so a view loads without building its grouped geometry.
    void recalcGroupLater();
    // Sets the group's size to the children's box and gives its centre in
    // the group's frame; moves nothing.
    virtual void calcCenter(double& cx, double& cy);

    void calcSelectionVertexList(std::vector<glmx::vertex3>& list) const;
    void init();

    // Handle point 1..9 in drawing coordinates, as the last calcOutline left it.
    glm::vec3 sticky(int index) const;

private:
    // The children's box in the group's frame after each child recomputed
    // its own; false without children.
    bool childrenBox(double& xMin, double& xMax, double& yMin, double& yMax);
    // Moves the group to the saved centre plus the children's box centre and
    // shifts the children to match.
    void recentre();
    void editChildren(bool rotateShear, int step, int handle, glm::vec3* handles, double x, double y,
                      bool fromCenter, bool keepAspect);

    double mCenterSavedX = 0.0;
    double mCenterSavedY = 0.0;
    glm::vec3 mSticky[10] = {};
    std::vector<glmx::vertex3> mSelectionVertexList;
};

} // namespace Quarn2D

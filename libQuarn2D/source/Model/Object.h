// SPDX-License-Identifier: GPL-3.0-or-later
// Abstract base of the drawing object kinds: Rectangle, Group, Ellipse, Text, Polygon.
#pragma once

#include "Model/Actions/Action.h"
#include "EditNode.h"
#include "Foundation/GlmxVertex3.h"
#include "PropertyEllipse.h"
#include "PropertyFill.h"
#include "PropertyLine.h"
#include "PropertyObject.h"
#include "PropertyPolygon.h"
#include "PropertyRectangle.h"
#include "PropertyText.h"
#include "Foundation/PtrList.h"
#include "TAttributes.h"
#include "TEvent.h"
#include "Model/Actions/Transformation.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn2D {

class XmlElement;

// The kinds' type() values; the file formats and the editor know them by number.
enum EObjectType : int32_t {
    ObjectRectangle = 0,
    ObjectGroup = 1,
    ObjectEllipse = 2,
    ObjectText = 3,
    ObjectPolygon = 4
};

// An object is placed by its matrix and then its centre (x, y of its
// PropertyObject); its geometry lives in its own frame. Always held through
// SmartPtr<Object>.
//
// Kinds that override one of the overloaded virtuals (scale, calcOutline)
// should bring the other into scope with a using-declaration.
class Object
{
public:
    Object();
    // Copies every member, the id included; the three lists share their elements.
    Object(const Object& other) = default;
    Object& operator=(const Object& other) = default;
    virtual ~Object() = default;

    // A copy with the same id and name, deep-copied actions and children and
    // shared transformations (see cloneOwnedLists).
    virtual Object* clone() const = 0;
    virtual std::string typeName() const = 0;
    // An EObjectType value.
    virtual int type() const = 0;
    virtual bool setAttribute(const std::string& name, double value);
    virtual bool getAttribute(const std::string& name, double& value) const;
    // Appends the kind's element to parent and returns a handle on it; the
    // caller owns the handle. The base writes nothing and returns null.
    virtual XmlElement* save(XmlElement* parent);
    virtual void load(XmlElement* element);
    // The outline drawn for a selected object, in its own frame.
    virtual std::vector<glmx::vertex3> selectionVertexList();
    // Builds what a load or an edit left out of date: a leaf kind through
    // its recalc flag, a group its children's places when its load is
    // pending, and its selection outline.
    virtual void rebuildIfDue() {}

    virtual double x() const;
    virtual double y() const;
    // The position saved at the start of the current edit or transformation.
    virtual double x0() const;
    virtual double y0() const;
    virtual double width() const;
    virtual double height() const;
    virtual double xMin() const;
    virtual double xMax() const;
    virtual double yMin() const;
    virtual double yMax() const;

    virtual void move(double dx, double dy);
    virtual void moveTo(double x, double y);
    // Scales rows 0 and 1 of the matrix towards the given box size; the
    // sizes themselves are the kinds' to set.
    virtual void resize(double width, double height);
    virtual void scale(double cx, double cy, double sx, double sy);
    virtual void scale(double sx, double sy);
    // Counter-clockwise by angle degrees about (cx, cy), y upwards.
    virtual void rotate(double cx, double cy, double angle);
    // One step of interactive creation; returns the creation state (0, 1, 2).
    virtual int create(const TEvent& event);
    virtual void draw(const TAttributes& attributes);

    // 0 outside the box; inside: -1 locked, -2 hidden, 1 otherwise.
    virtual int pick(double x, double y);
    // The id of the edit node within 15 / zoom of the point, or 0.
    virtual int pickNode(double x, double y, double zoom);
    virtual void selectNode(int node, bool add);
    // The number (from 1) of the segment within 15 / zoom of the point, or 0.
    virtual int pickSegment(double x, double y, double zoom);
    virtual void selectSegment(int segment, bool add);
    // Band test, containment or (touch) overlap: 0 miss; -2 hidden, -1 locked, 1 hit.
    virtual int pickArea(double x1, double y1, double x2, double y2, bool touch);
    // Steps 0 start, 1 drag, 2 end; handles holds ten points indexed by handle number.
    virtual void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                                bool fromCenter, bool keepAspect);
    virtual void editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                                 bool fromCenter, bool keepAspect);
    virtual bool editMoveNode(int step, int node, double x, double y, double& outX, double& outY,
                              bool fromCenter, bool keepAspect);
    virtual void resetMatrix();
    virtual void saveRuntimeActions();
    virtual void restoreRuntimeActions();
    // Set when the run start saved this object's designed values; an object
    // added during a run (a paste) has none to restore.
    bool runtimeSaved() const { return mRuntimeSaved; }
    void setRuntimeSaved(bool saved) { mRuntimeSaved = saved; }
    // Run-time hit test with (x, y) in the object's own frame; the angle runs
    // clockwise from +y in [0, 360).
    virtual bool pickRun(double x, double y, double& fractionX, double& fractionY, double& angle);
    virtual void editNodeSegment(int kind);
    // Rebuilds the kind's geometry.
    virtual void calcOutline() = 0;
    // The base ignores its arguments; the kinds give the box centre.
    virtual void calcOutline(double& cx, double& cy, bool rebuild);

    // Copy the fields flagged in the record's changedProp; the polygon record
    // is taken whole.
    virtual void setPropertyFill(const PropertyFill& fill);
    virtual void setPropertyLine(const PropertyLine& line);
    virtual void setPropertyObject(const PropertyObject& object);
    virtual void setPropertyRectangle(const PropertyRectangle& rectangle);
    virtual void setPropertyEllipse(const PropertyEllipse& ellipse);
    virtual void setPropertyText(const PropertyText& text);
    virtual void setPropertyPolygon(const PropertyPolygon& polygon);

    uint32_t id() const { return mId; }
    // A loaded group places its children when they are first asked for.
    PtrList<Object>& objects()
    {
        // A leaf has no children to place: walks over the tree leave its
        // geometry to its first real reader.
        if (!mObjects.empty())
            finishLoad();
        return mObjects;
    }
    const PtrList<Object>& objects() const
    {
        if (!mObjects.empty())
            finishLoad();
        return mObjects;
    }
    PtrList<Action>& actions() { return mActions; }
    const PtrList<Action>& actions() const { return mActions; }
    // A loaded object builds before its transformations can change: its
    // box from the load never takes in the ones read after the element.
    PtrList<Transformation>& transformations()
    {
        finishLoad();
        return mTransformations;
    }
    const PtrList<Transformation>& transformations() const
    {
        finishLoad();
        return mTransformations;
    }

    PropertyFill propertyFill() const { return mPropertyFill; }
    PropertyLine propertyLine() const { return mPropertyLine; }
    PropertyRectangle propertyRectangle() const { return mPropertyRectangle; }
    PropertyEllipse propertyEllipse() const { return mPropertyEllipse; }
    PropertyText propertyText() const
    {
        finishLoad();
        return mPropertyText;
    }
    // True when the shown text is not the text itself, without copying the record.
    bool displayedTextDiffers() const { return mPropertyText.displayedText != mPropertyText.text; }
    PropertyPolygon propertyPolygon() const { return mPropertyPolygon; }
    PropertyObject propertyObject() const
    {
        finishLoad();
        return mPropertyObject;
    }
    std::vector<EditNode> editNodes() const
    {
        finishLoad();
        return mEditNodes;
    }
    std::vector<PropertyPolygon::Segment> segments() const
    {
        finishLoad();
        return mSegments;
    }
    // Read-only views of the records for code that runs per object per frame.
    const PropertyFill& fillRecord() const { return mPropertyFill; }
    const PropertyLine& lineRecord() const { return mPropertyLine; }
    const PropertyText& textRecord() const
    {
        finishLoad();
        return mPropertyText;
    }
    const PropertyPolygon& polygonRecord() const
    {
        finishLoad();
        return mPropertyPolygon;
    }
    bool isMask() const { return mPropertyObject.mask; }

    glm::mat4 matrix() const { return mPropertyObject.matrix; }
    void setIdentityMatrix()
    {
        finishLoad();
        mPropertyObject.matrix = glm::mat4(1.0f);
    }

    glm::mat4 renderMatrix() const { return mRenderMatrix; }
    void setRenderMatrix(const glm::mat4& matrix) { mRenderMatrix = matrix; }
    int renderId() const { return mRenderId; }
    void setRenderId(int id) { mRenderId = id; }
    bool pickedRun() const { return mPickedRun; }
    void setPickedRun(bool picked) { mPickedRun = picked; }
    bool hasMouseAction() const { return mHasMouseAction; }
    void setHasMouseAction(bool has) { mHasMouseAction = has; }
    bool hasMouseHoverAction() const { return mHasMouseHoverAction; }
    void setHasMouseHoverAction(bool has) { mHasMouseHoverAction = has; }
    bool visibleEnabled() const { return mVisibleEnabled; }
    void setVisibleEnabled(bool enabled) { mVisibleEnabled = enabled; }
    bool editEnabled() const { return mEditEnabled; }
    void setEditEnabled(bool enabled) { mEditEnabled = enabled; }

    // The setters also set the flag on every descendant.
    bool isVisible() const { return mIsVisible; }
    void setIsVisible(bool visible);
    bool hasGeometryAction() const { return mHasGeometryAction; }
    void setHasGeometryAction(bool has);

    bool selected() const { return mSelected; }
    // True exactly when the state differs from the one last reported.
    bool setSelected(bool selected);
    bool setSelected(bool selected, int order);
    // Clears the flag without touching the reported state.
    void clearSelection() { mSelected = false; }
    // The lowest order is the alignment reference.
    int selectionOrder() const { return mSelectionOrder; }

    void recalc() { mRecalc = true; }
    // Builds the geometry a load left for its first reader, if any is left.
    // Every accessor and every edit calls it before touching the geometry
    // or what it is built from.
    void finishLoad() const
    {
        if (mLoadPending)
            buildLoaded();
    }
    // The object's transformations combined in list order.
    glm::mat4 calcTransformation() const;

    static bool pointInRect(double px, double py, double x1, double y1, double x2, double y2);
    // Whether the pieces A-B and C-D intersect, ends included; parallel ones never do.
    static bool lineCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                          double dy);

    // Expansion of the object's row in the editor's object browser; the
    // library neither reads nor writes it.
    bool expanded = false;

protected:
    // For the kinds' clone(): after the member-wise copy, replace the
    // actions and the children by deep copies; transformations stay shared.
    void cloneOwnedLists();

    // Composes the linear map onto the placement saved at the start of an
    // edit, about the pivot (px, py). A result that is not finite leaves the
    // object unchanged; returns whether it was stored.
    bool placeFromSaved(const glm::mat4& linear, double px, double py);
    // The interactive move to (x, y) of handle 9 from the saved state.
    void moveFromSaved(const glm::vec3* handles, double x, double y);
    // Clears the matrix translation and puts the centre back to the saved one.
    void restoreFromSaved();
    void buildLoaded() const;

    // The next id; never reused or reset.
    static uint32_t mObjectNr;

    uint32_t mId;
    double mX0 = 0.0;
    double mY0 = 0.0;
    bool mRecalc = false;
    // Set with mRecalc by a load: the geometry it owes is not built yet;
    // cleared by the kinds' full rebuilds.
    bool mLoadPending = false;
    bool mHasMouseAction = false;
    bool mHasMouseHoverAction = false;
    bool mHasGeometryAction = false;
    bool mRuntimeSaved = false;
    glm::mat4 mSavedMatrix{1.0f};
    glm::mat4 mRenderMatrix{1.0f};
    bool mSelected = false;
    bool mSelectedReported = false;
    bool mPickedRun = false;
    bool mIsVisible = false;
    bool mEditEnabled = true;
    bool mVisibleEnabled = true;
    int mSelectionOrder = 0;
    // 0 idle, 1 being created, 2 created.
    int mCreateState = 0;
    PtrList<Object> mObjects;
    PtrList<Action> mActions;
    PtrList<Transformation> mTransformations;
    PropertyFill mPropertyFill;
    PropertyLine mPropertyLine;
    PropertyRectangle mPropertyRectangle;
    PropertyEllipse mPropertyEllipse;
    PropertyText mPropertyText;
    PropertyPolygon mPropertyPolygon;
    PropertyObject mPropertyObject;
    std::vector<EditNode> mEditNodes;
    std::vector<PropertyPolygon::Segment> mSegments;
    int mRenderId = 0;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// One drawing document: objects, data block, window mapping, editing and run state.
#pragma once

#include "Model/Actions/ActionParameterMouse.h"
#include "Model/CloneValue.h"
#include "DataSource/DataSource.h"
#include "DataSource/DsValue.h"
#include "DataSource/DsVariable.h"
#include "Foundation/Model.h"
#include "Model/Object.h"
#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"
#include "Model/TypeEdit.h"
#include "ViewData.h"
#include "ViewNotifyCode.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn2D {

class ImageContainer;

// Held by value by its users and never copied. Its implementation is split by
// topic: View.cpp (document, mapping, zoom), ViewRun.cpp (run time and
// variable binding), ViewMouse.cpp (run-time mouse input).
class View final : public Model
{
public:
    View();
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // ---- Document ----------------------------------------------------------

    const std::string& getName() const { return mName; }
    void setName(const std::string& name) { mName = name; }
    // The list every operation works on: the own list or the edited group's children.
    PtrList<Object>& objects() { return *mCurrentObjects; }
    // The data block in use: the own one or the parent's; never null.
    ViewData* data() { return mCurrentData; }
    PtrList<DataSource>& dataSources() { return mCurrentData->mDataSources; }
    bool isGroupContent() const { return mGroupContent; }
    View* parentView() const { return mParentView; }
    // Makes this view edit the children of a group of the parent view, on the
    // parent's data block.
    bool loadView(View* parent, SmartPtr<Object> group);
    // Whether the edited group still exists in the parent view.
    bool checkGroup();
    // Re-centres every top-level group of the current list.
    void recalcGroups();

    // Depth-first pre-order search of the current list; empty when not found.
    SmartPtr<Object> getObjectById(uint32_t id);
    SmartPtr<Object> getObjectById(PtrList<Object>& list, uint32_t id);
    // The object whose child list holds object; holder stands for the owner of
    // list (empty for a top-level list). Empty when object is not below list.
    SmartPtr<Object> parent(PtrList<Object>& list, SmartPtr<Object>& object, SmartPtr<Object> holder);

    // ---- Window mapping and zoom ---------------------------------------------

    void screenpix2draw(double px, double py, double* x, double* y) const;
    void draw2screenpix(double x, double y, double* px, double* py) const;
    // The visible drawing window from the centre, zoom and window size.
    void calcWin();
    void setWindowSize(double width, double height, double unused);
    // Clamped to [0.001f, 100] (NaN gives 100); always notifies NotifyZoom.
    void setZoom(double zoom);
    double getZoom() const { return mZoom; }
    double getCenterX() const { return mCenterX; }
    double getCenterY() const { return mCenterY; }
    // The visible window follows at the next calcWin.
    void setCenter(double x, double y)
    {
        mCenterX = x;
        mCenterY = y;
    }
    double getXmin() const { return mXmin; }
    double getXmax() const { return mXmax; }
    double getYmin() const { return mYmin; }
    double getYmax() const { return mYmax; }
    // Whether [a, b] and [c, d] overlap, bounds included.
    static bool checkOverlap(double a, double b, double c, double d);

    // ---- Editor state --------------------------------------------------------

    // The canvas's modifier keys; the interactive edits read Shift and Ctrl.
    void setShiftKey(bool down) { mShiftKey = down; }
    void setCtrlKey(bool down) { mCtrlKey = down; }
    void setAltKey(bool down) { mAltKey = down; }
    bool shiftKey() const { return mShiftKey; }
    bool ctrlKey() const { return mCtrlKey; }
    bool altKey() const { return mAltKey; }
    TypeEdit editMode() const { return mEditMode; }
    void setEditMode(TypeEdit mode) { mEditMode = mode; }
    bool edited() const { return mEdited; }
    // A group-content view passes the flag to its parent view.
    void setEdited(bool edited);
    bool runMode() const { return mRunMode; }
    bool getPause() const { return mPause; }
    void setPause(bool pause) { mPause = pause; }
    // Selection handle 1..9; a zero vector above 9.
    glm::vec3 sticky(unsigned index) const;

    // ---- Selection and picking (ViewSelection.cpp) ----------------------------
    // The selection lives in the objects' flags. mSelectedObject is the LAST
    // selected object in pre-order (the recount), selectedObject() the FIRST.

    // Click selection with the Shift (keep) and Ctrl (cycle) states: 1 when an
    // object was taken, else the adjusted pick result of the bottom element.
    int selectObject(double x, double y, bool keep, bool cycle);
    // Band selection: toggles every object that pickArea finds.
    int selectObject(double x1, double y1, double x2, double y2, bool keep, bool touch);
    // Sets the flag only; always 0.
    int selectObject(SmartPtr<Object> object, bool flag);
    int selectAction(SmartPtr<Action> action, bool flag);
    int selectTransformation(SmartPtr<Transformation> transformation, bool flag);
    // Clears the flags and resets the order counter; indices stay.
    void clearSelection(bool withActions);
    void clearObjectSelection(SmartPtr<Object> object, bool withActions);
    // Selects the top-level objects (flag only).
    void selectAllObjects();
    // Clears the selection, then selects every object of the own list bound to
    // name; no recount and no notification.
    void findAndSelectVariable(const std::string& name);
    // The recount: mSelectionCount and mSelectedObject.
    void checkSelection();
    // Adds the selected objects below list to count; the last in pre-order.
    SmartPtr<Object> selectedObject(PtrList<Object>& list, int& count);
    // The first selected object in pre-order.
    SmartPtr<Object> selectedObject(PtrList<Object>& list);
    SmartPtr<Object> selectedObject();
    // The selected top-level object with the lowest selection index.
    SmartPtr<Object> getFirstSelected();
    SmartPtr<Action> selectedAction(PtrList<Object>& list);
    SmartPtr<Action> selectedAction();
    SmartPtr<Object> selectedActionObject(PtrList<Object>& list);
    // Falls back to selectedObject() when no action is selected.
    SmartPtr<Object> selectedActionObject();
    SmartPtr<Transformation> selectedTransformation(PtrList<Object>& list);
    SmartPtr<Transformation> selectedTransformation();
    SmartPtr<Object> selectedTransformationObject(PtrList<Object>& list);
    SmartPtr<Object> selectedTransformationObject();
    void selectedObjectPosition(PtrList<Object>& list, bool& found, glm::vec3& position);
    // Drawing position of the first selected object, groups' offsets added.
    glm::vec3 selectedObjectPosition();
    double getSelectionX() const;
    double getSelectionY() const;
    double getSelectionWidth() const;
    double getSelectionHeight() const;
    std::string getSelectionName() const;
    // Renames the one selected object; ignored unless exactly one is selected.
    void setObjectName(const std::string& name);
    std::string getSelectionText() const;
    int pickNode(double x, double y);
    int pickSegment(double x, double y);
    void selectNode(int node, bool flag);
    void selectSegment(int segment, bool flag);
    // Box of all top-level objects; zeros for an empty list.
    void getViewSize(double& xmin, double& xmax, double& ymin, double& ymax);

    // ---- Handles, helper lines, workspace edges, snapping (ViewHandles.cpp) ----

    // Handles of the selected top-level objects' box; recounts and notifies.
    void calcSticky();
    bool showSticky() const { return mShowSticky; }
    // The handle within 8 pixels, centre first, then edges, then corners.
    int pickSticky(double x, double y);
    int pickedSticky() const { return static_cast<int>(mPickedSticky); }
    void addVerticalHelper(double position);
    void addHorizontalHelper(double position);
    // Removes this very element of the helper list, if it is one.
    void removeHelper(Helper* helper);
    void removeHelper(unsigned id);
    void clearHelper();
    void setHelperPos(unsigned id, double position);
    std::list<Helper> helpers() const;
    // Valid until that helper is removed; null when none is near.
    Helper* pickHelper(double x, double y);
    // Horizontal edges win near a corner.
    Workspace::EPickType pickWorkspace(double x, double y);
    // Moves that edge to the point; the opposite edge stays.
    void setWorkspace(Workspace::EPickType pick, double x, double y);
    // The dragged handle's point snapped to grid, helper lines and the other
    // objects' edges; invert is the Alt key.
    void calcSnap(double x, double y, int handle, bool invert, bool noHelpers, double* outX,
                  double* outY);

    // ---- Undo and redo (ViewUndo.cpp) ------------------------------------------
    // Each step is a deep copy of the current list, newest first, at most 1000.

    // Snapshot of the current list under text; ignored while locked.
    void registerUndo(const std::string& text);
    // One snapshot for a run of calls with the same text until the run closes.
    void startUndo(const std::string& text);
    void finishUndo() { mUndoOpen = false; }
    // A single flag, not a counter.
    void lockUndo() { mUndoLocked = true; }
    void unlockUndo();
    void undo();
    void redo();
    // "n Undos (text)" of the newest step; empty without steps.
    std::string getUndoText() const;
    size_t undoCount() const { return mUndoList.size(); }
    size_t redoCount() const { return mRedoList.size(); }
    bool undoLocked() const { return mUndoLocked; }
    bool undoOpen() const { return mUndoOpen; }

    // ---- Clipboard and grouping (ViewClipboard.cpp) ------------------------------
    // The list argument serves the recursion; callers pass null.

    void copySelectedObjects(PtrList<Object>* list);
    void cutSelectedObjects(PtrList<Object>* list);
    // Copies of the clipboard go behind the first selected object, or on top.
    void pasteSelectedObjects();
    void deleteSelectedObjects(PtrList<Object>* list);
    // Takes a top-level object out without an undo step.
    void deleteObject(SmartPtr<Object> object);
    void appendNewObject(SmartPtr<Object> object);
    void groupSelectedObjects();
    void ungroupSelectedObjects();
    // The clipboard shared by every view of the process.
    static const PtrList<Object>& copyBuffer() { return mCopyBuffer; }

    // ---- Arrangement (ViewArrange.cpp) --------------------------------------------
    // The selected top-level objects; align and size follow getFirstSelected().

    void moveObjectsFront();
    void moveObjectsBack();
    void moveObjectsUp();
    void moveObjectsDown();
    // Drawing has no depth: these do nothing.
    void moveObjectsZ(double) {}
    void moveObjectsRelZ(double) {}
    void alignObjectsLeft();
    void alignObjectsRight();
    void alignObjectsTop();
    void alignObjectsBottom();
    void alignObjectsX();
    void alignObjectsY();
    void setSameSize();
    void setSameWidth();
    void setSameHeight();
    void setIdentityMatrix();
    void distributeObjectsCenterX();
    void distributeObjectsLeftX();
    void distributeObjectsRightX();
    void distributeObjectsSpaceX();
    void distributeObjectsCenterY();
    void distributeObjectsTopY();
    void distributeObjectsBottomY();
    void distributeObjectsSpaceY();

    // ---- Interactive edits (ViewEdit.cpp) -------------------------------------------
    // Drag steps: 0 press, 1 movement, 2 release.

    void editMoveResize(int step, int handle, double x, double y);
    void editRotateShear(int step, int handle, double x, double y);
    // Always 0; a moving object kind may write the node's point into outX, outY.
    int editMoveNode(int step, int node, double x, double y, double& outX, double& outY);
    void editNodeSegment(int kind);
    // The selection centre to a value or by a distance.
    void moveObjectsX(double value);
    void moveObjectsY(double value);
    void moveObjectsRelX(double distance);
    void moveObjectsRelY(double distance);
    // About the selection centre.
    void setObjectsWidth(double width);
    void setObjectsHeight(double height);
    void scaleObjects(double sx, double sy);
    // Each object about its own position.
    void rotateObjects(double angle);
    // Each object about its position plus (dx, dy).
    void rotateObjects(double dx, double dy, double angle);
    // About the selection centre, which stays; one undo step.
    void rotateObjectsCenter(double angle);
    // Rotated and shifted copies of the selection; one undo step.
    void cloneObjects(CloneValue value);

    // ---- Property application to the selection (ViewProperties.cpp) -----------
    // No undo step, no edited flag, no notification: the caller does those.

    void setPropertyObject(PropertyObject record);
    void setPropertyFill(PropertyFill record);
    void setPropertyLine(PropertyLine record);
    void setPropertyRectangle(PropertyRectangle record);
    void setPropertyEllipse(PropertyEllipse record);
    void setPropertyText(PropertyText record);
    void setPropertyPolygon(PropertyPolygon record);
    // Sets only the closed flag on every object setPropertyPolygon reaches;
    // their points stay their own.
    void setPolygonClosed(bool closed);
    // Applied when the object is selected or force is set; a style record is
    // forced onto the descendants of a selected object, an object record never.
    void setPropertyObject(SmartPtr<Object> object, PropertyObject record, bool force);
    void setPropertyFill(SmartPtr<Object> object, PropertyFill record, bool force);
    void setPropertyLine(SmartPtr<Object> object, PropertyLine record, bool force);
    void setPropertyRectangle(SmartPtr<Object> object, PropertyRectangle record, bool force);
    void setPropertyEllipse(SmartPtr<Object> object, PropertyEllipse record, bool force);
    void setPropertyText(SmartPtr<Object> object, PropertyText record, bool force);
    void setPropertyPolygon(SmartPtr<Object> object, PropertyPolygon record, bool force);
    // The record of selectedObject(); a default record when nothing is selected.
    PropertyObject getSelectedPropertyObject();
    PropertyFill getSelectedPropertyFill();
    PropertyLine getSelectedPropertyLine();
    PropertyRectangle getSelectedPropertyRectangle();
    PropertyEllipse getSelectedPropertyEllipse();
    PropertyText getSelectedPropertyText();
    PropertyPolygon getSelectedPropertyPolygon();

    // ---- File ------------------------------------------------------------------

    // Writes the view file; unless backup, the name becomes path and the
    // edited flag clears, both only once the file is written. False, with
    // the previous file intact, when it cannot be written. A running view
    // is written as designed and keeps running.
    bool saveView(const std::string& path, bool backup);
    // Empties the objects and the undo history, takes path as the name and
    // reads the file by its suffix (".q2d", or ".q" for the old binary
    // format); the data sources are kept.
    bool loadView(const std::string& path);
    bool exportDataSource(const std::string& path, DataSource& source);
    // An empty handle when the file holds no usable source.
    SmartPtr<DataSource> importDataSource(const std::string& path);
    // Renumbers the image texture of every object of the current list, at any depth.
    void replaceImageId(unsigned oldId, unsigned newId);
    void replaceImageId(PtrList<Object>& list, unsigned oldId, unsigned newId);
    // Every texture reference rewritten at most once, by a whole old to new map.
    void replaceImageIds(const std::map<unsigned, unsigned>& ids);
    void replaceImageIds(PtrList<Object>& list, const std::map<unsigned, unsigned>& ids);

    // ---- Run time --------------------------------------------------------------

    // Binds the actions, rebuilds the variable map, resets the variables and
    // starts every source; nothing while running.
    void startView();
    // One frame: calculate the enabled sources and publish their values;
    // nothing while paused.
    void calculateRun();
    // Restores the objects' run-time state and stops every source; nothing
    // while stopped. The variable map stays until a variable list changes.
    void stopView();

    // By bare or qualified name through the variable map; false when unknown.
    bool setVariable(const std::string& name, const DsValue& value);
    bool getVariable(const std::string& name, DsValue& value);
    // Exact qualified name "Source.variable" only; the first match wins.
    DsVariable* findVariable(const std::string& reference);
    // Forgets the variable map until the next startView; for callers that
    // rename variables or sources in place.
    void clearVariableMap();

    void assignVariables(PtrList<Object>& list);
    void buildVariableMap();
    void setDefaults();
    void checkMouseActions(PtrList<Object>& list);
    void resetMouseActions(PtrList<Object>& list);
    void resetGeometryActions(PtrList<Object>& list);
    void checkGeometryActions(PtrList<Object>& list);
    void restoreRuntimeActions(PtrList<Object>& list);

    // Rewrites action references and output links equal to oldReference.
    void renameVariable(const std::string& oldReference, const std::string& newReference);
    // Rewrites the qualified references of the source's variables for a new
    // user name; the caller renames the source itself.
    void renameDatasource(SmartPtr<DataSource> source, const std::string& newName);
    // Selects every object below list with an action bound to reference;
    // deselects nothing and notifies nothing.
    void findAndSelectVariable(PtrList<Object>& list, const std::string& reference);

    // ---- Run-time mouse input ---------------------------------------------------

    // One event at a drawing point, tested on the own object list.
    void setMouseEvent(EMouseButton button, EMouseAction event, double x, double y);
    void checkMouseEvent(PtrList<Object>& list, EMouseButton button, EMouseAction event, double x,
                         double y);
    // Evaluates the object's Mouse Input actions for one event.
    void calcMouseAction(SmartPtr<Object> object, EMouseButton button, EMouseAction event, bool hit,
                         double fractionX, double fractionY, double angle, double x, double y);

    // Run values by bare variable name; the sources hold a pointer to it
    // while running.
    DataSource::RunValues runValues;

private:
    // Where a source's variables lay when the map was built: a change of
    // the vector (variables added or removed, sources replaced) voids the map.
    struct MapLayout
    {
        const DataSource* source;
        const DsVariable* variables;
        size_t count;
    };

    // Qualified name to variable, the first in source and variable order.
    using QualifiedIndex = std::unordered_map<std::string, DsVariable*>;

    void assignVariables(PtrList<Object>& list, const QualifiedIndex& index);
    static std::string qualifiedName(DataSource& source, const DsVariable& variable);
    // The map entry for name, after voiding a map that no longer fits.
    DsVariable* mappedVariable(const std::string& name);
    bool variableMapCurrent();
    // Whether every source and its variable vector still lie where layout saw them.
    bool layoutCurrent(const std::vector<MapLayout>& layout) const;
    // After a run the actions stay bound for mouse input; once the variable
    // lists change they are unbound, as before the first start.
    void checkActionBinding();
    void renameVariable(PtrList<Object>& list, const std::string& oldReference,
                        const std::string& newReference);

    // Group-content views: after undo and redo they find their group again.
    void attachToHost(View* host);
    void detachGroupViews();
    void regainGroupViews();
    void regainGroup();
    // Rank-spread of the selection by key; place gets (object, rank, min, step).
    template <class Key, class Place>
    void distribute(const char* text, Key key, Place place);
    void distributeSpace(bool alongX);
    template <class Apply>
    void alignSelection(const char* text, Apply apply);

    void clickPass(PtrList<Object>& list, EMouseButton button, EMouseAction event, double x, double y);
    void hoverPass(PtrList<Object>& list, EMouseButton button, EMouseAction event, double x, double y);
    // pickRun at the point mapped back through the object's render matrix.
    static bool pickAt(Object& object, double x, double y, double& fractionX, double& fractionY,
                       double& angle);

    std::string mName;
    bool mRunMode = false;
    bool mPause = false;
    double mCenterX = 0.0;
    double mCenterY = 0.0;
    double mWindowWidth = 0.0;
    double mWindowHeight = 0.0;
    double mZoom = 1.0;
    double mXmin = 0.0;
    double mXmax = 0.0;
    double mYmin = 0.0;
    double mYmax = 0.0;
    bool mShiftKey = false;
    bool mCtrlKey = false;
    bool mAltKey = false;
    bool mEdited = false;
    TypeEdit mEditMode = EditMoveResize;
    PtrList<Object> mObjects;
    PtrList<Object>* mCurrentObjects;
    ViewData mData;
    ViewData* mCurrentData;

    // Undo and redo snapshots, newest first.
    std::list<PtrList<Object>> mUndoList;
    std::list<PtrList<Object>> mRedoList;
    // Group-content views that borrow from this view, and the view this one
    // borrows from; both are kept up to date by loadView and the destructors.
    std::vector<View*> mGroupViews;
    View* mGroupHost = nullptr;
    // Set while a node drag's lock is held and not yet released.
    bool mNodeDragLocked = false;

    // Selection and handles.
    SmartPtr<Object> mLastPicked;
    uint32_t mSelectionOrder = 0;
    bool mShowSticky = false;
    glm::vec3 mSticky[10] = {};
    glm::vec3 mStickySaved[10] = {};
    SmartPtr<Object> mSelectedObject;
    uint32_t mSelectionCount = 0;

    ImageContainer* mImageContainer;

    // Group-content editing.
    uint32_t mGroupId = 0;
    bool mGroupContent = false;
    View* mParentView = nullptr;

    uint32_t mPickedSticky = 0;
    bool mUndoOpen = false;
    bool mUndoLocked = false;
    std::string mUndoText;
    std::vector<unsigned> mStickyOrder{9, 2, 4, 6, 8, 1, 3, 5, 7};

    // Points into the sources' variable vectors; valid while mMapLayout matches.
    std::unordered_map<std::string, DsVariable*> mVariableMap;
    std::vector<MapLayout> mMapLayout;
    // The layout the actions were bound against, kept from stopView on.
    std::vector<MapLayout> mBindLayout;

    // The clipboard shared by every view of the process.
    static PtrList<Object> mCopyBuffer;
    // Numbers the default names; never reset.
    static int mDefaultNr;
};

} // namespace Quarn2D

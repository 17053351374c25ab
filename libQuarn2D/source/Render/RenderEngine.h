// SPDX-License-Identifier: GPL-3.0-or-later
// Draws one View into the current OpenGL 3.3 context.
#pragma once

#include "Foundation/Color.h"
#include "Model/Object.h"
#include "OpenGL/GlLines.h"
#include "OpenGL/GlMask.h"
#include "OpenGL/GlPolyLines.h"
#include "OpenGL/GlPolygons.h"
#include "OpenGL/GlText.h"
#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"

#include <glm/mat4x4.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn2D {

class FontContainer;
class View;

// One engine per drawing surface. The shapes' geometry lives in long-lived
// batches filed by render id; edit-mode frames rebuild everything, run-mode
// frames rebuild only the objects whose actions change their geometry.
// Implementation by topic: RenderEngine.cpp (set-up and frame),
// RenderEngineBuild.cpp (batch builds), RenderEngineDraw.cpp (the draw walk),
// RenderEngineSelection.cpp (selection overlay), RenderEngineActions.cpp
// (action evaluation), RenderEngineTextFormat.cpp (Text-action texts),
// RenderEngineMasks.cpp (group masks).
// Every GL object belongs to a batch: the context that drew must be current
// when the engine is destroyed.
class RenderEngine
{
public:
    // What a group's own actions decided for its whole subtree; copied into
    // each group level.
    struct InheritedData
    {
        bool fillColorSet = false;
        Color fillColor;
        bool fillColor2Set = false;
        Color fillColor2;
        bool lineColorSet = false;
        Color lineColor;
        bool lineStyleSet = false;
        int lineStippleId = 0;
        bool fillPatternSet = false;
        int fillPatternId = 0;
        // Number of mask groups around the subtree.
        int maskLevel = 0;
    };

    RenderEngine();
    virtual ~RenderEngine();
    RenderEngine(const RenderEngine&) = delete;
    RenderEngine& operator=(const RenderEngine&) = delete;

    // Not owned; no rebuild is forced.
    void setView(View* view) { mView = view; }
    View* view() const { return mView; }
    // A changed size invalidates the batches; sets the handler's viewport in device pixels.
    void setWindowSize(double width, double height, double pixelRatio);
    // Loads the view's projection onto the matrix stack.
    void setProjectionView();
    // Multiplied into every fill, outline and text; the selection overlay keeps its colours.
    void setBaseColor(Color color);
    // Collects the geometry objects of a freshly started view and files every
    // object once more under new ids.
    void startView();
    // One frame; leaves no program, vertex array or buffer bound.
    void render();

    void drawView();
    void initView();
    void initViewGeometry();
    void initView(PtrList<Object>& list, bool geometryOnly);
    void drawView(PtrList<Object>& list, InheritedData inherited, glm::mat4 matrix);
    // The text batch of a font renderer, made on first use.
    GlText& getGlText(unsigned fontId);

    // Action evaluation.
    bool calcActionVisible(SmartPtr<Object> object);
    void calcAction(SmartPtr<Object> object, InheritedData& inherited, glm::mat4& renderMatrix);
    void calcActionGeometry(PtrList<Object>& list, InheritedData& inherited);
    // The format applied to the action's value; literal text unless the
    // format's single conversion is the action's code; at most 1024 bytes.
    std::string buildTextFormat(std::string format, SmartPtr<Action> action);
    void calcTransformation(SmartPtr<Object> object);

    // Selection overlay of the view's whole tree, or of one list.
    void calcSelection();
    void calcSelection(PtrList<Object>& list);

    // Group masks.
    bool checkGroupMask(SmartPtr<Object> group);
    void drawMasks(PtrList<Object>& children);

    // The view's projection for centre (cx, cy), zoom and a window in logical pixels.
    static glm::mat4 projection(double cx, double cy, double zoom, double width, double height);
    // The selection frames' dash phase after one more shape: it wraps at a
    // whole number of 32-bit stipple periods at that zoom, so the dashes
    // never jump and the float never stops growing.
    static float advanceStipplePhase(float phase, float zoom);
    // Whether the object's own actions change its geometry (line width,
    // ellipse segment, node translation).
    static bool carriesGeometryAction(const Object& object);

    // State for inspection.
    bool geometryValid() const { return mGeometryValid; }
    int renderIdCounter() const { return mRenderIdCounter; }
    float stipplePhase() const { return mStipplePhase; }
    bool editState() const { return mEditState; }
    const Color& baseColor() const { return mBaseColor; }
    const OpenGL::GlPolygons& fills() const { return mFills; }
    const OpenGL::GlPolygons& outlines() const { return mOutlines; }
    const OpenGL::GlPolygons& geometryFills() const { return mGeometryFills; }
    const OpenGL::GlPolygons& geometryOutlines() const { return mGeometryOutlines; }
    const OpenGL::GlPolyLines& selectionFrames() const { return mSelectionFrames; }
    const OpenGL::GlPolyLines& segmentLines() const { return mSegmentLines; }
    const OpenGL::GlPolygons& handles() const { return mHandles; }
    const OpenGL::GlLines& controlLines() const { return mControlLines; }
    const OpenGL::GlPolyLines& maskOutlines() const { return mMaskOutlines; }
    const OpenGL::GlMask& mask() const { return mMask; }
    const PtrList<Object>& geometryObjects() const { return mGeometryObjects; }
    size_t textBatchCount() const { return mTexts.size(); }

private:
    // The fill and outline batches an object is filed into or drawn from.
    struct BatchPair
    {
        OpenGL::GlPolygons* fills;
        OpenGL::GlPolygons* outlines;
    };

    bool running() const;
    // The geometry pair for a geometry object of a running view, else the primary pair.
    BatchPair drawPair(const Object& object);
    // Files one rectangle, ellipse or polygon into the pair (or the masks).
    void fileShape(Object& object, BatchPair pair, bool geometryOnly);
    // The shape's mask outline in its own frame; empty for other kinds.
    static std::vector<glmx::vertex3> maskShape(Object& object);
    // Files the mask shapes below list again under their current ids.
    void refileMasks(PtrList<Object>& list);

    void drawShape(SmartPtr<Object>& object, const InheritedData& inherited, glm::mat4& renderMatrix);
    void drawText(SmartPtr<Object>& object, const InheritedData& inherited, glm::mat4& renderMatrix);
    void drawGroup(SmartPtr<Object>& object, const InheritedData& inherited, glm::mat4& renderMatrix);
    // Fill and outline state of the pair from the properties and the inherited record.
    void setShapeState(Object& object, const InheritedData& inherited, BatchPair pair);
    // Stores the shown text as the object's displayed text.
    void storeDisplayedText(Object& object, const std::string& shown);
    // Stipple phase, then the selection frame, segments, control lines and
    // handles of a selected object in edit mode.
    void drawSelection(Object& object);

    // Mask texture hooks of the frame.
    void resetMask();
    void clearMaskShapes();
    void addMaskShape(int renderId, const std::vector<glmx::vertex3>& outline);
    void clearMaskTexture();
    unsigned maskTexture() const;

    View* mView = nullptr;
    bool mGeometryValid = false;
    double mWindowWidth = 0.0;
    double mWindowHeight = 0.0;
    double mPixelRatio = 1.0;
    float mStipplePhase = 0.0f;
    bool mEditState = false;
    Color mBaseColor;
    OpenGL::GlPolygons mFills;
    OpenGL::GlPolygons mOutlines;
    OpenGL::GlPolygons mGeometryFills;
    OpenGL::GlPolygons mGeometryOutlines;
    OpenGL::GlPolyLines mSelectionFrames;
    OpenGL::GlPolyLines mSegmentLines;
    OpenGL::GlPolygons mHandles;
    OpenGL::GlLines mControlLines;
    OpenGL::GlPolyLines mMaskOutlines;
    OpenGL::GlMask mMask;
    FontContainer* mFontContainer;
    std::unordered_map<unsigned, GlText> mTexts;
    // Reused by the builds for vertex lists that need a change before filing.
    std::vector<glmx::vertex3> mScratchVertices;
    // Reused for every displayed-text store of a frame.
    PropertyText mShownText;
    Color mCurrentLineColor;
    Color mCurrentFillColor;
    int mRenderIdCounter = 0;
    PtrList<Object> mGeometryObjects;
};

} // namespace Quarn2D

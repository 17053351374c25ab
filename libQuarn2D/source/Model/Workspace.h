// SPDX-License-Identifier: GPL-3.0-or-later
// A view's drawing area and the editor's grid, ruler and snapping settings.
#pragma once

#include "Foundation/Color.h"

namespace Quarn2D {

// Holds values only. Every setter except setWidth and setHeight stores its argument unchecked, so
// a positive grid space or snap space is up to the callers.
class Workspace
{
public:
    enum EGridType { EGridPoints = 0, EGridLines = 1 };
    // The part of the workspace rectangle a hit test finds and a drag moves.
    enum EPickType { EPickNone = 0, EPickLeft = 1, EPickRight = 2, EPickBottom = 3, EPickTop = 4 };

    Workspace();

    // x and y are the low ends of the rectangle's spans; width and height stay non-negative as
    // long as they are set through setWidth and setHeight.
    double x() const { return mX; }
    void setX(double x) { mX = x; }
    double y() const { return mY; }
    void setY(double y) { mY = y; }
    double width() const { return mWidth; }
    // A negative width moves x to the smaller end and stores the magnitude.
    void setWidth(double width);
    double height() const { return mHeight; }
    // A negative height moves y to the smaller end and stores the magnitude.
    void setHeight(double height);

    Color backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const Color& color) { mBackgroundColor = color; }
    bool showWorkspace() const { return mShowWorkspace; }
    void setShowWorkspace(bool on) { mShowWorkspace = on; }
    bool showRuler() const { return mShowRuler; }
    void setShowRuler(bool on) { mShowRuler = on; }
    bool showHelper() const { return mShowHelper; }
    void setShowHelper(bool on) { mShowHelper = on; }
    bool gridOn() const { return mGridOn; }
    void setGridOn(bool on) { mGridOn = on; }
    bool alignGrid() const { return mAlignGrid; }
    void setAlignGrid(bool on) { mAlignGrid = on; }
    bool alignHelper() const { return mAlignHelper; }
    void setAlignHelper(bool on) { mAlignHelper = on; }
    bool alignObject() const { return mAlignObject; }
    void setAlignObject(bool on) { mAlignObject = on; }
    double snapSpace() const { return mSnapSpace; }
    void setSnapSpace(double space) { mSnapSpace = space; }
    EGridType gridType() const { return mGridType; }
    void setGridType(const EGridType& type) { mGridType = type; }
    double gridSpace() const { return mGridSpace; }
    void setGridSpace(double space) { mGridSpace = space; }
    int subGrids() const { return mSubGrids; }
    void setSubGrids(int count) { mSubGrids = count; }
    Color gridColor1() const { return mGridColor1; }
    void setGridColor1(const Color& color) { mGridColor1 = color; }
    Color gridColor2() const { return mGridColor2; }
    void setGridColor2(const Color& color) { mGridColor2 = color; }
    int gridSizeThickness1() const { return mGridSizeThickness1; }
    void setGridSizeThickness1(int thickness) { mGridSizeThickness1 = thickness; }
    int gridSizeThickness2() const { return mGridSizeThickness2; }
    void setGridSizeThickness2(int thickness) { mGridSizeThickness2 = thickness; }

private:
    // A new workspace is a 300 by 300 rectangle at the origin.
    double mX = 0;
    double mY = 0;
    double mWidth = 300;
    double mHeight = 300;
    // Set in the constructor rather than here, like mGridColor1 and mGridColor2.
    Color mBackgroundColor;
    // All three show switches start on and all three align switches start off, so a new workspace
    // shows everything and aligns to nothing.
    bool mShowWorkspace = true;
    bool mShowRuler = true;
    bool mShowHelper = true;
    bool mGridOn = true;
    bool mAlignGrid = false;
    bool mAlignHelper = false;
    bool mAlignObject = false;
    // The snap distance starts at 10 and is stored as given.
    double mSnapSpace = 10;
    // Grid defaults: lines with spacing 100 and 5 sub-grids.
    EGridType mGridType = EGridLines;
    double mGridSpace = 100;
    int mSubGrids = 5;
    Color mGridColor1;
    Color mGridColor2;
    // Integer thicknesses paired with the grid colours by their numbers, starting at 2 and 1.
    int mGridSizeThickness1 = 2;
    int mGridSizeThickness2 = 1;
};

} // namespace Quarn2D

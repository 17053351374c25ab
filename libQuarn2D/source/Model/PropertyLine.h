// SPDX-License-Identifier: GPL-3.0-or-later
// Line style of a drawing object: colour, stipple, width, joints and caps.
#pragma once

#include "Foundation/Color.h"

namespace Quarn2D {

class XmlElement;

class PropertyLine
{
public:
    enum ELineType : int { LineNone = 0, LineSolid = 1 };
    enum EJointStyle : int { JointMiter = 0, JointBevel = 1, JointRound = 2 };
    enum ECapStyle : int { CapButt = 0, CapSquare = 1, CapRound = 2 };
    // 0 lets a stipple follow the zoom; other values keep it fixed on screen.
    enum EStippleType : int { StippleZoom = 0, StippleScreen = 1 };

    // Bits of the changed-field mask; stippleType and antiAlias have none.
    enum EChanged : unsigned int {
        ChangedLineType = 0x1,
        ChangedColor = 0x2,
        ChangedLineStippleId = 0x4,
        ChangedLineWidth = 0x8,
        ChangedJointStyle = 0x10,
        ChangedCapStyle = 0x20
    };

    PropertyLine() = default;

    unsigned int changedProp() const { return mChangedProp; }
    // Keeps the low 32 bits.
    void setChangedProp(unsigned long long mask) { mChangedProp = static_cast<unsigned int>(mask); }

    ELineType lineType() const { return mLineType; }
    void setLineType(ELineType type) { mLineType = type; }
    const Color& color() const { return mColor; }
    void setColor(const Color& color) { mColor = color; }
    unsigned short lineStippleId() const { return mLineStippleId; }
    void setLineStippleId(unsigned short id) { mLineStippleId = id; }
    double lineWidth() const { return mLineWidth; }
    void setLineWidth(double width) { mLineWidth = width; }
    // The width kept while a view runs, so run-time actions can be undone.
    double lineWidthSaved() const { return mLineWidthSaved; }
    void setLineWidthSaved(double width) { mLineWidthSaved = width; }
    EJointStyle jointStyle() const { return mJointStyle; }
    void setJointStyle(const EJointStyle& style) { mJointStyle = style; }
    ECapStyle capStyle() const { return mCapStyle; }
    void setCapStyle(const ECapStyle& style) { mCapStyle = style; }
    EStippleType stippleType() const { return mStippleType; }
    void setStippleType(const EStippleType& type) { mStippleType = type; }
    bool antiAlias() const { return mAntiAlias; }
    void setAntiAlias(bool on) { mAntiAlias = on; }

    // Appends a "LineStyle" element to parent; false without a parent.
    bool save(XmlElement* parent) const;
    // Reads the attributes of element; missing ones take the reader defaults.
    bool load(XmlElement* element);

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
    ELineType mLineType = LineSolid;
    Color mColor{0, 255, 0, 255};
    unsigned short mLineStippleId = 1;
    double mLineWidth = 2.0;
    double mLineWidthSaved = 2.0;
    EJointStyle mJointStyle = JointBevel;
    ECapStyle mCapStyle = CapButt;
    EStippleType mStippleType = StippleScreen;
    bool mAntiAlias = true;
};

} // namespace Quarn2D

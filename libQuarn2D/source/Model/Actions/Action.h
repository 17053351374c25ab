// SPDX-License-Identifier: GPL-3.0-or-later
// One data-driven change of a drawing object, bound to a data-source variable.
#pragma once

#include "ActionParameter.h"
#include "ActionParameterColor.h"
#include "ActionParameterFill.h"
#include "ActionParameterFillStyle.h"
#include "ActionParameterLineStyle.h"
#include "ActionParameterLineWidth.h"
#include "ActionParameterMouse.h"
#include "ActionParameterRotate.h"
#include "ActionParameterScale.h"
#include "ActionParameterSegment.h"
#include "ActionParameterText.h"
#include "ActionParameterTranslate.h"
#include "ActionParameterTranslateNode.h"
#include "ActionParameterVisible.h"
#include "Model/TextFormat.h"

#include <cstdint>
#include <string>

namespace Quarn2D {

class DsVariable;

enum EActionType : int32_t {
    ActionNone = 0,
    ActionRotate = 1,
    ActionTranslate = 2,
    ActionScale = 3,
    ActionFill = 4,
    ActionVisible = 5,
    ActionFillColor = 6,
    ActionLineColor = 7,
    ActionLineWidth = 8,
    ActionLineStyle = 9,
    ActionFillStyle = 10,
    ActionSegment = 11,
    ActionText = 12,
    ActionMouseInput = 13,
    ActionTranslateNode = 14
};

// Every action carries all type records; only the one of its type matters.
class Action
{
public:
    Action() = default;
    virtual ~Action() = default;
    // Copies everything, the threshold tables and the variable pointer included.
    virtual Action* clone() const;

    EActionType type() const { return mType; }
    void setType(const EActionType& type) { mType = type; }
    // Display text of the type; "-" outside 1..14.
    std::string name() const;
    bool selected() const { return mSelected; }
    void setSelected(bool selected) { mSelected = selected; }

    ActionParameter actionParameter() const { return mActionParameter; }
    void setActionParameter(const ActionParameter& p) { mActionParameter = p; }
    ActionParameterRotate actionParameterRotate() const { return mActionParameterRotate; }
    void setActionParameterRotate(const ActionParameterRotate& p) { mActionParameterRotate = p; }
    ActionParameterTranslate actionParameterTranslate() const { return mActionParameterTranslate; }
    void setActionParameterTranslate(const ActionParameterTranslate& p) { mActionParameterTranslate = p; }
    ActionParameterTranslateNode actionParameterTranslateNode() const { return mActionParameterTranslateNode; }
    void setActionParameterTranslateNode(const ActionParameterTranslateNode& p) { mActionParameterTranslateNode = p; }
    ActionParameterScale actionParameterScale() const { return mActionParameterScale; }
    void setActionParameterScale(const ActionParameterScale& p) { mActionParameterScale = p; }
    ActionParameterFill actionParameterFill() const { return mActionParameterFill; }
    void setActionParameterFill(const ActionParameterFill& p) { mActionParameterFill = p; }
    // Records with a threshold list or a text come by reference: the
    // renderer reads them every frame, and a copy would allocate.
    const ActionParameterVisible& actionParameterVisible() const { return mActionParameterVisible; }
    void setActionParameterVisible(const ActionParameterVisible& p) { mActionParameterVisible = p; }
    const ActionParameterColor& actionParameterColor() const { return mActionParameterColor; }
    void setActionParameterColor(const ActionParameterColor& p) { mActionParameterColor = p; }
    const ActionParameterLineWidth& actionParameterLineWidth() const { return mActionParameterLineWidth; }
    void setActionParameterLineWidth(const ActionParameterLineWidth& p) { mActionParameterLineWidth = p; }
    const ActionParameterLineStyle& actionParameterLineStyle() const { return mActionParameterLineStyle; }
    void setActionParameterLineStyle(const ActionParameterLineStyle& p) { mActionParameterLineStyle = p; }
    const ActionParameterFillStyle& actionParameterFillStyle() const { return mActionParameterFillStyle; }
    void setActionParameterFillStyle(const ActionParameterFillStyle& p) { mActionParameterFillStyle = p; }
    ActionParameterSegment actionParameterSegment() const { return mActionParameterSegment; }
    void setActionParameterSegment(const ActionParameterSegment& p) { mActionParameterSegment = p; }
    const ActionParameterText& actionParameterText() const { return mActionParameterText; }
    void setActionParameterText(const ActionParameterText& p) { mActionParameterText = p; }
    ActionParameterMouse actionParameterMouse() const { return mActionParameterMouse; }
    void setActionParameterMouse(const ActionParameterMouse& p) { mActionParameterMouse = p; }

    // Not owned; the View rebinds every action at each run start (null unbinds).
    void setVariable(DsVariable* variable) { mVariable = variable; }
    DsVariable* variable() const { return mVariable; }

    // The variable's number mapped from the input onto the output range; 0 unbound.
    double value() const;
    // The variable's current text; empty unbound.
    std::string svalue() const;
    // The variable's number mapped back onto the input range, never clamped; 0 unbound.
    double inverseValue() const;
    // Maps x like value() and stores it as the variable's number; the text stays.
    void setValue(double x);
    // Stores x as the variable's number unmapped.
    void setRawValue(double x);

    // Which C type the single conversion of a printf format takes.
    static TextFormat getTextFormat(std::string format);
    // For a Text action: the record's textFormat from its text.
    void calcTextFormat();

private:
    // The forward mapping of n with the optional clamp.
    double map(double n) const;

    EActionType mType = ActionNone;
    bool mSelected = false;
    ActionParameter mActionParameter;
    ActionParameterRotate mActionParameterRotate;
    ActionParameterTranslate mActionParameterTranslate;
    ActionParameterTranslateNode mActionParameterTranslateNode;
    ActionParameterScale mActionParameterScale;
    ActionParameterFill mActionParameterFill;
    ActionParameterVisible mActionParameterVisible;
    ActionParameterColor mActionParameterColor;
    ActionParameterLineWidth mActionParameterLineWidth;
    ActionParameterLineStyle mActionParameterLineStyle;
    ActionParameterFillStyle mActionParameterFillStyle;
    ActionParameterSegment mActionParameterSegment;
    ActionParameterText mActionParameterText;
    ActionParameterMouse mActionParameterMouse;
    DsVariable* mVariable = nullptr;
};

} // namespace Quarn2D

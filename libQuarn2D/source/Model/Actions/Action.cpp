// SPDX-License-Identifier: GPL-3.0-or-later
#include "Action.h"

#include "DataSource/DsVariable.h"

namespace Quarn2D {

Action* Action::clone() const
{
    return new Action(*this);
}

std::string Action::name() const
{
    static const char* const names[] = {"-",          "Rotate",     "Translate",  "Scale",
                                        "Fill",       "Visible",    "Fill Color", "Line Color",
                                        "Line Width", "Line Style", "Fill Style", "Ellipse Segment",
                                        "Text",       "Mouse Input", "Translate Node"};
    const int32_t t = mType;
    if (t < 0 || t > ActionTranslateNode)
        return "-";
    return names[t];
}

double Action::map(double n) const
{
    const ActionParameter& p = mActionParameter;
    // An empty input range has no slope; its only sensible image is output1.
    if (p.input1 == p.input2)
        return p.output1;
    const double r = p.output1 + (n - p.input1) / (p.input2 - p.input1) * (p.output2 - p.output1);
    if (!p.limit)
        return r;
    // The test against output1 comes first: with output1 above output2 every
    // clamped result is one of the two ends.
    if (!(r >= p.output1))
        return p.output1;
    if (r > p.output2)
        return p.output2;
    return r;
}

double Action::value() const
{
    if (!mVariable)
        return 0.0;
    return map(mVariable->value().number);
}

std::string Action::svalue() const
{
    if (!mVariable)
        return std::string();
    return mVariable->value().text;
}

double Action::inverseValue() const
{
    if (!mVariable)
        return 0.0;
    const ActionParameter& p = mActionParameter;
    if (p.output1 == p.output2)
        return p.input1;
    const double n = mVariable->value().number;
    return p.input1 + (n - p.output1) / (p.output2 - p.output1) * (p.input2 - p.input1);
}

void Action::setValue(double x)
{
    if (mVariable)
        mVariable->value().number = map(x);
}

void Action::setRawValue(double x)
{
    if (mVariable)
        mVariable->value().number = x;
}

void Action::calcTextFormat()
{
    if (mType != ActionText)
        return;
    // TextFormatNone is the literal-text class: such a format may still hold
    // conversions ("%s%s", "%n", "%*d"), so the renderer's text formatting
    // must print it without printf. Every other code guarantees exactly one
    // conversion, and the formatter passes the C type of the written length
    // modifier (or rewrites the modifier).
    mActionParameterText.textFormat = getTextFormat(mActionParameterText.text);
}

} // namespace Quarn2D

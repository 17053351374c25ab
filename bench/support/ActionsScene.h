// SPDX-License-Identifier: GPL-3.0-or-later
// The running view of the frame benchmarks: the grid, a third of it animated
// by actions bound to 1,000 generated signals. Free of GL headers.
#pragma once

#include "GridScene.h"

#include "DataSource/DataSourceAuto.h"
#include "View/View.h"

#include <string>

namespace QuarnBench {

// Bench code only: the builders below read better unqualified.
using namespace Quarn2D;

constexpr int kVariables = 1000;

// One action bound to "Signals.s<n>", whose signal runs from -1 to 1.
inline SmartPtr<Action> boundAction(EActionType type, int variable, double lo, double hi)
{
    Action* a = new Action;
    a->setType(type);
    ActionParameter mapping;
    mapping.variable = "Signals.s" + std::to_string(variable);
    mapping.input1 = -1.0;
    mapping.input2 = 1.0;
    mapping.output1 = lo;
    mapping.output2 = hi;
    mapping.limit = true;
    a->setActionParameter(mapping);
    if (type == ActionLineWidth) {
        ActionParameterLineWidth p;
        p.type = 1;
        a->setActionParameterLineWidth(p);
    } else if (type == ActionText) {
        ActionParameterText p;
        p.text = "%.1f";
        a->setActionParameterText(p);
    } else if (type == ActionFillColor) {
        ActionParameterColor p;
        p.type = 1;
        p.color2 = Color(0, 0, 255);
        a->setActionParameterColor(p);
    } else if (type == ActionTranslateNode) {
        ActionParameterTranslateNode p;
        p.node = 1;
        p.axis = 1;
        a->setActionParameterTranslateNode(p);
    }
    return SmartPtr<Action>(a);
}

// The action a animated object of the kind gets; every fifth one changes geometry.
inline SmartPtr<Action> animation(int kind, int i)
{
    const int variable = i % kVariables;
    const bool geometry = (i / 3) % 5 == 0;
    switch (kind) {
    case 0:
        return geometry ? boundAction(ActionLineWidth, variable, 1, 3)
                        : boundAction(i % 2 ? ActionRotate : ActionFillColor, variable, 0, 1);
    case 1:
        return geometry ? boundAction(ActionSegment, variable, 90, 360) : boundAction(ActionScale, variable, 0.5, 1.5);
    case 2:
        return geometry ? boundAction(ActionTranslateNode, variable, -2, 2)
                        : boundAction(ActionTranslate, variable, -3, 3);
    default:
        return boundAction(ActionText, variable, 0, 100);
    }
}

inline SmartPtr<Object> makeObject(int i)
{
    Object* object = gridObject(i, 0.0);
    if (i % 3 == 0)
        object->actions().append(animation(i % 4, i));
    return SmartPtr<Object>(object);
}

// The 1,000 signals and the 10,000 objects, into an empty view.
inline void buildActionsView(View& view)
{
    DataSourceAuto* signals = new DataSourceAuto;
    signals->info()->userName = "Signals";
    for (int v = 0; v < kVariables; ++v) {
        DsVariable variable;
        variable.setName("s" + std::to_string(v));
        signals->addVariable(variable);
    }
    for (int v = 0; v < kVariables; ++v)
        signals->variables()[size_t(v)].dsProperty(DataSourceAuto::ParamFrequency).number = 0.1 + 0.01 * v;
    view.dataSources().append(SmartPtr<DataSource>(signals));
    for (int i = 0; i < kObjects; ++i)
        view.objects().append(makeObject(i));
}

} // namespace QuarnBench

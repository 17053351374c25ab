// SPDX-License-Identifier: GPL-3.0-or-later
// Run-time mouse input: hit tests and the values of Mouse Input actions.
#include "View.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace Quarn2D {

namespace {

bool isStepEvent(EMouseAction event)
{
    return event == MousePress || event == MouseRelease || event == MouseDoubleClick;
}

// Increment mode 1 clamps; mode 2 jumps to the other end of the range.
double boundStep(const ActionParameterMouse& m, double val)
{
    if (m.mouseIncMode == 1)
        return val < m.loopMin ? m.loopMin : std::min(val, m.loopMax);
    if (m.mouseIncMode == 2) {
        if (val >= m.loopMin && val > m.loopMax)
            return m.loopMin;
        if (val < m.loopMin)
            return m.loopMax;
    }
    return val;
}

// Increment mode 1 clamps; mode 2 wraps the value into the range.
double boundDrag(const ActionParameterMouse& m, double val)
{
    if (m.mouseIncMode == 1)
        return val < m.loopMin ? m.loopMin : std::min(val, m.loopMax);
    if (m.mouseIncMode != 2)
        return val;
    const double range = m.loopMax - m.loopMin;
    // An empty range has nowhere to wrap to.
    if (range == 0.0)
        return m.loopMin;
    if (val < m.loopMin)
        val += range * std::trunc((m.loopMin - val) / range + 1.0);
    if (val > m.loopMax)
        val -= range * std::trunc((val - m.loopMax) / range + 1.0);
    return val;
}

// Set mode 1 takes the coordinate; set mode 0 adds the way since the press.
double dragValue(const ActionParameterMouse& m, double val, double current, double pressed)
{
    if (m.mouseSetMode == 1)
        return current * m.incValue;
    if (m.mouseSetMode == 0)
        return boundDrag(m, m.pressValue + (current - pressed) * m.incValue);
    return val;
}

} // namespace

void View::setMouseEvent(EMouseButton button, EMouseAction event, double x, double y)
{
    checkActionBinding();
    checkMouseEvent(mObjects, button, event, x, y);
}

// Each object's Mouse Input actions are evaluated at most once per event,
// nested objects included: the click pass descends only with the click pass
// and the hover pass only with the hover pass. Running the whole two-pass test
// on every child list from both passes would reach a nested object twice and
// double the step of an increment action inside a group.
void View::checkMouseEvent(PtrList<Object>& list, EMouseButton button, EMouseAction event, double x,
                           double y)
{
    clickPass(list, button, event, x, y);
    hoverPass(list, button, event, x, y);
}

void View::clickPass(PtrList<Object>& list, EMouseButton button, EMouseAction event, double x, double y)
{
    // Topmost first; the marked object ends the pass for this list, while
    // every object above it hands its children on.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SmartPtr<Object>& object = *it;
        if (object->hasMouseAction() && !object->hasMouseHoverAction()) {
            double fractionX = 0.0;
            double fractionY = 0.0;
            double angle = 0.0;
            const bool hit = pickAt(*object, x, y, fractionX, fractionY, angle);
            if (event == MousePress)
                object->setPickedRun(hit);
            // Release and moves go to the object of the last press, hit or not.
            if (object->pickedRun()) {
                calcMouseAction(object, button, event, hit, fractionX, fractionY, angle, x, y);
                return;
            }
        }
        clickPass(object->objects(), button, event, x, y);
    }
}

void View::hoverPass(PtrList<Object>& list, EMouseButton button, EMouseAction event, double x, double y)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SmartPtr<Object>& object = *it;
        if (object->hasMouseHoverAction()) {
            double fractionX = 0.0;
            double fractionY = 0.0;
            double angle = 0.0;
            const bool hit = pickAt(*object, x, y, fractionX, fractionY, angle);
            calcMouseAction(object, button, event, hit, fractionX, fractionY, angle, x, y);
        }
        hoverPass(object->objects(), button, event, x, y);
    }
}

bool View::pickAt(Object& object, double x, double y, double& fractionX, double& fractionY,
                  double& angle)
{
    // Where the object was last drawn, not where the run has moved it since.
    const glm::mat4 inverse = glm::inverse(object.renderMatrix());
    const glm::vec4 local = inverse * glm::vec4(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f);
    return object.pickRun(static_cast<double>(local.x), static_cast<double>(local.y), fractionX,
                          fractionY, angle);
}

void View::calcMouseAction(SmartPtr<Object> object, EMouseButton, EMouseAction event, bool hit,
                           double fractionX, double fractionY, double angle, double x, double y)
{
    // The button takes no part: an action answers the event kind whatever caused it.
    for (SmartPtr<Action>& action : object->actions()) {
        if (action->type() != ActionMouseInput)
            continue;
        ActionParameterMouse m = action->actionParameterMouse();
        if (!object->isVisible() && !m.activeInvisible)
            continue;
        double val = action->inverseValue();
        if (isStepEvent(event)) {
            m.pressRelX = fractionX;
            m.pressRelY = fractionY;
            m.pressAngle = angle;
            m.pressX = x;
            m.pressY = y;
            m.pressValue = val;
            action->setActionParameterMouse(m);
        }

        switch (m.mouseAction) {
        case MousePress:
        case MouseRelease:
        case MouseDoubleClick:
            if (m.mouseAction != event)
                break;
            if (m.mouseSetMode == 1)
                val = m.incValue;
            else if (m.mouseSetMode == 0)
                val = boundStep(m, val + m.incValue);
            break;
        case MouseMoveX:
            if (event == MouseMove)
                val = dragValue(m, val, fractionX, m.pressRelX);
            break;
        case MouseMoveY:
            if (event == MouseMove)
                val = dragValue(m, val, fractionY, m.pressRelY);
            break;
        case MouseMoveXAbsolute:
            val = dragValue(m, val, x, m.pressX);
            break;
        case MouseMoveYAbsolute:
            val = dragValue(m, val, y, m.pressY);
            break;
        case MouseRotate:
            if (event != MousePress && event != MouseMove)
                break;
            if (m.mouseSetMode == 1) {
                val = angle;
            } else if (m.mouseSetMode == 0 && event == MouseMove) {
                // Step by step, taking the short way across the 0/360 seam.
                double d = angle - m.pressAngle;
                if (d > 180.0)
                    d -= 360.0;
                else if (d < -180.0)
                    d += 360.0;
                val = m.pressValue + d * m.incValue;
                m.pressAngle = angle;
                m.pressValue = val;
                action->setActionParameterMouse(m);
                val = boundDrag(m, val);
            }
            break;
        case MouseHoverEnter:
            if (hit)
                val = m.incValue;
            break;
        case MouseHoverLeave:
            if (!hit)
                val = m.incValue;
            break;
        default:
            break;
        }
        // Written also when unchanged, so a limited mapping pulls the variable back into range.
        action->setValue(val);
    }
}

} // namespace Quarn2D

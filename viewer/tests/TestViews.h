// SPDX-License-Identifier: GPL-3.0-or-later
// View files the viewer tests show, written with the library's own writer.
#pragma once

#include "DataSource/DataSourceInt.h"
#include "Model/Ellipse.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "View/View.h"

#include <string>

namespace ViewerTest {

using namespace Quarn2D;

inline void setWorkspace(View& view, double x, double y, double width, double height, const Color& background)
{
    // The reference points at the view's own workspace record, so each setter below changes the
    // view that is later saved.
    Workspace& workspace = view.data()->mWorkspace;
    workspace.setX(x);
    workspace.setY(y);
    workspace.setWidth(width);
    workspace.setHeight(height);
    workspace.setBackgroundColor(background);
}

inline void style(Object& object, const Color& fillColor)
{
    // Each record is read from the object, changed and written back, so its other fields keep the
    // values the object already had.
    PropertyLine line = object.propertyLine();
    line.setLineType(PropertyLine::LineNone);
    object.setPropertyLine(line);
    PropertyFill fill = object.propertyFill();
    fill.setColor(fillColor);
    object.setPropertyFill(fill);
}

// Centred on (x, y).
inline SmartPtr<Object> rectangle(double x, double y, double width, double height, const Color& color)
{
    Rectangle* r = new Rectangle;
    // Unlike the ellipse below, this starts from a fresh PropertyRectangle, so the geometry fields
    // not set here take that type's defaults.
    PropertyRectangle geometry;
    geometry.width = width;
    geometry.height = height;
    r->setPropertyRectangle(geometry);
    style(*r, color);
    // The move comes after the size is set; moveTo places the centre, so rectangle(0, 0, 200, 100)
    // spans x -100 to 100 and y -50 to 50.
    r->moveTo(x, y);
    return SmartPtr<Object>(r);
}

inline SmartPtr<Object> ellipse(double x, double y, double width, double height, const Color& color)
{
    Ellipse* e = new Ellipse;
    PropertyEllipse geometry = e->propertyEllipse();
    geometry.width = width;
    geometry.height = height;
    e->setPropertyEllipse(geometry);
    style(*e, color);
    e->moveTo(x, y);
    return SmartPtr<Object>(e);
}

inline SmartPtr<Object> text(double x, double y, const std::string& content, double size, const Color& color)
{
    Text* t = new Text;
    PropertyText record = t->propertyText();
    record.text = content;
    record.family = "DejaVu Sans";
    record.pointSize = size;
    t->setPropertyText(record);
    style(*t, color);
    t->moveTo(x, y);
    return SmartPtr<Object>(t);
}

// Workspace (-100, -50) 200 x 100, covered by a red rectangle whose mouse
// input writes the view point of every event into Input.x and Input.y and
// counts presses in Input.presses.
inline bool writeClickView(const std::string& path)
{
    View view;
    setWorkspace(view, -100, -50, 200, 100, Color(0, 0, 64, 255));
    DataSourceInt* source = new DataSourceInt;
    source->info()->userName = "Input";
    // Each variable starts at the default "0" with the numeric value 0.0, so a test can tell a
    // written value from the start.
    for (const char* name : {"x", "y", "presses"}) {
        DsVariable variable;
        variable.setName(name);
        variable.setDefault(DsValue{"0", 0.0});
        source->addVariable(variable);
    }
    view.dataSources().append(SmartPtr<DataSource>(source));

    // A rectangle of 200 x 100 centred on (0, 0) matches the workspace (-100, -50) 200 x 100
    // exactly, so every point of the window lies on it.
    SmartPtr<Object> target = rectangle(0, 0, 200, 100, Color(255, 0, 0));
    // Each call appends one mouse action to the target; the variable name is qualified by the
    // source's user name, for example "Input.x".
    auto addMouse = [&](EMouseAction kind, int setMode, const char* variable) {
        Action* action = new Action;
        action->setType(ActionMouseInput);
        ActionParameter parameter;
        parameter.variable = std::string("Input.") + variable;
        action->setActionParameter(parameter);
        ActionParameterMouse mouse;
        mouse.mouseAction = kind;
        mouse.mouseSetMode = setMode;
        mouse.mouseIncMode = 0;
        mouse.incValue = 1.0;
        action->setActionParameterMouse(mouse);
        target->actions().append(SmartPtr<Action>(action));
    };
    addMouse(MouseMoveXAbsolute, 1, "x");
    addMouse(MouseMoveYAbsolute, 1, "y");
    addMouse(MousePress, 0, "presses");
    view.objects().append(target);
    // The result is saveView's own, so a file that could not be written gives false.
    return view.saveView(path, false);
}

// A still picture on the workspace (20, 10) 160 x 120: a red box at the
// lower-left corner, a green disc, a blue bar and a white text.
inline bool writePictureView(const std::string& path)
{
    View view;
    setWorkspace(view, 20, 10, 160, 120, Color(40, 40, 40, 255));
    // Centred at (40, 25), the 40 x 30 box spans x 20 to 60 and y 10 to 40, so its corner meets
    // the workspace origin (20, 10).
    view.objects().append(rectangle(40, 25, 40, 30, Color(255, 0, 0)));
    view.objects().append(ellipse(120, 50, 50, 50, Color(0, 200, 0)));
    // Centred at (100, 110), the 120 x 10 bar spans x 40 to 160 and y 105 to 115, inside the
    // workspace's top at y 130.
    view.objects().append(rectangle(100, 110, 120, 10, Color(0, 0, 255)));
    view.objects().append(text(70, 90, "Quarn", 24, Color(255, 255, 255)));
    return view.saveView(path, false);
}

} // namespace ViewerTest

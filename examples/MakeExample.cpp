// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the example view that ./run shows: a few objects driven by
// generated signals, a calculator and a button.
//   quarn-make-example examples/Example.q2d
#include "DataSource/DataSourceAuto.h"
#include "DataSource/DataSourceCalculator.h"
#include "DataSource/DataSourceInt.h"
#include "Model/Ellipse.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "View/View.h"

#include <cstdio>
#include <string>

using namespace Quarn2D;

namespace {

// Each property record is read from the object, changed and set back, so any field not touched
// here keeps its value. With no lineColor the outline is switched off and its colour and width are
// left alone; with one, the line becomes solid, takes that colour and gets width 2.
void setStyle(Object& object, const Color& fillColor, const Color* lineColor = nullptr)
{
    PropertyLine line = object.propertyLine();
    line.setLineType(lineColor ? PropertyLine::LineSolid : PropertyLine::LineNone);
    if (lineColor) {
        line.setColor(*lineColor);
        line.setLineWidth(2);
    }
    object.setPropertyLine(line);
    PropertyFill fill = object.propertyFill();
    fill.setColor(fillColor);
    object.setPropertyFill(fill);
}

// The geometry starts from a default PropertyRectangle rather than the object's own, so only width
// and height differ from that record's defaults. No line colour is passed, so the shape has no
// outline. The returned SmartPtr takes the new object.
SmartPtr<Object> rectangle(double x, double y, double width, double height, const Color& color)
{
    Rectangle* r = new Rectangle;
    PropertyRectangle geometry;
    geometry.width = width;
    geometry.height = height;
    r->setPropertyRectangle(geometry);
    setStyle(*r, color);
    r->moveTo(x, y);
    return SmartPtr<Object>(r);
}

// A round disc: the ellipse's own geometry is read first so its other fields stay, and width and
// height are both set to size.
SmartPtr<Object> disc(double x, double y, double size, const Color& color)
{
    Ellipse* e = new Ellipse;
    PropertyEllipse geometry = e->propertyEllipse();
    geometry.width = size;
    geometry.height = size;
    e->setPropertyEllipse(geometry);
    setStyle(*e, color);
    e->moveTo(x, y);
    return SmartPtr<Object>(e);
}

// Centred on (x, y).
SmartPtr<Object> text(double x, double y, const std::string& content, double size, const Color& color)
{
    Text* t = new Text;
    PropertyText record = t->propertyText();
    record.text = content;
    record.family = "DejaVu Sans";
    record.pointSize = size;
    record.alignment = 9;
    // The text box is 300 wide and one and a half times the point size high, so the 28-point title
    // gets a box 42 high.
    record.width = 300;
    record.height = size * 1.5;
    t->setPropertyText(record);
    setStyle(*t, color);
    t->moveTo(x, y);
    return SmartPtr<Object>(t);
}

// An action of the type on reference, mapping [in1, in2] onto [out1, out2].
Action* bind(SmartPtr<Object>& object, EActionType type, const std::string& reference, double in1, double in2,
             double out1, double out2)
{
    // The action is appended to the object's list through a SmartPtr before it is returned. The
    // raw pointer lets the caller set the type's own parameter record afterwards, as rotate, fill
    // colour, fill, text and mouse input do in addObjects.
    Action* action = new Action;
    action->setType(type);
    ActionParameter parameter;
    parameter.variable = reference;
    parameter.input1 = in1;
    parameter.input2 = in2;
    parameter.output1 = out1;
    parameter.output2 = out2;
    action->setActionParameter(parameter);
    object->actions().append(SmartPtr<Action>(action));
    return action;
}

void addSignal(DataSource& source, const std::string& name, int waveform, double frequency, double lo, double hi)
{
    // The variable is added as a copy. Its properties are then set on the source's last variable,
    // the one just added. Each value carries both its text from numberText and the number itself,
    // so the two forms agree.
    DsVariable variable;
    variable.setName(name);
    source.addVariable(variable);
    DsVariable& added = source.variables().back();
    added.setDsProperty(DataSourceAuto::ParamType, DsValue{DataSource::numberText(waveform), double(waveform)});
    added.setDsProperty(DataSourceAuto::ParamFrequency, DsValue{DataSource::numberText(frequency), frequency});
    added.setDsProperty(DataSourceAuto::ParamMin, DsValue{DataSource::numberText(lo), lo});
    added.setDsProperty(DataSourceAuto::ParamMax, DsValue{DataSource::numberText(hi), hi});
}

// The formula goes into the text of the value, with 0 as its number.
void addFormula(DataSource& source, const std::string& name, const std::string& formula)
{
    DsVariable variable;
    variable.setName(name);
    source.addVariable(variable);
    source.variables().back().setDsProperty(DataSourceCalculator::ParamFormula, DsValue{formula, 0.0});
}

// The three sources are appended in this order. The references used in addObjects begin with their
// user names, as in "Signals.angle", "Calc.level" and "Input.clicks".
void addSources(View& view)
{
    DataSourceAuto* signals = new DataSourceAuto;
    signals->info()->userName = "Signals";
    addSignal(*signals, "angle", DataSourceAuto::Saw1, 0.1, 0.0, 360.0);
    addSignal(*signals, "wave", DataSourceAuto::Sin, 0.25, -1.0, 1.0);
    addSignal(*signals, "pulse", DataSourceAuto::Triangle, 0.5, 0.0, 1.0);
    view.dataSources().append(SmartPtr<DataSource>(signals));

    DataSourceCalculator* calc = new DataSourceCalculator;
    calc->info()->userName = "Calc";
    // If wave spans the sine's -1 to 1, (wave+1)*50 spans 0 to 100, the input range the gauge's
    // fill action binds. "hot" compares that level with 80.
    addFormula(*calc, "level", "(wave+1)*50");
    addFormula(*calc, "hot", "level>80");
    view.dataSources().append(SmartPtr<DataSource>(calc));

    DataSourceInt* input = new DataSourceInt;
    input->info()->userName = "Input";
    DsVariable clicks;
    clicks.setName("clicks");
    // clicks starts at 0 in both text and number, matching the caption's first text "Clicks: 0".
    clicks.setDefault(DsValue{"0", 0.0});
    input->addVariable(clicks);
    view.dataSources().append(SmartPtr<DataSource>(input));
}

void addObjects(View& view)
{
    const Color white(255, 255, 255);
    PtrList<Object>& objects = view.objects();
    // x 320 is half the 640-wide workspace set in main, so the centred title sits in the middle
    // across.
    objects.append(text(320, 365, "Quarn2D example", 28, white));

    // A square turning with a saw signal.
    SmartPtr<Object> square = rectangle(130, 210, 110, 110, Color(255, 140, 0));
    // The saw's 0 to 360 range, from addSignal's min and max for angle, passes through unchanged.
    Action* turn = bind(square, ActionRotate, "Signals.angle", 0, 360, 0, 360);
    ActionParameterRotate about;
    about.type = 1; // about the object's centre
    turn->setActionParameterRotate(about);
    objects.append(square);
    objects.append(text(130, 120, "Signals.angle", 14, white));

    // A disc swinging with a sine and changing colour with a triangle.
    SmartPtr<Object> ball = disc(330, 210, 60, Color(0, 160, 255));
    bind(ball, ActionTranslate, "Signals.wave", -1, 1, -90, 90);
    // color1 repeats the disc's own fill colour, and color2 is the colour it changes towards.
    Action* tint = bind(ball, ActionFillColor, "Signals.pulse", 0, 1, 0, 1);
    ActionParameterColor gradient;
    gradient.type = 1;
    gradient.color1 = Color(0, 160, 255);
    gradient.color2 = Color(255, 60, 200);
    tint->setActionParameterColor(gradient);
    objects.append(ball);
    objects.append(text(330, 120, "Signals.wave", 14, white));

    // A gauge filled by the calculator's level, with its value and an alarm.
    objects.append(rectangle(540, 210, 44, 204, Color(50, 60, 80)));
    // The dark rectangle appended just before is 4 larger in each direction and placed at the same
    // point, so it frames this bar.
    SmartPtr<Object> bar = rectangle(540, 210, 40, 200, Color(60, 200, 90));
    // A level of 0 to 100 maps onto a fill of 0 to 1.
    Action* fill = bind(bar, ActionFill, "Calc.level", 0, 100, 0, 1);
    ActionParameterFill upwards;
    upwards.type = 2; // bottom to top
    fill->setActionParameterFill(upwards);
    objects.append(bar);
    SmartPtr<Object> level = text(540, 90, "50 %", 16, white);
    Action* show = bind(level, ActionText, "Calc.level", 0, 1, 0, 1);
    ActionParameterText format;
    // "%%" gives a literal percent sign after the rounded level.
    format.text = "%.0f %%";
    show->setActionParameterText(format);
    objects.append(level);
    SmartPtr<Object> alarm = text(540, 330, "HIGH", 18, Color(255, 70, 70));
    // hot is the result of level>80, bound over 0 to 1.
    bind(alarm, ActionVisible, "Calc.hot", 0, 1, 0, 1);
    objects.append(alarm);

    // A button counting clicks.
    SmartPtr<Object> button = rectangle(330, 50, 200, 44, Color(60, 90, 140));
    // A press adds incValue 1 to Input.clicks, and the caption below shows the same variable.
    Action* press = bind(button, ActionMouseInput, "Input.clicks", 0, 1, 0, 1);
    ActionParameterMouse mouse;
    mouse.mouseAction = MousePress;
    mouse.mouseSetMode = 0; // add incValue
    mouse.mouseIncMode = 0; // without limit
    mouse.incValue = 1.0;
    press->setActionParameterMouse(mouse);
    objects.append(button);
    SmartPtr<Object> caption = text(330, 50, "Clicks: 0", 16, white);
    Action* count = bind(caption, ActionText, "Input.clicks", 0, 1, 0, 1);
    ActionParameterText counter;
    counter.text = "Clicks: %.0f";
    count->setActionParameterText(counter);
    objects.append(caption);
}

} // namespace

// Exits with 2 on a wrong argument count, 1 if the view cannot be saved, and 0 otherwise.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::printf("usage: %s OUTPUT.q2d\n", argc > 0 ? argv[0] : "quarn-make-example");
        return 2;
    }
    View view;
    // The workspace is changed in place through a reference into the view's data, so these
    // settings are part of what saveView writes.
    Workspace& workspace = view.data()->mWorkspace;
    workspace.setX(0);
    workspace.setY(0);
    workspace.setWidth(640);
    workspace.setHeight(400);
    workspace.setBackgroundColor(Color(16, 24, 48, 255));
    addSources(view);
    addObjects(view);
    if (!view.saveView(argv[1], false)) {
        std::printf("quarn-make-example: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The "Transformations" and "Actions" elements of an object.
#include "ViewLoader.h"

#include "Model/Actions/Action.h"
#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

namespace {

// Writes an object's transformations and actions as XML elements and reads them back into the
// object. On save, each Action element carries the common input and output mapping attributes and
// at most one child named after the action type, which saveActionParameter builds; threshold
// tables sit under that child. On load, loadTransformations and loadActions walk the children of
// the element they are given and descend into nested container elements up to kMaxDepth. They
// append what they build to the object's lists in document order, and loadActionParameter picks a
// setter by each child's name. Missing attributes read back as zero, false, empty text or kFaint.
const Color kFaint(1, 1, 1, 1);

// Selects which one of the three per-entry attributes a threshold table stores; the other two are
// not written to the file.
enum class ThresholdField { Visible, Color, Value };

// Writes one Thresholds element holding the range min and max, with one Threshold child per entry
// in list order, and appends it to parent, which is the action's parameter element;
// loadActionThresholds reaches the entries by descending into this table.
void saveThresholds(XmlElement& parent, const ActionThreshold& thresholds, ThresholdField field)
{
    XmlElement table("Thresholds");
    table.setAttributeDouble("min", thresholds.min);
    table.setAttributeDouble("max", thresholds.max);
    for (const ThresholdValue& entry : thresholds.values) {
        XmlElement e("Threshold");
        e.setAttributeDouble("th", entry.threshold);
        // Only the attribute matching field is written, so after a reload the entries of a Visible
        // table come back with colour kFaint and value 0.0, whatever they held in memory.
        if (field == ThresholdField::Visible)
            e.setAttributeBool("visible", entry.visible);
        else if (field == ThresholdField::Color)
            e.setAttributeColor("color", entry.color);
        else
            e.setAttributeDouble("value", entry.value);
        table.appendElement(e);
    }
    parent.appendElement(table);
}

// Writes the colour attributes and a colour-only threshold table onto e, which the caller has
// already named; loadColorParameter and then loadActionThresholds read this layout back.
void saveColorParameter(XmlElement& e, const ActionParameterColor& p)
{
    e.setAttributeInt("type", p.type);
    e.setAttributeInt("id", p.id);
    e.setAttributeColor("color1", p.color1);
    e.setAttributeColor("color2", p.color2);
    e.setAttributeInt("component", p.component);
    saveThresholds(e, p.thresholds, ThresholdField::Color);
}

// The parameter child of the action's own type; false for a type without one.
bool saveActionParameter(XmlElement& action, const Action& a)
{
    // Each case takes its parameter from the getter matching the action's type and writes only
    // that parameter's fields; loadActionParameter looks for the same element and attribute names,
    // so a rename here must be made there too.
    switch (a.type()) {
    // This has the same element name as a transformation's rotation parameter, but different
    // readers read the two, so they don't clash.
    case ActionRotate: {
        const ActionParameterRotate p = a.actionParameterRotate();
        XmlElement e("Rotation");
        e.setAttributeDouble("cx", p.cx);
        e.setAttributeDouble("cy", p.cy);
        e.setAttributeDouble("cz", p.cz);
        e.setAttributeInt("axis", p.axis);
        e.setAttributeInt("type", p.type);
        action.appendElement(e);
        return true;
    }
    case ActionTranslate: {
        const ActionParameterTranslate p = a.actionParameterTranslate();
        XmlElement e("Translation");
        e.setAttributeInt("axis", p.axis);
        e.setAttributeInt("type", p.type);
        action.appendElement(e);
        return true;
    }
    case ActionTranslateNode: {
        const ActionParameterTranslateNode p = a.actionParameterTranslateNode();
        XmlElement e("TranslationNode");
        e.setAttributeInt("axis", p.axis);
        e.setAttributeInt("type", p.type);
        e.setAttributeInt("node", p.node);
        action.appendElement(e);
        return true;
    }
    case ActionScale: {
        const ActionParameterScale p = a.actionParameterScale();
        XmlElement e("Scaling");
        e.setAttributeDouble("cx", p.cx);
        e.setAttributeDouble("cy", p.cy);
        e.setAttributeDouble("cz", p.cz);
        e.setAttributeInt("axis", p.axis);
        action.appendElement(e);
        return true;
    }
    case ActionFill: {
        XmlElement e("Fill");
        e.setAttributeInt("type", a.actionParameterFill().type);
        action.appendElement(e);
        return true;
    }
    case ActionVisible: {
        const ActionParameterVisible p = a.actionParameterVisible();
        XmlElement e("Visible");
        e.setAttributeInt("type", p.type);
        e.setAttributeInt("value", p.value);
        saveThresholds(e, p.thresholds, ThresholdField::Visible);
        action.appendElement(e);
        return true;
    }
    case ActionFillColor:
    case ActionLineColor: {
        // Both colour actions share one layout and one setter on load; only the element name
        // follows the type here, and on reload the action's type attribute is what tells them
        // apart.
        XmlElement e(a.type() == ActionFillColor ? "FillColor" : "LineColor");
        saveColorParameter(e, a.actionParameterColor());
        action.appendElement(e);
        return true;
    }
    case ActionLineWidth: {
        const ActionParameterLineWidth p = a.actionParameterLineWidth();
        XmlElement e("LineWidth");
        e.setAttributeInt("type", p.type);
        saveThresholds(e, p.thresholds, ThresholdField::Value);
        action.appendElement(e);
        return true;
    }
    case ActionLineStyle: {
        XmlElement e("LineStyle");
        saveThresholds(e, a.actionParameterLineStyle().thresholds, ThresholdField::Value);
        action.appendElement(e);
        return true;
    }
    case ActionFillStyle: {
        XmlElement e("FillStyle");
        saveThresholds(e, a.actionParameterFillStyle().thresholds, ThresholdField::Value);
        action.appendElement(e);
        return true;
    }
    case ActionSegment: {
        XmlElement e("Segment");
        e.setAttributeInt("segment", a.actionParameterSegment().segment);
        action.appendElement(e);
        return true;
    }
    case ActionText: {
        XmlElement e("Text");
        e.setAttributeString("text", a.actionParameterText().text);
        action.appendElement(e);
        return true;
    }
    case ActionMouseInput: {
        const ActionParameterMouse p = a.actionParameterMouse();
        XmlElement e("Mouse");
        e.setAttributeInt("mouseButton", p.mouseButton);
        e.setAttributeInt("mouseAction", p.mouseAction);
        e.setAttributeInt("mouseSetMode", p.mouseSetMode);
        e.setAttributeInt("mouseIncMode", p.mouseIncMode);
        e.setAttributeDouble("loopMin", p.loopMin);
        e.setAttributeDouble("loopMax", p.loopMax);
        e.setAttributeDouble("incValue", p.incValue);
        e.setAttributeBool("activeInvisible", p.activeInvisible);
        action.appendElement(e);
        return true;
    }
    // For a type without its own parameter, the Action element gets no child; saveActions does not
    // use the result.
    default:
        return false;
    }
}

// Reads the attributes that saveColorParameter writes, defaulting to zeros and kFaint. The
// thresholds are only reset here: loadActionThresholds is a ViewLoader member, so the caller fills
// them.
ActionParameterColor loadColorParameter(XmlElement& e)
{
    ActionParameterColor p;
    p.type = e.getAttributeInt("type", 0);
    p.id = e.getAttributeInt("id", 0);
    p.component = e.getAttributeInt("component", 0);
    p.color1 = e.getAttributeColor("color1", kFaint);
    p.color2 = e.getAttributeColor("color2", kFaint);
    p.thresholds = ActionThreshold();
    return p;
}

} // namespace

// When the object has no transformations, nothing is written, not even an empty container.
// Otherwise there is one Transformation per entry in list order, holding type and value, and the
// axis goes into a child element for rotate and scale only.
void ViewLoader::saveTransformations(XmlElement& parent, Object& object)
{
    if (object.transformations().empty())
        return;
    XmlElement list("Transformations");
    for (const SmartPtr<Transformation>& t : object.transformations()) {
        XmlElement e("Transformation");
        e.setAttributeInt("type", t->type());
        e.setAttributeDouble("value", t->value());
        if (t->type() == TransformationRotate) {
            XmlElement p("Rotation");
            p.setAttributeInt("axis", t->transformationParameterRotate().axis);
            e.appendElement(p);
        } else if (t->type() == TransformationScale) {
            XmlElement p("Scale");
            p.setAttributeInt("axis", t->transformationParameterScale().axis);
            e.appendElement(p);
        }
        list.appendElement(e);
    }
    parent.appendElement(list);
}

// As with saveTransformations, an empty list writes nothing. Each Action element takes the common
// mapping attributes (variable, two input and two output bounds, limit) from actionParameter(),
// followed by the type-specific child.
void ViewLoader::saveActions(XmlElement& parent, Object& object)
{
    if (object.actions().empty())
        return;
    XmlElement list("Actions");
    for (const SmartPtr<Action>& a : object.actions()) {
        const ActionParameter p = a->actionParameter();
        XmlElement e("Action");
        e.setAttributeInt("type", a->type());
        e.setAttributeString("variable", p.variable);
        e.setAttributeDouble("input1", p.input1);
        e.setAttributeDouble("input2", p.input2);
        e.setAttributeDouble("output1", p.output1);
        e.setAttributeDouble("output2", p.output2);
        e.setAttributeBool("limit", p.limit);
        saveActionParameter(e, *a);
        list.appendElement(e);
    }
    parent.appendElement(list);
}

void ViewLoader::loadTransformations(XmlElement* element, Object* object)
{
    loadTransformations(element, object, 0);
}

// Walks element's children: a Transformations container is descended into, a Transformation is
// appended to the object's list, and any other child is ignored, so transformations end up in
// document order however they are nested.
void ViewLoader::loadTransformations(XmlElement* element, Object* object, int depth)
{
    if (!element || !element->valid() || !object)
        return;
    // The element passed in is depth 0 and each container adds one. A container 513 levels down is
    // therefore reached at depth 513 and skipped, together with everything inside it, after a log
    // line.
    if (depth > kMaxDepth) {
        logMsg("ViewLoader::loadTransformations: containers nested deeper than %d, the deeper ones skipped\n",
               kMaxDepth);
        return;
    }
    for (XmlElement child = element->firstElement(); child.valid(); child = child.nextElement()) {
        const std::string name = child.name();
        if (name == "Transformations") {
            loadTransformations(&child, object, depth + 1);
        } else if (name == "Transformation") {
            PtrList<Transformation>& list = object->transformations();
            // The transformation is appended first and then filled through the list's own pointer,
            // so the parameter reader below updates the same instance that stays in the list.
            list.append(SmartPtr<Transformation>(new Transformation));
            Transformation& t = *list.back();
            // The stored integer is cast to the enum as it is; an absent type reads as 0.
            t.setType(static_cast<ETransformationType>(child.getAttributeInt("type", 0)));
            t.setValue(child.getAttributeDouble("value", 0.0));
            loadTransformationParameter(&child, list.back());
        }
    }
}

// Each Rotation or Scale child overwrites that parameter, so with duplicates the last one wins;
// both kinds may be set on one transformation, whatever its type.
void ViewLoader::loadTransformationParameter(XmlElement* element, SmartPtr<Transformation> transformation)
{
    if (!element || !element->valid() || transformation.isNull())
        return;
    for (XmlElement child = element->firstElement(); child.valid(); child = child.nextElement()) {
        const std::string name = child.name();
        if (name == "Rotation") {
            TransformationParameterRotate p;
            p.axis = child.getAttributeInt("axis", 0);
            transformation->setTransformationParameterRotate(p);
        } else if (name == "Scale") {
            TransformationParameterScale p;
            p.axis = child.getAttributeInt("axis", 0);
            transformation->setTransformationParameterScale(p);
        }
    }
}

void ViewLoader::loadActions(XmlElement* element, Object* object)
{
    loadActions(element, object, 0);
}

// Same walk and depth rule as loadTransformations, except that each action is built completely,
// parameter children included, before it is appended.
void ViewLoader::loadActions(XmlElement* element, Object* object, int depth)
{
    if (!element || !element->valid() || !object)
        return;
    if (depth > kMaxDepth) {
        logMsg("ViewLoader::loadActions: containers nested deeper than %d, the deeper ones skipped\n", kMaxDepth);
        return;
    }
    for (XmlElement child = element->firstElement(); child.valid(); child = child.nextElement()) {
        const std::string name = child.name();
        if (name == "Actions") {
            loadActions(&child, object, depth + 1);
        } else if (name == "Action") {
            SmartPtr<Action> action(new Action);
            action->setType(static_cast<EActionType>(child.getAttributeInt("type", 0)));
            // When absent, the common attributes default to an empty variable, zero bounds and
            // limit off.
            ActionParameter p;
            p.variable = child.getAttributeString("variable", "");
            p.input1 = child.getAttributeDouble("input1", 0.0);
            p.input2 = child.getAttributeDouble("input2", 0.0);
            p.output1 = child.getAttributeDouble("output1", 0.0);
            p.output2 = child.getAttributeDouble("output2", 0.0);
            p.limit = child.getAttributeBool("limit", false);
            action->setActionParameter(p);
            loadActionParameter(&child, action);
            object->actions().append(action);
        }
    }
}

// The child's name, not the action's type, selects the setter. An action element may hold several
// parameter children, each updating its own part, and unknown names are skipped.
void ViewLoader::loadActionParameter(XmlElement* element, SmartPtr<Action> action)
{
    if (!element || !element->valid() || action.isNull())
        return;
    for (XmlElement e = element->firstElement(); e.valid(); e = e.nextElement()) {
        const std::string name = e.name();
        if (name == "Rotation") {
            ActionParameterRotate p;
            p.cx = e.getAttributeDouble("cx", 0.0);
            p.cy = e.getAttributeDouble("cy", 0.0);
            p.cz = e.getAttributeDouble("cz", 0.0);
            p.axis = e.getAttributeInt("axis", 0);
            p.type = e.getAttributeInt("type", 0);
            action->setActionParameterRotate(p);
        } else if (name == "Translation") {
            ActionParameterTranslate p;
            p.axis = e.getAttributeInt("axis", 0);
            p.type = e.getAttributeInt("type", 0);
            action->setActionParameterTranslate(p);
        } else if (name == "TranslationNode") {
            ActionParameterTranslateNode p;
            p.axis = e.getAttributeInt("axis", 0);
            p.type = e.getAttributeInt("type", 0);
            p.node = e.getAttributeInt("node", 0);
            action->setActionParameterTranslateNode(p);
        } else if (name == "Scaling") {
            ActionParameterScale p;
            p.cx = e.getAttributeDouble("cx", 0.0);
            p.cy = e.getAttributeDouble("cy", 0.0);
            p.cz = e.getAttributeDouble("cz", 0.0);
            p.axis = e.getAttributeInt("axis", 0);
            action->setActionParameterScale(p);
        } else if (name == "Fill") {
            ActionParameterFill p;
            p.type = e.getAttributeInt("type", 0);
            action->setActionParameterFill(p);
        } else if (name == "Segment") {
            ActionParameterSegment p;
            p.segment = e.getAttributeInt("segment", 0);
            action->setActionParameterSegment(p);
        } else if (name == "Mouse") {
            ActionParameterMouse p;
            p.mouseButton = static_cast<EMouseButton>(e.getAttributeInt("mouseButton", 0));
            p.mouseAction = static_cast<EMouseAction>(e.getAttributeInt("mouseAction", 0));
            p.mouseSetMode = e.getAttributeInt("mouseSetMode", 0);
            p.mouseIncMode = e.getAttributeInt("mouseIncMode", 0);
            p.loopMin = e.getAttributeDouble("loopMin", 0.0);
            p.loopMax = e.getAttributeDouble("loopMax", 0.0);
            p.incValue = e.getAttributeDouble("incValue", 0.0);
            p.activeInvisible = e.getAttributeBool("activeInvisible", false);
            action->setActionParameterMouse(p);
        } else if (name == "Text") {
            ActionParameterText p;
            p.text = e.getAttributeString("text", "");
            // Recomputed from the text at the next run start.
            p.textFormat = TextFormatNone;
            action->setActionParameterText(p);
        } else if (name == "Visible") {
            ActionParameterVisible p;
            p.type = e.getAttributeInt("type", 0);
            p.value = e.getAttributeInt("value", 0);
            // The table is reset before reading, so the parameter starts with no entries and zero
            // range even when the element has no Thresholds child.
            p.thresholds = ActionThreshold();
            loadActionThresholds(&e, p.thresholds);
            action->setActionParameterVisible(p);
        } else if (name == "FillColor" || name == "LineColor") {
            // The colour attributes come from loadColorParameter; the thresholds, under this same
            // element, are added here.
            ActionParameterColor p = loadColorParameter(e);
            loadActionThresholds(&e, p.thresholds);
            action->setActionParameterColor(p);
        } else if (name == "LineWidth") {
            ActionParameterLineWidth p;
            p.type = e.getAttributeInt("type", 0);
            p.thresholds = ActionThreshold();
            loadActionThresholds(&e, p.thresholds);
            action->setActionParameterLineWidth(p);
        } else if (name == "LineStyle") {
            ActionParameterLineStyle p;
            p.thresholds = ActionThreshold();
            loadActionThresholds(&e, p.thresholds);
            action->setActionParameterLineStyle(p);
        } else if (name == "FillStyle") {
            ActionParameterFillStyle p;
            p.thresholds = ActionThreshold();
            loadActionThresholds(&e, p.thresholds);
            action->setActionParameterFillStyle(p);
        }
    }
}

void ViewLoader::loadActionThresholds(XmlElement* element, ActionThreshold& thresholds)
{
    loadActionThresholds(element, thresholds, 0);
}

// Descends into every child, not only Thresholds, so entries are found at any depth below element.
// A Thresholds element sets min and max and clears the list; the recursion into it then appends
// its Threshold children. For example, a parameter holding two tables keeps only the second
// table's range and entries.
void ViewLoader::loadActionThresholds(XmlElement* element, ActionThreshold& thresholds, int depth)
{
    if (!element || !element->valid())
        return;
    if (depth > kMaxDepth) {
        logMsg("ViewLoader::loadActionThresholds: tables nested deeper than %d, the deeper ones skipped\n",
               kMaxDepth);
        return;
    }
    for (XmlElement child = element->firstElement(); child.valid(); child = child.nextElement()) {
        const std::string name = child.name();
        if (name == "Thresholds") {
            thresholds.min = child.getAttributeDouble("min", 0.0);
            thresholds.max = child.getAttributeDouble("max", 0.0);
            thresholds.values.clear();
        } else if (name == "Threshold") {
            ThresholdValue entry;
            entry.threshold = child.getAttributeDouble("th", 0.0);
            entry.visible = child.getAttributeBool("visible", false);
            entry.color = child.getAttributeColor("color", kFaint);
            entry.value = child.getAttributeDouble("value", 0.0);
            thresholds.values.push_back(entry);
        }
        // For a Thresholds table, this recursion is what reads its entries; a Threshold written by
        // saveThresholds has no children for it to find.
        loadActionThresholds(&child, thresholds, depth + 1);
    }
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
// The action block of an old view file, in its two layouts.
#include "ViewImporter.h"

#include "Foundation/Message.h"

namespace Quarn2D {

namespace {

// Smallest action records: the fixed fields and five empty threshold lists.
constexpr long long kListBytes = 12;
// Each minimum is an action record's fixed fields plus its five threshold lists at their smallest:
// min, max and a zero count, twelve bytes each. fits() uses this to reject a count the rest of the
// file cannot hold. For example, 1000 actions in layout 303 need at least 460000 bytes. Revision
// 302 records are smaller.
constexpr long long kAction302Bytes = 384 + 5 * kListBytes;
constexpr long long kAction303Bytes = 400 + 5 * kListBytes;
// A threshold entry is six four-byte fields: threshold, an ignored float, value, and then red,
// green and blue.
constexpr long long kEntryBytes = 24;

} // namespace

// The layout of revisions 303 and 304, which has the limit flag and the visibility type and value.
void ViewImporter::loadActions(FILE* file, SmartPtr<Object> object)
{
    loadActionBlock(file, object, false);
}

void ViewImporter::loadActions_302(FILE* file, SmartPtr<Object> object)
{
    loadActionBlock(file, object, true);
}

// Every element reader calls this after its own fields, so the layout follows the revision that
// load() accepted and the file position stays in step.
void ViewImporter::loadObjectActions(FILE* file, SmartPtr<Object> object)
{
    if (mRevision == 302)
        loadActions_302(file, object);
    else
        loadActions(file, object);
}

void ViewImporter::loadActionBlock(FILE* file, SmartPtr<Object> object, bool layout302)
{
    // After a failure, or with a null object, nothing is read, so the count is not consumed.
    if (mFailed || object.isNull())
        return;
    const int count = VGetFInt(file);
    logMsg(layout302 ? "ViewImporter::loadActions_302 nr %d\n" : "ViewImporter::loadActions nr %d\n", count);
    // A zero or negative count passes the check, and the loop then runs no times.
    if (!fits(file, count, layout302 ? kAction302Bytes : kAction303Bytes, "loadActions", "action count"))
        return;
    for (int i = 0; i < count && !mFailed; ++i)
        loadAction(file, *object, layout302);
}

// On a bad count the table keeps its min and max, has no entries, and the import stops.
ActionThreshold ViewImporter::loadThresholds(FILE* file)
{
    ActionThreshold table;
    table.min = VGetFFloat(file);
    table.max = VGetFFloat(file);
    table.values.clear();
    const int count = VGetFInt(file);
    if (!fits(file, count, kEntryBytes, "loadActions", "threshold count"))
        return table;
    for (int i = 0; i < count && !mFailed; ++i) {
        ThresholdValue entry;
        entry.threshold = VGetFFloat(file);
        // Read only to stay in step with the record.
        VGetFFloat(file);
        entry.value = VGetFInt(file);
        const float r = VGetFFloat(file);
        const float g = VGetFFloat(file);
        const float b = VGetFFloat(file);
        // Every entry is visible and opaque. channel() turns each 0..1 float into a byte, so 0.5
        // gives 127.
        entry.visible = true;
        entry.color = Color(channel(r), channel(g), channel(b), 255);
        table.values.push_back(entry);
    }
    return table;
}

void ViewImporter::loadAction(FILE* file, Object& object, bool layout302)
{
    // Appended first, like the objects: a record cut short still leaves it.
    SmartPtr<Action> action(new Action);
    object.actions().append(action);

    // Every field is read in file order whether it is used or not. Layout 302 has no limit field,
    // one extra int before the button, and six ints where 303 has the visibility pair plus eight
    // ints.
    VGetFInt(file);
    const int oldType = VGetFInt(file);
    ActionParameter mapping;
    mapping.variable = VGetFString(file, 64);
    VGetFString(file, 64);
    mapping.input1 = VGetFFloat(file);
    mapping.input2 = VGetFFloat(file);
    mapping.output1 = VGetFFloat(file);
    mapping.output2 = VGetFFloat(file);
    // Revision 302 has no limit field, so its mappings are never limited.
    mapping.limit = layout302 ? false : VGetFInt(file) != 0;
    for (int i = 0; i < 8; ++i)
        VGetFFloat(file);
    const int anchor = VGetFInt(file);
    const std::string format = VGetFString(file, 64);
    VGetFInt(file);
    VGetFFloat(file);
    if (layout302)
        VGetFInt(file);
    const int button = VGetFInt(file);
    const int kind = VGetFInt(file);
    const int setSelector = VGetFInt(file);
    const int incSelector = VGetFInt(file);
    const float increment = VGetFFloat(file);
    const float loopMin = VGetFFloat(file);
    const float loopMax = VGetFFloat(file);
    const int activeInvisible = VGetFInt(file);
    VGetFString(file, 64);
    int visibleType = 0;
    int visibleValue = 1;
    if (layout302) {
        for (int i = 0; i < 6; ++i)
            VGetFInt(file);
    } else {
        visibleType = VGetFInt(file);
        visibleValue = VGetFInt(file);
        for (int i = 0; i < 8; ++i)
            VGetFInt(file);
    }
    // Lists 0 to 3 feed colour, line width, line style and visibility below. The fifth is read
    // only to keep position.
    ActionThreshold lists[5];
    for (ActionThreshold& list : lists)
        list = loadThresholds(file);
    // After a failure the appended action stays as a new Action, and the mapping is not applied.
    if (mFailed)
        return;

    action->setActionParameter(mapping);
    double cx = 0.0, cy = 0.0, cz = 0.0;
    // Anchors outside 1..9 leave the centre at 0,0,0, the centre used for scaling and rotation.
    calcCg(anchor, cx, cy, cz);

    // Each helper sets the action type and its parameter together. Every case below calls one
    // helper or builds its own parameter.
    const auto translate = [&](int axis, int type) {
        ActionParameterTranslate p;
        p.axis = axis;
        p.type = type;
        action->setType(ActionTranslate);
        action->setActionParameterTranslate(p);
    };
    const auto scale = [&](int axis) {
        ActionParameterScale p;
        p.axis = axis;
        p.cx = cx;
        p.cy = cy;
        p.cz = cz;
        action->setType(ActionScale);
        action->setActionParameterScale(p);
    };
    const auto colour = [&](EActionType type) {
        ActionParameterColor p;
        p.type = 0;
        p.id = 0;
        p.color1 = p.color2 = Color(255, 0, 0, 255);
        // Colour actions start from red at both ends and take threshold list 0.
        p.thresholds = lists[0];
        p.component = 0;
        action->setType(type);
        action->setActionParameterColor(p);
    };
    const auto fill = [&](int type) {
        ActionParameterFill p;
        p.type = type;
        action->setType(ActionFill);
        action->setActionParameterFill(p);
    };

    // Old types map to new ones here. Types 1, 2, 7, 8, 9 and 10 differ only in axis and translate
    // type, types 3, 4 and 16 only in scale axis, and types 18 to 21 only in fill type.
    switch (oldType) {
    case 0: {
        ActionParameterText p;
        p.text = format;
        p.textFormat = TextFormatNone;
        action->setType(ActionText);
        action->setActionParameterText(p);
        break;
    }
    case 1: translate(0, 0); break;
    case 2: translate(1, 0); break;
    case 3: scale(0); break;
    case 4: scale(1); break;
    case 5: {
        ActionParameterRotate p;
        p.axis = 2;
        p.type = 0;
        p.cx = cx;
        p.cy = cy;
        p.cz = cz;
        action->setType(ActionRotate);
        action->setActionParameterRotate(p);
        break;
    }
    case 7: translate(0, 2); break;
    case 8: translate(1, 2); break;
    case 9: translate(0, 1); break;
    case 10: translate(1, 1); break;
    case 12: colour(ActionLineColor); break;
    case 13: colour(ActionFillColor); break;
    case 14: {
        ActionParameterLineWidth p;
        p.type = 0;
        p.thresholds = lists[1];
        action->setType(ActionLineWidth);
        action->setActionParameterLineWidth(p);
        break;
    }
    case 15: {
        ActionParameterLineStyle p;
        p.thresholds = lists[2];
        action->setType(ActionLineStyle);
        action->setActionParameterLineStyle(p);
        break;
    }
    case 16: scale(3); break;
    case 17: {
        ActionParameterVisible p;
        p.type = visibleType;
        p.value = visibleValue;
        p.thresholds = lists[3];
        action->setType(ActionVisible);
        action->setActionParameterVisible(p);
        break;
    }
    case 18: fill(2); break;
    case 19: fill(3); break;
    case 20: fill(1); break;
    case 21: fill(0); break;
    case 22: {
        ActionParameterMouse p;
        p.mouseButton = static_cast<EMouseButton>(button);
        p.mouseAction = static_cast<EMouseAction>(kind);
        // Set selectors 1 and 2 give set mode 0, and any other gives 1. Selector 2 also negates
        // the step, so an increment of 0.5 becomes -0.5. Inc selector 0 gives inc mode 2, and any
        // other gives 1.
        p.mouseSetMode = setSelector == 1 || setSelector == 2 ? 0 : 1;
        p.incValue = setSelector == 2 ? -static_cast<double>(increment) : increment;
        p.mouseIncMode = incSelector == 0 ? 2 : 1;
        p.loopMin = loopMin;
        p.loopMax = loopMax;
        p.activeInvisible = activeInvisible != 0;
        action->setType(ActionMouseInput);
        action->setActionParameterMouse(p);
        break;
    }
    default:
        // 6, 11 and unknown types keep type 0 with their mapping alone.
        break;
    }
}

} // namespace Quarn2D

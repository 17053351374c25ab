// SPDX-License-Identifier: GPL-3.0-or-later
// Property records applied to and read from the selection.
#include "View.h"

namespace Quarn2D {

namespace {

// Calls apply on every object that is selected or forced, then walks the
// children. A style record (forceChildren) reaches every descendant of a
// selected object; the object record only reaches objects that are selected
// themselves, since moving a group already carries its members.
template <class Apply>
void walkReached(Object& object, bool force, bool forceChildren, const Apply& apply)
{
    // The selection flag is read once and used both to decide on applying and to pass force down,
    // so an unselected object below a selected one is reached only when forceChildren is set.
    const bool selected = object.selected();
    if (selected || force)
        apply(object);
    // Example: a selected group holds an unselected rectangle; a fill record gives the rectangle
    // childForce true and reaches it, while an object record gives false and leaves it alone.
    const bool childForce = forceChildren && (selected || force);
    for (SmartPtr<Object>& child : object.objects())
        if (!child.isNull())
            walkReached(*child, childForce, forceChildren, apply);
}

// Binds the setter through a member pointer so one walk serves every record type; the caller picks
// forceChildren and recalc for each record.
template <class Record>
void applyRecord(Object& object, const Record& record, bool force,
                 void (Object::*setter)(const Record&), bool forceChildren, bool recalc)
{
    walkReached(object, force, forceChildren, [&](Object& reached) {
        (reached.*setter)(record);
        // Only the line setters pass recalc true, so each reached object is recalculated right
        // after its new line record is set.
        if (recalc)
            reached.recalc();
    });
}

// Top-level entries start unforced, so in this list only the selection decides what is reached;
// null entries are skipped.
template <class Record>
void applyToList(PtrList<Object>& list, const Record& record,
                 void (Object::*setter)(const Record&), bool forceChildren, bool recalc)
{
    for (SmartPtr<Object>& object : list)
        if (!object.isNull())
            applyRecord(*object, record, false, setter, forceChildren, recalc);
}

// With force true the given object takes the record even when unselected, and for style records
// its whole subtree follows; a null pointer does nothing.
template <class Record>
void applyToObject(SmartPtr<Object>& object, const Record& record, bool force,
                   void (Object::*setter)(const Record&), bool forceChildren, bool recalc)
{
    if (!object.isNull())
        applyRecord(*object, record, force, setter, forceChildren, recalc);
}

} // namespace

// The object record is the only record here that does not flow into the children of a selected
// object.
void View::setPropertyObject(PropertyObject record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyObject, false, false);
}

void View::setPropertyFill(PropertyFill record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyFill, true, false);
}

void View::setPropertyLine(PropertyLine record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyLine, true, true);
}

void View::setPropertyRectangle(PropertyRectangle record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyRectangle, true, false);
}

void View::setPropertyEllipse(PropertyEllipse record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyEllipse, true, false);
}

void View::setPropertyText(PropertyText record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyText, true, false);
}

void View::setPropertyPolygon(PropertyPolygon record)
{
    applyToList(*mCurrentObjects, record, &Object::setPropertyPolygon, true, false);
}

// Walks like a style record, so the descendants of a selected object take the flag too.
void View::setPolygonClosed(bool closed)
{
    // Each object keeps its own points: only the flag is taken over.
    for (SmartPtr<Object>& object : *mCurrentObjects)
        if (!object.isNull())
            walkReached(*object, false, true, [closed](Object& reached) {
                // Reads each reached object's own polygon record so only closed changes, instead
                // of one record being copied over all of them.
                PropertyPolygon record = reached.propertyPolygon();
                record.closed = closed;
                reached.setPropertyPolygon(record);
            });
}

// Same records and recursion rules as the selection setters above, but started from one object
// with the caller's force.
void View::setPropertyObject(SmartPtr<Object> object, PropertyObject record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyObject, false, false);
}

void View::setPropertyFill(SmartPtr<Object> object, PropertyFill record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyFill, true, false);
}

void View::setPropertyLine(SmartPtr<Object> object, PropertyLine record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyLine, true, true);
}

void View::setPropertyRectangle(SmartPtr<Object> object, PropertyRectangle record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyRectangle, true, false);
}

void View::setPropertyEllipse(SmartPtr<Object> object, PropertyEllipse record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyEllipse, true, false);
}

void View::setPropertyText(SmartPtr<Object> object, PropertyText record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyText, true, false);
}

void View::setPropertyPolygon(SmartPtr<Object> object, PropertyPolygon record, bool force)
{
    applyToObject(object, record, force, &Object::setPropertyPolygon, true, false);
}

// Each getter reads from selectedObject alone and returns a default-constructed record when it
// gives null, so a caller always gets a value.
PropertyObject View::getSelectedPropertyObject()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyObject() : object->propertyObject();
}

PropertyFill View::getSelectedPropertyFill()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyFill() : object->propertyFill();
}

PropertyLine View::getSelectedPropertyLine()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyLine() : object->propertyLine();
}

PropertyRectangle View::getSelectedPropertyRectangle()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyRectangle() : object->propertyRectangle();
}

PropertyEllipse View::getSelectedPropertyEllipse()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyEllipse() : object->propertyEllipse();
}

PropertyText View::getSelectedPropertyText()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyText() : object->propertyText();
}

PropertyPolygon View::getSelectedPropertyPolygon()
{
    SmartPtr<Object> object = selectedObject();
    return object.isNull() ? PropertyPolygon() : object->propertyPolygon();
}

} // namespace Quarn2D

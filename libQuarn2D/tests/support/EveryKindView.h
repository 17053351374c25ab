// SPDX-License-Identifier: GPL-3.0-or-later
// A view with every object kind, two groups and texts, inside 200 x 200
// units around the origin, for the tests that load, draw and save it.
#pragma once

#include "support/PolygonSupport.h"

#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "Resources/FontContainer.h"
#include "View/View.h"

#include <zip.h>

#include <fstream>
#include <sstream>
#include <string>

namespace QuarnTest {

// Reads the whole file as raw bytes through its stream buffer; a file that cannot be opened leaves
// nothing to copy, so the result is an empty string rather than an error.
inline std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A view file holding only the given View.xml; false when it cannot be written.
inline bool writeViewArchive(const std::string& path, const std::string& xml)
{
    int code = 0;
    // ZIP_TRUNCATE drops whatever archive was at the path, so the written file holds View.xml
    // alone; code receives libzip's error number on failure and is not read afterwards.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    // With a freep of 0 the buffer source neither copies nor frees xml, and libzip reads it only
    // when the archive is written, so the caller's string must stay alive until zip_close below
    // returns.
    zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
    // A source the archive did not take is still ours to free here, and zip_discard closes the
    // archive without writing anything to the path.
    if (!source || zip_file_add(archive, "View.xml", source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    // The entry is written to disk only now, so a failing close means the file was not produced
    // even though adding succeeded.
    return zip_close(archive) == 0;
}

// Rebuilds every object explicitly the way loading a file builds it: each
// kind from its records before its transformations are read, and a grouped
// object's box again once they are, as its group measures it.
inline void rebuildAsLoaded(Quarn2D::PtrList<Quarn2D::Object>& list, bool grouped = false)
{
    using namespace Quarn2D;
    for (SmartPtr<Object>& object : list) {
        // A group is not rebuilt itself; its members are, and they are flagged as grouped so that
        // each nested level also gets its outline recomputed.
        if (object->type() == ObjectGroup) {
            rebuildAsLoaded(object->objects(), true);
            continue;
        }
        // The list is copied out and the object's own list emptied, so the vertex list is built
        // from the records alone, as the load does before it reads the transformations; the copy
        // is put back afterwards.
        const PtrList<Transformation> transformations = object->transformations();
        object->transformations().clear();
        // Only these four kinds get their vertex list rebuilt; an object of any other kind just
        // has its transformations cleared and restored.
        if (Rectangle* r = dynamic_cast<Rectangle*>(object.get()))
            r->calcVertexList();
        else if (Ellipse* e = dynamic_cast<Ellipse*>(object.get()))
            e->calcVertexList();
        else if (Polygon* p = dynamic_cast<Polygon*>(object.get()))
            p->calcVertexList();
        else if (Text* t = dynamic_cast<Text*>(object.get()))
            t->calcVertexList();
        object->transformations() = transformations;
        // Only members of a group have their box measured again with the restored transformations;
        // top-level objects keep the box built without them.
        if (grouped)
            object->calcOutline();
    }
}

// The shipped fonts, found from the test programs' folder.
inline void registerShippedFonts()
{
    // A function-local static initialises once per program, so the font folder is added and
    // scanned once however many tests call this; the relative path depends on the working
    // directory of the test run.
    static const bool done = [] {
        Quarn2D::FontContainer& store = Quarn2D::FontContainer::instance();
        store.addPath("../fonts/");
        store.scanFonts();
        return true;
    }();
    (void)done;
}

inline void setLine(Quarn2D::Object& object, Quarn2D::PropertyLine::ELineType type, double width,
                    const Color& color,
                    Quarn2D::PropertyLine::EJointStyle joint = Quarn2D::PropertyLine::JointMiter)
{
    // Copies the current line record and writes it back whole, so fields not set here keep their
    // earlier values; setFill below works the same way.
    Quarn2D::PropertyLine line = object.propertyLine();
    line.setLineType(type);
    line.setLineWidth(width);
    line.setColor(color);
    line.setJointStyle(joint);
    object.setPropertyLine(line);
}

inline void setFill(Quarn2D::Object& object, Quarn2D::PropertyFill::EFillType type, const Color& color)
{
    Quarn2D::PropertyFill fill = object.propertyFill();
    fill.setFillType(type);
    fill.setColor(color);
    object.setPropertyFill(fill);
}

inline Quarn2D::SmartPtr<Quarn2D::Transformation> transformation(Quarn2D::ETransformationType type,
                                                                 double value, int axis)
{
    Quarn2D::SmartPtr<Quarn2D::Transformation> t(new Quarn2D::Transformation);
    t->setType(type);
    t->setValue(value);
    // The axis goes into the rotate parameter for rotations and into the scale parameter for every
    // other type.
    if (type == Quarn2D::TransformationRotate)
        t->setTransformationParameterRotate({axis});
    else
        t->setTransformationParameterScale({axis});
    return t;
}

inline Quarn2D::SmartPtr<Quarn2D::Object> everyKindText(const std::string& text, const std::string& family,
                                                       double pointSize, int alignment, double x, double y)
{
    using namespace Quarn2D;
    // A text in the regular style with a solid yellow fill, moved to (x, y) only once its record
    // is set.
    SmartPtr<Object> object(new Text);
    PropertyText t = object->propertyText();
    t.text = text;
    t.family = family;
    t.style = PropertyText::StyleRegular;
    t.pointSize = pointSize;
    t.alignment = alignment;
    object->setPropertyText(t);
    setFill(*object, PropertyFill::FillSolid, Color(240, 240, 40));
    object->moveTo(x, y);
    return object;
}

// Rounded and sharp rectangles, a ring segment, curved and straight
// polygons, texts in two fonts, objects with their own transformations and
// a group inside a group.
inline void buildEveryKindView(Quarn2D::View& view)
{
    using namespace Quarn2D;
    // Fonts are registered before the texts below are built.
    registerShippedFonts();

    SmartPtr<Object> rounded(new Rectangle);
    PropertyRectangle r = rounded->propertyRectangle();
    r.width = 60;
    r.height = 34;
    r.radiusX = 8;
    r.radiusY = 6;
    rounded->setPropertyRectangle(r);
    setLine(*rounded, PropertyLine::LineSolid, 3, Color(0, 200, 255), PropertyLine::JointRound);
    setFill(*rounded, PropertyFill::FillSolid, Color(200, 30, 30));
    rounded->moveTo(-55, 60);
    view.objects().append(rounded);

    // The transformations are read after the element itself: the box the
    // load leaves must not take them in.
    SmartPtr<Object> turned(new Rectangle);
    r = turned->propertyRectangle();
    r.width = 40;
    r.height = 18;
    r.radiusX = r.radiusY = 0;
    turned->setPropertyRectangle(r);
    setLine(*turned, PropertyLine::LineSolid, 2, Color(255, 255, 255));
    setFill(*turned, PropertyFill::FillSolid, Color(30, 160, 30));
    // Appended in this order, the rotation by 30 on axis 2 comes before the scale by 1.5 on axis 0
    // in the object's list.
    turned->transformations().append(transformation(TransformationRotate, 30, 2));
    turned->transformations().append(transformation(TransformationScale, 1.5, 0));
    turned->moveTo(50, 65);
    view.objects().append(turned);

    SmartPtr<Object> ring(new Ellipse);
    PropertyEllipse e = ring->propertyEllipse();
    e.width = 56;
    e.height = 40;
    e.widthInner = 20;
    e.heightInner = 12;
    e.a1 = 30;
    e.a2 = 300;
    ring->setPropertyEllipse(e);
    setLine(*ring, PropertyLine::LineSolid, 2, Color(255, 128, 0));
    setFill(*ring, PropertyFill::FillSolid, Color(60, 60, 220));
    ring->moveTo(-60, -5);
    view.objects().append(ring);

    SmartPtr<Object> curve(new Polygon);
    setPoints(static_cast<Polygon&>(*curve),
              {point(0, 0), point(40, -10, 1, {-8, -4}, {8, 4}), point(50, 25), point(10, 30, 2, {6, 2}, {-6, -2})},
              true, PropertyFill::FillSolid);
    setLine(*curve, PropertyLine::LineSolid, 3, Color(250, 250, 250), PropertyLine::JointBevel);
    curve->moveTo(55, -5);
    view.objects().append(curve);

    SmartPtr<Object> zigzag(new Polygon);
    setPoints(static_cast<Polygon&>(*zigzag), {point(0, 0), point(15, 12), point(30, 0), point(45, 12)});
    setLine(*zigzag, PropertyLine::LineSolid, 4, Color(255, 0, 255));
    zigzag->moveTo(0, -85);
    view.objects().append(zigzag);

    view.objects().append(everyKindText("Load", "DejaVu Sans", 22, 9, -60, -80));

    // The inner group is measured with recalcGroup only after both members are in it, and before
    // it is nested, so its box covers the ellipse and the text.
    SmartPtr<Object> inner(new Group);
    SmartPtr<Object> small(new Ellipse);
    e = small->propertyEllipse();
    e.width = 24;
    e.height = 24;
    small->setPropertyEllipse(e);
    setLine(*small, PropertyLine::LineNone, 1, Color(0, 0, 0));
    setFill(*small, PropertyFill::FillSolid, Color(0, 220, 120));
    small->moveTo(20, -45);
    inner->objects().append(small);
    inner->objects().append(everyKindText("Mono", "DejaVu Sans Mono", 14, 1, -20, -45));
    static_cast<Group&>(*inner).recalcGroup();

    SmartPtr<Object> outer(new Group);
    SmartPtr<Object> plate(new Rectangle);
    r = plate->propertyRectangle();
    r.width = 30;
    r.height = 14;
    plate->setPropertyRectangle(r);
    setLine(*plate, PropertyLine::LineSolid, 1, Color(255, 255, 0));
    setFill(*plate, PropertyFill::FillNone, Color(0, 0, 0));
    plate->moveTo(0, 30);
    outer->objects().append(plate);
    outer->objects().append(inner);
    // The outer group's scale is appended before recalcGroup, so the group is measured with that
    // transformation already in its list.
    outer->transformations().append(transformation(TransformationScale, 1.25, 1));
    static_cast<Group&>(*outer).recalcGroup();
    view.objects().append(outer);
}

} // namespace QuarnTest

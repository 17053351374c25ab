// SPDX-License-Identifier: GPL-3.0-or-later
// The element records of an old view file, one per drawing object.
#include "ViewImporter.h"

#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "Foundation/Message.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>

namespace Quarn2D {

namespace {

// A child record is at least its type and the two string lengths.
constexpr long long kChildBytes = 12;
// A polyline point: an ignored int and two floats.
constexpr long long kPointBytes = 12;
// Turns atan2 results into degrees before normalizeAngle.
constexpr double kDegreesPerRadian = 57.29577951;

// The old files turned by the negated angle; this factor gives -theta.
glm::mat4 rotation(double degrees, bool positive)
{
    // The factor is minus one degree in radians. With positive false, 90 gives -1.5708 radians.
    // With positive true, 90 gives +1.5708. The turn is about the z axis.
    float radians = static_cast<float>(degrees) * -0.01745329238f;
    if (positive)
        radians = -radians;
    return glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

// The old 2x2 matrix: first column (a, c), second column (b, d).
glm::mat4 oldMatrix(float a, float b, float c, float d)
{
    // glm indexes [column][row], so the top-left 2x2 gets rows (a b) and (c d), and the rest stays
    // identity.
    glm::mat4 m(1.0f);
    m[0][0] = a;
    m[0][1] = c;
    m[1][0] = b;
    m[1][1] = d;
    return m;
}

std::string matrixText(const glm::mat4& m)
{
    // Used only for log lines. If the values print very long, snprintf cuts the text to 511
    // characters.
    char text[512];
    std::snprintf(text, sizeof text,
                  "%smat4x4((%f, %f, %f, %f), (%f, %f, %f, %f), (%f, %f, %f, %f), (%f, %f, %f, %f))", "",
                  double(m[0][0]), double(m[0][1]), double(m[0][2]), double(m[0][3]), double(m[1][0]),
                  double(m[1][1]), double(m[1][2]), double(m[1][3]), double(m[2][0]), double(m[2][1]),
                  double(m[2][2]), double(m[2][3]), double(m[3][0]), double(m[3][1]), double(m[3][2]),
                  double(m[3][3]));
    return text;
}

PropertyLine::ELineType lineType(int selector)
{
    // Any non-zero selector gives a solid line or fill, and zero gives none.
    return selector != 0 ? PropertyLine::LineSolid : PropertyLine::LineNone;
}

PropertyFill::EFillType fillType(int selector)
{
    return selector != 0 ? PropertyFill::FillSolid : PropertyFill::FillNone;
}

// The old stroke numbers start at 0; the sum wraps to 16 bits.
unsigned short stippleId(int stroke)
{
    // Computed in 64 bits so that a stroke of INT_MAX cannot overflow. Stroke 0 gives 1, -1 gives
    // 0, and 65535 wraps to 0.
    return static_cast<unsigned short>((static_cast<int64_t>(stroke) + 1) & 0xFFFF);
}

SmartPtr<Object> appendNew(PtrList<Object>& list, Object* object)
{
    // The list takes the handle before any field is read, so an object whose record fails part-way
    // stays in the list with default properties.
    SmartPtr<Object> handle(object);
    list.append(handle);
    return handle;
}

} // namespace

void ViewImporter::boxOf(const Object& object, Outline& outline)
{
    // The box is the centre plus or minus half the size: x 10 with width 4 gives 8..12.
    const PropertyObject o = object.propertyObject();
    outline.xMin = static_cast<float>(o.x - o.width / 2.0);
    outline.xMax = static_cast<float>(o.x + o.width / 2.0);
    outline.yMin = static_cast<float>(o.y - o.height / 2.0);
    outline.yMax = static_cast<float>(o.y + o.height / 2.0);
}

void ViewImporter::loadElement(FILE* file, int type, PtrList<Object>& list, Outline& outline)
{
    if (mFailed)
        return;
    // Every record starts with two counted strings. The first is the name, and the second is read
    // and dropped. A bad length stops the import before the type is looked at.
    const std::string name = countedString(file, VGetFInt(file), "loadElement");
    countedString(file, VGetFInt(file), "loadElement");
    if (mFailed)
        return;
    logMsg("-------------- BEGIN ----------------- %d %s\n", type, name.c_str());
    // Types 0, 11 and 12 are passed over by a fixed number of bytes and add no object or box.
    // Types not listed read nothing past the two strings.
    switch (type) {
    case 0: skip(file, 328); break;
    case 1:
    case 14: loadRectangle(file, type, list, name, outline); break;
    case 2:
    case 13: loadPolyline(file, type, list, name, outline); break;
    case 3:
    case 6: loadEllipse(file, type, list, name, outline); break;
    case 4:
    case 10: loadText(file, list, name, outline); break;
    case 5: loadLine(file, list, name, outline); break;
    case 7: loadImage(file, list, name, outline); break;
    case 8: loadGroup(file, list, name, outline); break;
    case 11: skip(file, 104); break;
    case 12: skip(file, 96); break;
    default: break;
    }
    if (!mFailed)
        logMsg("-------------- END ----------------- %s\n", name.c_str());
}

void ViewImporter::placeRectangle(Object& object, const glm::vec2* corners, const std::string& name,
                                  bool rotated, Outline& outline)
{
    PropertyRectangle r;
    // Width is the distance from corner 0 to corner 3, and height from corner 0 to corner 1.
    // Corners (0,0), (0,5), (8,5), (8,0) give width 8 and height 5.
    r.width = glm::distance(corners[3], corners[0]);
    r.height = glm::distance(corners[1], corners[0]);
    r.radiusX = r.radiusY = 0.0;
    object.setPropertyRectangle(r);

    std::vector<glm::vec2> points(corners, corners + 4);
    float cx = 0.0f, cy = 0.0f;
    calcCenter(points, cx, cy);
    PropertyObject o;
    o.name = name;
    o.x = cx;
    o.y = cy;
    if (rotated) {
        const float dx = corners[0].x - corners[1].x;
        const float dy = corners[0].y - corners[1].y;
        // atan2 takes dx first, so the angle is measured from the y axis. Corner 0 straight above
        // corner 1 gives 0, and corner 0 to its right gives 90, which rotation() then turns by
        // -90.
        const double theta = normalizeAngle(std::atan2(double(dx), double(dy)) * kDegreesPerRadian);
        o.matrix = rotation(theta, false);
    }
    object.setPropertyObject(o);
    double ox = 0.0, oy = 0.0;
    // ox and oy are not used afterwards. boxOf reads the caller's box back from the object once
    // calcOutline has run.
    object.calcOutline(ox, oy, true);
    boxOf(object, outline);
}

// The line and fill fields every drawn record of the old format starts with.
void ViewImporter::readStyle(FILE* file, PropertyLine& line, PropertyFill& fill)
{
    // The order is fixed: line type, width, stroke, line colour, fill type, fill colour,
    // anti-alias. Callers go on reading right after it.
    line.setLineType(lineType(VGetFInt(file)));
    line.setLineWidth(VGetFFloat(file));
    line.setLineStippleId(stippleId(VGetFInt(file)));
    line.setColor(readColor(file));
    fill.setFillType(fillType(VGetFInt(file)));
    fill.setColor(readColor(file));
    line.setAntiAlias(VGetFInt(file) != 0);
}

void ViewImporter::loadRectangle(FILE* file, int type, PtrList<Object>& list, const std::string& name,
                                 Outline& outline)
{
    SmartPtr<Object> object = appendNew(list, new Rectangle);
    glm::vec2 corners[4];
    for (glm::vec2& c : corners) {
        c.x = VGetFFloat(file);
        c.y = VGetFFloat(file);
    }
    PropertyLine line;
    PropertyFill fill;
    // Type 14 has four ints where type 1 has its style and is drawn with neither line nor fill.
    // Only type 1 is given a rotation.
    if (type == 14) {
        for (int i = 0; i < 4; ++i)
            VGetFInt(file);
        line.setLineType(PropertyLine::LineNone);
        fill.setFillType(PropertyFill::FillNone);
    } else {
        readStyle(file, line, fill);
        fill.setFillPatternId(VGetFInt(file));
        for (int i = 0; i < 3; ++i)
            VGetFInt(file);
        line.setCapStyle(PropertyLine::CapButt);
        line.setJointStyle(PropertyLine::JointMiter);
    }
    // If a read failed, the appended rectangle keeps its defaults and its actions are not read.
    if (mFailed)
        return;
    placeRectangle(*object, corners, name, type == 1, outline);
    object->setPropertyLine(line);
    object->setPropertyFill(fill);
    loadObjectActions(file, object);
}

void ViewImporter::loadImage(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline)
{
    SmartPtr<Object> object = appendNew(list, new Rectangle);
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].x = VGetFFloat(file);
        corners[i].y = VGetFFloat(file);
        logMsg("IMAGE %d: %f %f\n", i, double(corners[i].x), double(corners[i].y));
    }
    const Color colour = readColor(file);
    // After the colour come an ignored int, a fixed 128-byte string and another ignored int, then
    // width, height and fill pattern.
    VGetFInt(file);
    VGetFString(file, 128);
    VGetFInt(file);
    const int width = VGetFInt(file);
    const int height = VGetFInt(file);
    const int pattern = VGetFInt(file);
    for (int i = 0; i < 3; ++i)
        VGetFInt(file);
    if (mFailed)
        return;

    // Sides within what the image store takes, bytes counted in 64 bits, and
    // all of them in the file: a cut-off image is not made up.
    if (width < 0 || height < 0 || width > Image::MaxSide || height > Image::MaxSide) {
        fail("ViewImporter::loadElement: image size %dx%d is outside 0..%d a side, import stops\n", width,
             height, Image::MaxSide);
        return;
    }
    // Four bytes a pixel, multiplied in 64 bits. A 100 by 50 image gives 20000 bytes, checked
    // against what is left before any buffer is allocated.
    const long long bytes = static_cast<long long>(width) * height * 4;
    if (bytes > bytesLeft(file)) {
        fail("ViewImporter::loadElement: image of %dx%d is cut off by the end of the file, import stops\n",
             width, height);
        return;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(bytes));
    // A zero-size image reads nothing. The pixels come before the action block, so they are read
    // here, ahead of placing.
    if (bytes > 0 && std::fread(pixels.data(), 1, pixels.size(), file) != pixels.size()) {
        fail("ViewImporter::loadElement: image of %dx%d cannot be read, import stops\n", width, height);
        return;
    }

    const float dx = corners[0].x - corners[1].x;
    const float dy = corners[0].y - corners[1].y;
    // The angle is only logged. placeRectangle works it out again for the matrix.
    logMsg("IMAGE psi %f\n", normalizeAngle(std::atan2(double(dx), double(dy)) * kDegreesPerRadian));
    placeRectangle(*object, corners, name, true, outline);

    PropertyLine line;
    line.setLineType(PropertyLine::LineNone);
    object->setPropertyLine(line);

    PropertyFill fill;
    fill.setFillType(PropertyFill::FillSolid);
    fill.setColor(colour);
    fill.setFillPatternId(pattern);
    // The pixels go to the shared image store, and the fill refers to them only through the
    // returned id.
    const unsigned id = ImageContainer::instance().add(pixels.data(), static_cast<unsigned>(width),
                                                       static_cast<unsigned>(height));
    logMsg("ADD Image %d %d %d size %f %f\n", static_cast<int>(id), width, height, object->width(),
           object->height());
    logMsg("Image Matrix %s\n", matrixText(object->matrix()).c_str());
    PropertyTexture texture;
    texture.imageId = id;
    fill.setTexture(texture);
    object->setPropertyFill(fill);
    object->recalc();
    loadObjectActions(file, object);
}

void ViewImporter::placePolygon(Object& object, const std::vector<glm::vec2>& points, bool closed,
                                const std::string& name, Outline& outline)
{
    // The points are stored absolute first, so calcOutline and boxOf measure the shape where it
    // lies.
    PropertyPolygon polygon;
    for (const glm::vec2& p : points) {
        PropertyPolygon::Point point;
        point.type = 2;
        point.position = glm::vec3(p, 0.0f);
        polygon.points.push_back(point);
    }
    polygon.closed = closed;
    object.setPropertyPolygon(polygon);

    std::vector<glm::vec2> copy = points;
    float cx = 0.0f, cy = 0.0f;
    calcCenter(copy, cx, cy);
    PropertyObject o;
    o.name = name;
    o.x = cx;
    o.y = cy;
    object.setPropertyObject(o);
    double ox = 0.0, oy = 0.0;
    object.calcOutline(ox, oy, true);
    boxOf(object, outline);

    // Only after the box is taken are the points made relative to the centre: point (5,3) with
    // centre (2,1) becomes (3,1).
    for (PropertyPolygon::Point& point : polygon.points) {
        point.position.x -= cx;
        point.position.y -= cy;
    }
    object.setPropertyPolygon(polygon);
}

void ViewImporter::loadPolyline(FILE* file, int type, PtrList<Object>& list, const std::string& name,
                                Outline& outline)
{
    SmartPtr<Object> object = appendNew(list, new Polygon);
    PropertyLine line;
    PropertyFill fill;
    // An ignored int comes before the style. Type 13 then has its fill pattern and three ints, and
    // type 2 has four ints.
    VGetFInt(file);
    readStyle(file, line, fill);
    if (type == 13)
        fill.setFillPatternId(VGetFInt(file));
    for (int i = 0; i < (type == 13 ? 3 : 4); ++i)
        VGetFInt(file);
    line.setCapStyle(PropertyLine::CapButt);
    line.setJointStyle(PropertyLine::JointBevel);

    const int count = VGetFInt(file);
    // Each point takes at least twelve bytes, so a count beyond the rest of the file stops the
    // import. A zero or negative count reads no point and leads to the skip below.
    if (!fits(file, count, kPointBytes, "loadElement", "point count"))
        return;
    std::vector<glm::vec2> kept;
    glm::vec2 previous(0.0f);
    for (int i = 0; i < count && !mFailed; ++i) {
        VGetFInt(file);
        glm::vec2 point;
        point.x = VGetFFloat(file);
        point.y = VGetFFloat(file);
        // Each point is measured from the one read before it, kept or not.
        const float l = glm::distance(point, previous);
        if (type == 13)
            logMsg("LineLoop2 %d: %f %f l = %f\n", i, double(point.x), double(point.y), double(l));
        // Points within 0.01 of the one before are dropped. previous starts at the origin, so
        // (0,0), (0.005,0), (3,0) keeps only (3,0).
        if (double(l) > 0.01)
            kept.push_back(point);
        previous = point;
    }
    if (mFailed)
        return;
    if (kept.empty()) {
        // No point, no centre: the object goes, its actions are still read to stay in step.
        logMsg("ViewImporter::loadElement: polyline <%s> keeps no point, skipped\n", name.c_str());
        list.remove(object);
        loadObjectActions(file, object);
        return;
    }
    // Only type 13 is closed.
    placePolygon(*object, kept, type == 13, name, outline);
    object->setPropertyLine(line);
    object->setPropertyFill(fill);
    loadObjectActions(file, object);
}

void ViewImporter::loadLine(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline)
{
    SmartPtr<Object> object = appendNew(list, new Polygon);
    std::vector<glm::vec2> points(2);
    for (glm::vec2& p : points) {
        p.x = VGetFFloat(file);
        p.y = VGetFFloat(file);
    }
    int width = 0;
    // A line has its own field order: width as a float, stroke, colour, anti-alias and four
    // ignored ints, with no fill fields.
    toInt(VGetFFloat(file), width, "loadElement");
    PropertyLine line;
    line.setLineWidth(width);
    line.setLineType(PropertyLine::LineSolid);
    line.setLineStippleId(stippleId(VGetFInt(file)));
    line.setColor(readColor(file));
    line.setAntiAlias(VGetFInt(file) != 0);
    for (int i = 0; i < 4; ++i)
        VGetFInt(file);
    line.setCapStyle(PropertyLine::CapButt);
    line.setJointStyle(PropertyLine::JointBevel);
    PropertyFill fill;
    fill.setFillType(PropertyFill::FillNone);
    if (mFailed)
        return;
    // Both points are kept even when they are equal, unlike polyline points.
    placePolygon(*object, points, false, name, outline);
    object->setPropertyLine(line);
    object->setPropertyFill(fill);
    loadObjectActions(file, object);
}

void ViewImporter::loadEllipse(FILE* file, int type, PtrList<Object>& list, const std::string& name,
                               Outline& outline)
{
    SmartPtr<Object> object = appendNew(list, new Ellipse);
    // cx and cy are the centre, a, b, c and d the old 2x2 matrix, and start and end angles in
    // radians.
    const float cx = VGetFFloat(file);
    const float cy = VGetFFloat(file);
    const float a = VGetFFloat(file);
    const float b = VGetFFloat(file);
    const float c = VGetFFloat(file);
    const float d = VGetFFloat(file);
    const float start = VGetFFloat(file);
    const float end = VGetFFloat(file);
    PropertyLine line;
    PropertyFill fill;
    readStyle(file, line, fill);
    fill.setFillPatternId(VGetFInt(file));
    for (int i = 0; i < 3; ++i)
        VGetFInt(file);
    line.setCapStyle(PropertyLine::CapButt);
    line.setJointStyle(PropertyLine::JointMiter);
    if (mFailed)
        return;

    // theta is the direction of the matrix's first column (a, c): a = 0.866 and c = 0.5 give 30
    // degrees.
    const double theta = normalizeAngle(double(std::atan2(c, a)) * kDegreesPerRadian);
    // The scaling that is left once the rotation is taken off.
    const glm::mat4 unrotated = rotation(theta, false) * oldMatrix(a, b, c, d);
    const float startDegrees = static_cast<float>(start * kDegreesPerRadian);
    const float endDegrees = static_cast<float>(end * kDegreesPerRadian);
    double a1 = double(startDegrees) + 90.0;
    double a2 = double(endDegrees) + 90.0;
    // For type 3, ends within 0.01 degrees of each other become a whole ellipse: both at 0 radians
    // give 90 and 90, which become 0..360. Type 6 keeps its arc, with each end brought into
    // 0..360.
    if (type == 3) {
        if (std::fabs(a1 - a2) < 0.01) {
            a1 = 0.0;
            a2 = 360.0;
        }
    } else {
        a1 = normalizeAngle(a1);
        a2 = normalizeAngle(a2);
    }

    PropertyEllipse e;
    // Taking off -theta lays the first column along x, so unrotated[0][0] is its length. A length
    // of 0.5 gives width 100.
    e.width = 200.0 * unrotated[0][0];
    e.height = 200.0 * unrotated[1][1];
    e.widthInner = e.heightInner = 0.0;
    e.a1 = a1;
    e.a2 = a2;
    object->setPropertyEllipse(e);

    PropertyObject o;
    o.name = name;
    o.x = cx;
    o.y = cy;
    // The object turns by +theta, the rotation that was taken off the matrix for the size.
    o.matrix = rotation(theta, true);
    object->setPropertyObject(o);
    double ox = 0.0, oy = 0.0;
    object->calcOutline(ox, oy, true);
    boxOf(*object, outline);
    object->setPropertyLine(line);
    object->setPropertyFill(fill);
    loadObjectActions(file, object);
}

void ViewImporter::loadText(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline)
{
    SmartPtr<Object> object = appendNew(list, new Text);
    const float x = VGetFFloat(file);
    const float y = VGetFFloat(file);
    const Color colour = readColor(file);
    PropertyText t;
    // The record runs: position, colour, alignment, the 2x2 matrix, a 64-byte family, style, an
    // ignored int, point size, seven ignored ints, then the text length.
    t.alignment = VGetFInt(file);
    const float a = VGetFFloat(file);
    const float b = VGetFFloat(file);
    const float c = VGetFFloat(file);
    const float d = VGetFFloat(file);
    std::string family = VGetFString(file, 64);
    t.style = VGetFInt(file);
    VGetFInt(file);
    const int size = VGetFInt(file);
    for (int i = 0; i < 7; ++i)
        VGetFInt(file);
    const int textLength = VGetFInt(file);
    // The stored text has its terminating zero counted in.
    t.text = countedString(file, static_cast<long long>(textLength) + 1, "loadElement");
    // A length below -1, or one past the end of the file, has stopped the import by now, and the
    // Text stays in the list unfilled.
    if (mFailed)
        return;

    const double theta = normalizeAngle(double(std::atan2(c, a)) * kDegreesPerRadian);
    // Only logged. The matrix's scale is not applied, and the size comes from the point size
    // field.
    logMsg("%s\n", matrixText(rotation(theta, false) * oldMatrix(a, b, c, d)).c_str());
    // "Courier [monospace]" becomes "Courier": the marker and everything after it are erased.
    const size_t mark = family.find(" [monospace]");
    if (mark != std::string::npos)
        family.erase(mark);
    t.family = family;
    t.pointSize = size;
    logMsg("TEXT Family <%s> size %d style %d\n", t.family.c_str(), size, t.style);
    object->setPropertyText(t);

    PropertyObject o;
    o.name = name;
    o.x = x;
    o.y = y;
    o.matrix = rotation(theta, true);
    object->setPropertyObject(o);
    double ox = 0.0, oy = 0.0;
    object->calcOutline(ox, oy, true);
    boxOf(*object, outline);

    PropertyLine line;
    line.setLineType(PropertyLine::LineNone);
    line.setCapStyle(PropertyLine::CapButt);
    line.setJointStyle(PropertyLine::JointMiter);
    // The one colour in the record is used for both line and fill, with the line turned off.
    line.setColor(colour);
    PropertyFill fill;
    fill.setFillType(PropertyFill::FillSolid);
    fill.setColor(colour);
    object->setPropertyLine(line);
    object->setPropertyFill(fill);
    object->recalc();
    loadObjectActions(file, object);
}

void ViewImporter::loadGroup(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline)
{
    // Checked before the group exists: the readers recurse once per level.
    if (mDepth >= kMaxDepth) {
        fail("ViewImporter::loadElement: groups nested deeper than %d, import stops\n", kMaxDepth);
        return;
    }
    // A group whose child count fails the check stays in the list, empty.
    SmartPtr<Object> group = appendNew(list, new Group);
    PropertyObject o;
    o.name = name;

    const int count = VGetFInt(file);
    if (!fits(file, count, kChildBytes, "loadElement", "child count"))
        return;
    // mDepth counts open groups only while their children are read, and comes back down even when
    // a child fails.
    ++mDepth;
    for (int i = 0; i < count && !mFailed; ++i) {
        const int type = VGetFInt(file);
        Outline box;
        loadElement(file, type, group->objects(), box);
        // The first child's box replaces the caller's instead of being merged, so the zeroed
        // Outline does not pull the bounds to the origin. With no children the outline stays as
        // passed in.
        if (i == 0) {
            outline = box;
            continue;
        }
        outline.xMin = std::min(outline.xMin, box.xMin);
        outline.yMin = std::min(outline.yMin, box.yMin);
        outline.xMax = std::max(outline.xMax, box.xMax);
        outline.yMax = std::max(outline.yMax, box.yMax);
    }
    --mDepth;
    if (mFailed)
        return;

    // Children with boxes 0..10 by 0..4 and 20..30 by 2..8 give width 30, height 8 and centre (15,
    // 4).
    const float w = outline.xMax - outline.xMin;
    const float h = outline.yMax - outline.yMin;
    const double cx = outline.xMin + 0.5 * w;
    const double cy = outline.yMin + 0.5 * h;
    o.x = cx;
    o.y = cy;
    o.width = w;
    o.height = h;
    o.matrix = glm::mat4(1.0f);
    // Moving each child by minus the centre makes the children relative to the group, which sits
    // at that centre with an identity matrix. The group's own actions follow all of its children
    // in the file.
    for (SmartPtr<Object>& child : group->objects())
        child->move(-cx, -cy);
    group->setPropertyObject(o);
    loadObjectActions(file, group);
}

} // namespace Quarn2D

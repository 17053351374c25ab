// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/PropertyEllipse.h"
#include "Model/PropertyFill.h"
#include "Model/PropertyLine.h"
#include "Model/PropertyObject.h"
#include "Model/PropertyPolygon.h"
#include "Model/PropertyRectangle.h"
#include "Model/PropertyText.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace Quarn2D;

namespace {

// Saves a record into a parent element, prints the document and parses it
// back, so every value goes through the text form.
struct SavedText
{
    // Builds the text form of one record. save writes the record's element under a fresh "Parent"
    // root, the document is printed to a string, and that string is parsed into doc, so the values
    // read back have passed through text rather than memory. The two flags keep the result of save
    // apart from the result of parsing, so a failing test shows which step broke.
    template <class Record> explicit SavedText(const Record& record)
    {
        XmlDocument out;
        XmlElement parent("Parent");
        out.appendElement(parent);
        saved = record.save(&parent);
        std::string text;
        out.writeToBuffer(text);
        // doc is a member and out is a local, so element() can still be called on the parsed copy
        // after the constructor returns.
        parsed = doc.readFromBuffer(text);
    }
    // The record's own element, the first child of the parent.
    XmlElement element() const { return doc.root().firstElement(); }

    bool saved = false;
    bool parsed = false;
    XmlDocument doc;
};

// A document holding the given XML text.
struct Parsed
{
    // Parses literal XML for the reader tests. ok records whether parsing succeeded, and each test
    // asserts it before using root().
    explicit Parsed(const char* text) { ok = doc.readFromBuffer(text); }
    XmlElement root() const { return doc.root(); }
    bool ok = false;
    XmlDocument doc;
};

} // namespace

TEST(PropertyRecordsTest, NewRecordsHaveEveryMaskBitSet)
{
    // A record built by its constructor has every bit of its 32-bit change mask set.
    // PropertyTexture is the exception: it is read through a plain field rather than a method, and
    // that field starts at zero.
    EXPECT_EQ(PropertyObject().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyFill().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyLine().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyRectangle().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyEllipse().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyText().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyPolygon().changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(PropertyTexture().changedProp, 0u);

    PropertyLine line;
    // setChangedProp keeps only the low 32 bits, so 0x100000008 loses bit 32 and reads back as 8.
    line.setChangedProp(0x100000008ull);
    EXPECT_EQ(line.changedProp(), 8u);
    PropertyFill fill;
    // setChangedProp replaces the whole mask rather than adding to it, so the all-ones default
    // becomes just the single flag, 0x200.
    fill.setChangedProp(PropertyFill::ChangedScaleY);
    EXPECT_EQ(fill.changedProp(), 0x200u);
}

TEST(PropertyRecordsTest, ConstructorDefaults)
{
    const PropertyFill fill;
    EXPECT_EQ(fill.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(fill.gradientType(), PropertyFill::GradientNone);
    EXPECT_EQ(fill.color(), Color(0, 0, 255, 255));
    EXPECT_EQ(fill.color2(), Color(0, 255, 255, 255));
    EXPECT_EQ(fill.fillPatternId(), 0);
    EXPECT_EQ(fill.texture().imageId, 0u);
    EXPECT_EQ(fill.texture().scaleX, 1.0);
    EXPECT_EQ(fill.texture().scaleY, 1.0);

    const PropertyLine line;
    EXPECT_EQ(line.lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(line.color(), Color(0, 255, 0, 255));
    EXPECT_EQ(line.lineStippleId(), 1);
    EXPECT_EQ(line.lineWidth(), 2.0);
    // lineWidthSaved starts equal to lineWidth, both 2.0.
    EXPECT_EQ(line.lineWidthSaved(), 2.0);
    EXPECT_EQ(line.jointStyle(), PropertyLine::JointBevel);
    EXPECT_EQ(line.capStyle(), PropertyLine::CapButt);
    EXPECT_EQ(line.stippleType(), 1);
    EXPECT_TRUE(line.antiAlias());

    // The ellipse, text and object records have public fields instead of accessors, so their
    // defaults are checked directly.
    const PropertyEllipse ellipse;
    EXPECT_EQ(ellipse.a2, 360.0);
    const PropertyText text;
    EXPECT_EQ(text.text, "Text");
    EXPECT_EQ(text.family, "Arial");
    EXPECT_EQ(text.pointSize, 80.0);
    EXPECT_EQ(text.alignment, 7);
    EXPECT_EQ(text.width, 120.0);
    const PropertyObject object;
    EXPECT_EQ(object.name, "NoName");
    EXPECT_EQ(object.matrix, glm::mat4(1.0f));
}

TEST(PropertyRecordsTest, EmptyElementsLoadTheReaderDefaults)
{
    // Reader defaults differ from the constructor's: absent means 0, not the
    // value a new record has.
    Parsed xml("<R><FillStyle/><LineStyle/><Rectangle/><Ellipse/><Text/><Polygon/><Object/></R>");
    ASSERT_TRUE(xml.ok);
    // The children are read in document order: each block below moves e to the next sibling and
    // loads the record of that kind.
    XmlElement e = xml.root().firstElement();

    PropertyFill fill;
    // load succeeds on an element with no attributes. It falls back to the reader's defaults: fill
    // type none, both colours (1, 1, 1, 1) without the none flag, and texture scales of 0 where
    // the constructor gives 1. The change mask is left as it was.
    ASSERT_TRUE(fill.load(&e));
    EXPECT_EQ(fill.fillType(), PropertyFill::FillNone);
    EXPECT_EQ(fill.color(), Color(1, 1, 1, 1));
    EXPECT_FALSE(fill.color().none());
    EXPECT_EQ(fill.color2(), Color(1, 1, 1, 1));
    EXPECT_EQ(fill.texture().scaleX, 0.0);
    EXPECT_EQ(fill.texture().scaleY, 0.0);
    EXPECT_EQ(fill.changedProp(), 0xFFFFFFFFu);

    e = e.nextElement();
    PropertyLine line;
    // A partial mask set before loading is still 4 afterwards, so load rewrites values but not the
    // mask.
    line.setChangedProp(4);
    ASSERT_TRUE(line.load(&e));
    EXPECT_EQ(line.lineType(), PropertyLine::LineNone);
    EXPECT_EQ(line.color(), Color(1, 1, 1, 1));
    EXPECT_EQ(line.lineStippleId(), 0);
    EXPECT_EQ(line.lineWidth(), 0.0);
    EXPECT_EQ(line.jointStyle(), PropertyLine::JointMiter);
    EXPECT_EQ(line.stippleType(), 0);
    EXPECT_FALSE(line.antiAlias());
    // lineWidthSaved is not read from the element, so it keeps the constructor's 2.0 while
    // lineWidth drops to 0.
    EXPECT_EQ(line.lineWidthSaved(), 2.0);
    EXPECT_EQ(line.changedProp(), 4u);

    e = e.nextElement();
    PropertyRectangle rectangle;
    ASSERT_TRUE(rectangle.load(&e));
    EXPECT_EQ(rectangle.width, 0.0);
    EXPECT_EQ(rectangle.height, 0.0);

    e = e.nextElement();
    PropertyEllipse ellipse;
    ASSERT_TRUE(ellipse.load(&e));
    EXPECT_EQ(ellipse.width, 0.0);
    EXPECT_EQ(ellipse.a2, 0.0);

    e = e.nextElement();
    PropertyText text;
    ASSERT_TRUE(text.load(&e));
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(text.family, "");
    EXPECT_EQ(text.pointSize, 0.0);
    EXPECT_EQ(text.style, 0);
    EXPECT_EQ(text.alignment, 0);
    EXPECT_EQ(text.width, 0.0);

    e = e.nextElement();
    PropertyPolygon polygon;
    // The record is filled in first to show that load replaces rather than merges. With no Points
    // child, closed goes back to false and the three points are dropped.
    polygon.closed = true;
    polygon.points.resize(3);
    ASSERT_TRUE(polygon.load(&e));
    EXPECT_FALSE(polygon.closed);
    EXPECT_TRUE(polygon.points.empty());

    e = e.nextElement();
    PropertyObject object;
    // A rotated matrix, a box and a position are set first so the test can tell which fields the
    // reader resets: matrix, name and x go back to identity, empty and 0.
    object.matrix = glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0, 0, 1));
    object.width = 7;
    object.height = 8;
    object.x = 3;
    ASSERT_TRUE(object.load(&e));
    EXPECT_EQ(object.matrix, glm::mat4(1.0f));
    EXPECT_EQ(object.name, "");
    EXPECT_EQ(object.x, 0.0);
    // The box belongs to the object kind.
    EXPECT_EQ(object.width, 7.0);
    EXPECT_EQ(object.height, 8.0);
}

TEST(PropertyRecordsTest, FillAndLineRoundTrip)
{
    // These values probe the writer: a fractional colour channel, a second colour flagged none,
    // and a texture offset with more digits than the text keeps.
    PropertyFill fill;
    fill.setFillType(PropertyFill::FillSolid);
    fill.setGradientType(PropertyFill::GradientRadial);
    Color c1;
    c1.red = 127.9f; // written truncated
    fill.setColor(c1);
    Color none(9, 8, 7, 6);
    none.setNone(true);
    fill.setColor2(none);
    fill.setFillPatternId(12);
    PropertyTexture t;
    t.imageId = 4;
    t.offsetX = 1.23456789;
    t.offsetY = -2.5;
    t.scaleX = 0.25;
    t.scaleY = 3;
    fill.setTexture(t);
    fill.setFillPatternId(12);
    fill.setColor(c1);
    fill.setGradientType(PropertyFill::GradientRadial);

    SavedText saved(fill);
    ASSERT_TRUE(saved.saved && saved.parsed);
    XmlElement e = saved.element();
    EXPECT_EQ(e.name(), "FillStyle");
    // A colour with the none flag is written as the word none instead of its channels. Reading it
    // back gives the flag with channels (1, 1, 1, 1), not the 9, 8, 7, 6 that were set.
    EXPECT_EQ(e.getAttributeString("color2", ""), "none");
    PropertyFill back;
    back.setChangedProp(2);
    ASSERT_TRUE(back.load(&e));
    EXPECT_EQ(back.changedProp(), 2u);
    EXPECT_EQ(back.fillType(), fill.fillType());
    EXPECT_EQ(back.gradientType(), PropertyFill::GradientRadial);
    EXPECT_EQ(back.color(), c1);
    EXPECT_EQ(back.color().red, 127.0f);
    EXPECT_TRUE(back.color2().none());
    EXPECT_EQ(back.color2(), Color(1, 1, 1, 1));
    EXPECT_EQ(back.fillPatternId(), 12);
    EXPECT_EQ(back.texture().imageId, 4u);
    // Doubles are printed with six significant digits, so 1.23456789 reads back as 1.23457. Values
    // with fewer digits, such as -2.5 and 0.25, come back exactly.
    EXPECT_EQ(back.texture().offsetX, 1.23457);
    EXPECT_EQ(back.texture().offsetY, -2.5);
    EXPECT_EQ(back.texture().scaleX, 0.25);
    EXPECT_EQ(back.texture().scaleY, 3.0);

    PropertyLine line;
    line.setLineType(PropertyLine::LineSolid);
    line.setColor(Color(10, 20, 30, 40));
    line.setLineStippleId(65535);
    line.setLineWidth(3.5);
    // lineWidthSaved is set only to show that save leaves it out: the element has no such
    // attribute.
    line.setLineWidthSaved(99);
    line.setJointStyle(PropertyLine::JointRound);
    line.setCapStyle(PropertyLine::CapSquare);
    line.setStippleType(PropertyLine::StippleZoom);
    line.setAntiAlias(true);
    SavedText savedLine(line);
    XmlElement le = savedLine.element();
    EXPECT_EQ(le.name(), "LineStyle");
    EXPECT_EQ(le.getAttributeString("lineWidthSaved", "absent"), "absent");
    PropertyLine lineBack;
    ASSERT_TRUE(lineBack.load(&le));
    EXPECT_EQ(lineBack.lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(lineBack.color(), Color(10, 20, 30, 40));
    EXPECT_EQ(lineBack.lineStippleId(), 65535);
    EXPECT_EQ(lineBack.lineWidth(), 3.5);
    EXPECT_EQ(lineBack.jointStyle(), PropertyLine::JointRound);
    EXPECT_EQ(lineBack.capStyle(), PropertyLine::CapSquare);
    EXPECT_EQ(lineBack.stippleType(), PropertyLine::StippleZoom);
    EXPECT_TRUE(lineBack.antiAlias());
}

TEST(PropertyRecordsTest, ShapeRecordsRoundTrip)
{
    PropertyRectangle rectangle;
    rectangle.width = 20.5;
    // A height of 1e-7 checks that very small values keep their significant digits in the text
    // form.
    rectangle.height = 1e-7;
    rectangle.radiusX = 3;
    rectangle.radiusY = 4;
    SavedText r(rectangle);
    XmlElement re = r.element();
    EXPECT_EQ(re.name(), "Rectangle");
    PropertyRectangle rb;
    ASSERT_TRUE(rb.load(&re));
    EXPECT_EQ(rb.width, 20.5);
    EXPECT_EQ(rb.height, 1e-7);
    EXPECT_EQ(rb.radiusX, 3.0);
    EXPECT_EQ(rb.radiusY, 4.0);

    PropertyEllipse ellipse;
    ellipse.width = 30;
    ellipse.height = 40;
    ellipse.widthInner = 10;
    ellipse.heightInner = 12;
    ellipse.a1 = 45;
    ellipse.a2 = 270;
    // a1Saved, like lineWidthSaved, is run-time state that save leaves out.
    ellipse.a1Saved = 5;
    SavedText el(ellipse);
    XmlElement ee = el.element();
    EXPECT_EQ(ee.name(), "Ellipse");
    EXPECT_EQ(ee.getAttributeString("a1Saved", "absent"), "absent");
    PropertyEllipse eb;
    ASSERT_TRUE(eb.load(&ee));
    EXPECT_EQ(eb.width, 30.0);
    EXPECT_EQ(eb.height, 40.0);
    EXPECT_EQ(eb.widthInner, 10.0);
    EXPECT_EQ(eb.heightInner, 12.0);
    EXPECT_EQ(eb.a1, 45.0);
    EXPECT_EQ(eb.a2, 270.0);

    PropertyText text;
    // Quotes, angle brackets, an ampersand and a multi-byte UTF-8 sequence must be escaped on
    // writing and restored on reading for tb.text to match byte for byte.
    text.text = "Pump \"A\" <1> & \xc3\xa4";
    text.pointSize = 12.5;
    text.family = "DejaVu Sans";
    text.style = PropertyText::StyleBoldItalic;
    text.alignment = 9;
    text.underline = true;
    text.strike = true;
    text.spacing = -2;
    text.width = 200;
    text.height = 40;
    SavedText tx(text);
    XmlElement te = tx.element();
    EXPECT_EQ(te.name(), "Text");
    PropertyText tb;
    ASSERT_TRUE(tb.load(&te));
    EXPECT_EQ(tb.text, text.text);
    EXPECT_EQ(tb.pointSize, 12.5);
    EXPECT_EQ(tb.family, "DejaVu Sans");
    // StyleBoldItalic is compared as an int and reads back as 8.
    EXPECT_EQ(tb.style, 8);
    EXPECT_EQ(tb.alignment, 9);
    EXPECT_TRUE(tb.underline);
    EXPECT_TRUE(tb.strike);
    EXPECT_EQ(tb.spacing, -2);
    EXPECT_EQ(tb.width, 200.0);
    EXPECT_EQ(tb.height, 40.0);

    PropertyObject object;
    object.name = "Valve 3";
    object.x = 12.25;
    object.y = -4;
    object.z = 2;
    object.width = 50;
    object.mask = true;
    object.matrix = glm::mat4(1.0f);
    object.matrix[0][0] = 0.5f;
    object.matrix[1][0] = 0.25f;
    SavedText ob(object);
    XmlElement oe = ob.element();
    EXPECT_EQ(oe.name(), "Object");
    // The object's width is not written, so the loaded width is 0 rather than 50. The matrix, with
    // two entries changed from identity, is written and read back exactly.
    EXPECT_EQ(oe.getAttributeString("width", "absent"), "absent");
    PropertyObject objectBack;
    ASSERT_TRUE(objectBack.load(&oe));
    EXPECT_EQ(objectBack.name, "Valve 3");
    EXPECT_EQ(objectBack.x, 12.25);
    EXPECT_EQ(objectBack.y, -4.0);
    EXPECT_EQ(objectBack.z, 2.0);
    EXPECT_TRUE(objectBack.mask);
    EXPECT_EQ(objectBack.matrix, object.matrix);
    EXPECT_EQ(objectBack.width, 0.0);
}

TEST(PropertyRecordsTest, PolygonPointsRoundTripWithoutZ)
{
    PropertyPolygon polygon;
    polygon.closed = true;
    PropertyPolygon::Point a;
    // Point a has a non-zero z in its position and in both control points. Only x and y are kept
    // in the text form, so z reads back as 0.
    a.type = 2;
    a.position = glm::vec3(1.5f, -2.0f, 7.0f);
    a.controlIn = glm::vec3(-3.0f, 0.5f, 1.0f);
    a.controlOut = glm::vec3(3.0f, -0.5f, 2.0f);
    PropertyPolygon::Point b;
    b.position = glm::vec3(100.0f, 0.0f, 0.0f);
    polygon.points = {a, b};
    polygon.pointsSaved = {b};

    SavedText saved(polygon);
    XmlElement e = saved.element();
    EXPECT_EQ(e.name(), "Polygon");
    PropertyPolygon back;
    back.pointsSaved = {a, a};
    ASSERT_TRUE(back.load(&e));
    EXPECT_TRUE(back.closed);
    ASSERT_EQ(back.points.size(), 2u);
    EXPECT_EQ(back.points[0].type, 2);
    EXPECT_EQ(back.points[0].position, glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(back.points[0].controlIn, glm::vec3(-3.0f, 0.5f, 0.0f));
    EXPECT_EQ(back.points[0].controlOut, glm::vec3(3.0f, -0.5f, 0.0f));
    EXPECT_EQ(back.points[1].position, glm::vec3(100.0f, 0.0f, 0.0f));
    // The run-time copy is never read from a file.
    EXPECT_EQ(back.pointsSaved.size(), 2u);
}

TEST(PropertyRecordsTest, PolygonReadsEveryPointsChildInDocumentOrder)
{
    // The reader collects the Point children of every Points child of the polygon, in order.
    // Elements with other names are ignored at both levels, so Other and the Point inside Extra
    // are skipped. Missing attributes read as 0: a Point with only x gives (3, 0, 0).
    Parsed xml("<Polygon closed=\"true\">"
               "<Points><Point x=\"1\" y=\"2\"/><Other x=\"9\"/><Point x=\"3\" cox=\"4\"/></Points>"
               "<Extra><Point x=\"50\"/></Extra>"
               "<Points><Point type=\"1\" x=\"5\" y=\"6\" cix=\"7\" ciy=\"8\"/></Points>"
               "</Polygon>");
    ASSERT_TRUE(xml.ok);
    XmlElement e = xml.root();
    PropertyPolygon polygon;
    ASSERT_TRUE(polygon.load(&e));
    ASSERT_EQ(polygon.points.size(), 3u);
    EXPECT_EQ(polygon.points[0].position, glm::vec3(1, 2, 0));
    EXPECT_EQ(polygon.points[1].position, glm::vec3(3, 0, 0));
    EXPECT_EQ(polygon.points[1].controlOut, glm::vec3(4, 0, 0));
    EXPECT_EQ(polygon.points[2].type, 1);
    EXPECT_EQ(polygon.points[2].position, glm::vec3(5, 6, 0));
    EXPECT_EQ(polygon.points[2].controlIn, glm::vec3(7, 8, 0));
}

TEST(PropertyRecordsTest, FirstTextureImageMakesTheFillPlainWhite)
{
    // The fill starts with no image, a gradient and a pattern, so the effect of attaching the
    // first image is visible.
    PropertyFill fill;
    fill.setFillType(PropertyFill::FillNone);
    fill.setGradientType(PropertyFill::GradientVertical);
    fill.setFillPatternId(5);
    PropertyTexture image;
    image.imageId = 3;
    image.scaleX = 2;
    // Setting a texture with a non-zero imageId while the current one is 0 turns the fill into a
    // solid white fill with no gradient and pattern -1. color2 keeps its constructor value.
    fill.setTexture(image);
    EXPECT_EQ(fill.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(fill.gradientType(), PropertyFill::GradientNone);
    EXPECT_EQ(fill.fillPatternId(), -1);
    EXPECT_EQ(fill.color(), Color(255, 255, 255, 255));
    EXPECT_EQ(fill.color2(), Color(0, 255, 255, 255));
    EXPECT_EQ(fill.texture().imageId, 3u);
    EXPECT_EQ(fill.texture().scaleX, 2.0);

    // Replacing or removing an image leaves the rest of the fill alone.
    fill.setGradientType(PropertyFill::GradientHorizontal);
    fill.setFillPatternId(7);
    fill.setColor(Color(1, 2, 3, 4));
    PropertyTexture other;
    other.imageId = 8;
    fill.setTexture(other);
    PropertyTexture removed;
    // A default PropertyTexture has imageId 0, so this call removes the image. Neither this nor
    // the switch from image 3 to 8 resets the gradient, the pattern or the colour.
    fill.setTexture(removed);
    EXPECT_EQ(fill.gradientType(), PropertyFill::GradientHorizontal);
    EXPECT_EQ(fill.fillPatternId(), 7);
    EXPECT_EQ(fill.color(), Color(1, 2, 3, 4));
    EXPECT_EQ(fill.texture().imageId, 0u);
}

TEST(PropertyRecordsTest, MissingElementIsRefused)
{
    PropertyFill fill;
    // save refuses a null parent and load refuses an element that refers to nothing. Neither call
    // changes the record: the colour keeps its constructor value, and the polygon keeps its two
    // points.
    EXPECT_FALSE(fill.save(nullptr));
    XmlElement invalid;
    EXPECT_FALSE(fill.load(&invalid));
    EXPECT_EQ(fill.color(), Color(0, 0, 255, 255));
    PropertyPolygon polygon;
    polygon.points.resize(2);
    EXPECT_FALSE(polygon.load(nullptr));
    EXPECT_EQ(polygon.points.size(), 2u);
    // save refuses an invalid parent element as well as a null one.
    EXPECT_FALSE(PropertyObject().save(&invalid));
}

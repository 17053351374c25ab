// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources/FontContainer.h"
#include "Resources/FontRender.h"
#include "Model/Text.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>

using namespace Quarn2D;

namespace {

// The product fonts, as the programs find them from their working directory.
class TextTest : public testing::Test
{
protected:
    // SetUpTestSuite runs once for the whole suite, so every test shares one scan of the font
    // directory.
    static void SetUpTestSuite()
    {
        FontContainer& store = FontContainer::instance();
        // The path is relative, so the fonts are found only when the tests run from a directory
        // that has fonts/ as a sibling.
        store.addPath("../fonts/");
        store.scanFonts();
    }

    void SetUp() override
    {
        // Asserting here ends each test before its body when the font is absent, so the failure
        // names the cause instead of showing up as wrong measurements.
        ASSERT_TRUE(sans().isReady()) << "DejaVu Sans not found in ../fonts/";
    }

    // Every expected extent in this suite comes from this one renderer. The texts under test
    // measure in the same font, so the expectations compare exactly.
    static FontRender& sans() { return FontContainer::instance().renderer("DejaVu Sans", 1, 80); }

    // The box of a text in DejaVu Sans regular at that size.
    static glm::dvec2 extent(const std::string& text, double pointSize, int spacing = 0)
    {
        // metrics gives the raw width and height of the string for the given letter spacing, not
        // yet scaled to a point size.
        const std::pair<int, int> m = sans().metrics(text, spacing);
        const double s = sans().scale(pointSize);
        // scale(pointSize) converts the raw metrics to that size. trunc then drops the fraction
        // toward zero, e.g. 123.7 becomes 123, which is why the tests can compare box sizes with
        // EXPECT_EQ.
        return {std::trunc(m.first * s), std::trunc(m.second * s)};
    }

    // A text at the origin; "Arial" is not shipped and falls back to DejaVu Sans.
    static std::unique_ptr<Text> makeText(const std::string& text, double pointSize, int alignment = 7)
    {
        std::unique_ptr<Text> t(new Text);
        // The test starts from the record the new Text already holds, so fields not set here, such
        // as family, style and spacing, keep the object's own values.
        PropertyText r = t->propertyText();
        r.text = text;
        r.pointSize = pointSize;
        r.alignment = alignment;
        t->setPropertyText(r);
        // Moving last puts the box centre at the origin, whatever shift the record change made to
        // the position.
        t->moveTo(0.0, 0.0);
        return t;
    }

    static void setText(Text& t, const std::string& text)
    {
        // A fresh record with only ChangedText flagged: the object takes over the text alone and
        // keeps its point size, alignment and other fields.
        PropertyText r;
        r.text = text;
        r.setChangedProp(PropertyText::ChangedText);
        t.setPropertyText(r);
    }

    static void setMatrix(Text& t, const glm::mat4& m)
    {
        // The same pattern applies to the matrix: only ChangedMatrix is flagged, so the rest of
        // the object's record stays.
        PropertyObject r;
        r.matrix = m;
        r.setChangedProp(PropertyObject::ChangedMatrix);
        t.setPropertyObject(r);
        // calcVertexList runs afterwards so the derived geometry follows the new matrix before a
        // test measures it.
        t.calcVertexList();
    }

    // Where a point of the text's own frame lies in the parent.
    static glm::dvec2 place(const Text& t, double x, double y)
    {
        // Only the 2 x 2 linear part of the matrix is applied, and the position comes from x() and
        // y(). For example, with the identity matrix and position (30, -20), the local point (5,
        // 2) lands at (35, -18).
        const glm::mat4 m = t.matrix();
        return {t.x() + m[0][0] * x + m[1][0] * y, t.y() + m[0][1] * x + m[1][1] * y};
    }

    static double axisLength(const glm::mat4& m, int axis)
    {
        // This is the length of a local axis in the plane, i.e. the scale along it. A pure
        // rotation gives 1.
        return std::hypot(m[axis][0], m[axis][1]);
    }
};

// The nine handle points of an upright box, indexed by handle number.
struct Handles
{
    // The points come from the axis-aligned bounds, so they match the object's handles only while
    // it is upright. Numbering runs clockwise from the upper left (1) to the middle left (8), 9 is
    // the centre and index 0 is unused.
    explicit Handles(const Object& o)
    {
        const float l = float(o.xMin()), r = float(o.xMax()), m = float(o.x());
        const float b = float(o.yMin()), t = float(o.yMax()), c = float(o.y());
        p[1] = {l, t, 0};
        p[2] = {m, t, 0};
        p[3] = {r, t, 0};
        p[4] = {r, c, 0};
        p[5] = {r, b, 0};
        p[6] = {m, b, 0};
        p[7] = {l, b, 0};
        p[8] = {l, c, 0};
        p[9] = {m, c, 0};
    }
    glm::vec3 p[10];
};

} // namespace

TEST_F(TextTest, BoxIsTheMeasuredExtentOfTheText)
{
    std::unique_ptr<Text> t = makeText("Quarn Wave", 80.0);
    EXPECT_EQ(t->type(), ObjectText);
    EXPECT_EQ(t->typeName(), "Text");
    EXPECT_EQ(t->propertyObject().name, "Text " + std::to_string(t->id()));

    const glm::dvec2 e = extent("Quarn Wave", 80.0);
    ASSERT_GT(e.x, 0.0);
    ASSERT_GT(e.y, 0.0);
    // Exact equality holds because the stored box is the truncated measurement, like extent().
    EXPECT_EQ(t->propertyText().width, e.x);
    EXPECT_EQ(t->propertyText().height, e.y);
    EXPECT_DOUBLE_EQ(t->width(), e.x);
    EXPECT_DOUBLE_EQ(t->height(), e.y);

    // The outline is a closed loop: the four corners clockwise from the upper left, then the first
    // corner again. It is centred on the origin because makeText puts the text there.
    const std::vector<glmx::vertex3> box = t->selectionVertexList();
    ASSERT_EQ(box.size(), 5u);
    const float w = float(e.x / 2), h = float(e.y / 2);
    const glm::vec3 corners[] = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(box[i].vertex, corners[i]) << i;
        EXPECT_EQ(box[i].color, glm::vec4(0.0f)) << i;
        EXPECT_EQ(box[i].size, 1.0f) << i;
    }

    // Every non-empty text has the font's height; a text without letters has no box.
    EXPECT_EQ(makeText(".", 80.0)->propertyText().height, e.y);
    std::unique_ptr<Text> empty = makeText("", 80.0);
    EXPECT_EQ(empty->propertyText().width, 0.0);
    EXPECT_EQ(empty->width(), 0.0);
}

TEST_F(TextTest, EditNodeLiesOutsideTheAnchor)
{
    // The node sits 10 beyond the box on the anchor's side. For example, alignment 3 puts it at (w
    // + 10, h + 10), outside the upper-right corner, and 9 puts it 10 below the centre. Alignment
    // 0 and the out-of-range 42 both leave it at the centre.
    const glm::dvec2 e = extent("Node", 60.0);
    const float w = float(e.x / 2), h = float(e.y / 2);
    const struct
    {
        int alignment;
        glm::vec2 at;
    } cases[] = {
        {1, {-w - 10, h + 10}}, {2, {0, h + 10}},  {3, {w + 10, h + 10}},   {4, {w + 10, 0}},
        {5, {w + 10, -h - 10}}, {6, {0, -h - 10}}, {7, {-w - 10, -h - 10}}, {8, {-w - 10, 0}},
        {9, {0, -10}},          {0, {0, 0}},       {42, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        std::unique_ptr<Text> t = makeText("Node", 60.0, c.alignment);
        const std::vector<EditNode> nodes = t->editNodes();
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].id, 1);
        EXPECT_EQ(nodes[0].type, 3);
        EXPECT_TRUE(nodes[0].visible);
        EXPECT_EQ(nodes[0].position, glm::vec4(c.at, 0.0f, 1.0f));
    }
}

TEST_F(TextTest, AnchorStaysWhenTheTextGrows)
{
    // The anchor's side in x and y: -1 left or lower, 1 right or upper.
    const struct
    {
        int alignment;
        int ax, ay;
    } cases[] = {{1, -1, 1}, {2, 0, 1},  {3, 1, 1}, {4, 1, 0}, {5, 1, -1},
                 {6, 0, -1}, {7, -1, -1}, {8, -1, 0}, {9, 0, 0}, {0, 0, 0}};
    // Upright, and turned and stretched through the matrix.
    const glm::mat4 matrices[] = {glm::mat4(1.0f),
                                  glm::scale(glm::rotate(glm::mat4(1.0f), 0.6f, glm::vec3(0, 0, 1)),
                                             glm::vec3(1.0f, 1.5f, 1.0f))};
    for (const glm::mat4& m : matrices) {
        for (const auto& c : cases) {
            // m[0][1] is printed only to tell the two matrices apart: it is 0 for the identity and
            // nonzero for the turned one.
            SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " matrix " << m[0][1]);
            std::unique_ptr<Text> t = makeText("Ab", 50.0, c.alignment);
            t->moveTo(30.0, -20.0);
            setMatrix(*t, m);
            const PropertyText before = t->propertyText();
            // The anchor is the box point on the alignment's side, carried through the matrix. For
            // alignment 5 (ax 1, ay -1) it is the lower-right corner, and that point must be in
            // the same parent position after the text grows.
            const glm::dvec2 anchor = place(*t, c.ax * before.width / 2, c.ay * before.height / 2);

            setText(*t, "Ab jpqy WWW");
            const PropertyText after = t->propertyText();
            ASSERT_GT(after.width, before.width);
            const glm::dvec2 moved = place(*t, c.ax * after.width / 2, c.ay * after.height / 2);
            EXPECT_NEAR(moved.x, anchor.x, 1e-4);
            EXPECT_NEAR(moved.y, anchor.y, 1e-4);
        }
    }

    // Left upper: the centre moves right by half the growth.
    std::unique_ptr<Text> t = makeText("Ab", 50.0, 1);
    const double w0 = t->propertyText().width;
    setText(*t, "Ab jpqy WWW");
    // Alignment 1 holds the left edge, so growing by dw moves the centre right by dw / 2. makeText
    // put the centre at 0, so x() equals that shift.
    EXPECT_DOUBLE_EQ(t->x(), (t->propertyText().width - w0) / 2);

    double dx = 1.0, dy = 1.0;
    std::unique_ptr<Text> unaligned = makeText("Ab", 50.0, 0);
    // With alignment 0, calcAlignment writes zeros into dx and dy, overwriting the 1.0 they held.
    unaligned->calcAlignment("Ab jpqy WWW", dx, dy);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
}

TEST_F(TextTest, AnchorStaysWhenThePointSizeChanges)
{
    std::unique_ptr<Text> t = makeText("Right Lower", 40.0, 5);
    // Alignment 5 anchors the lower right, so the right and bottom edges must keep these values
    // when the size changes.
    const glm::dvec2 corner(t->xMax(), t->yMin());
    PropertyText r;
    r.pointSize = 90.0;
    r.setChangedProp(PropertyText::ChangedPointSize);
    t->setPropertyText(r);
    // The width equals a fresh measurement at 90, not the old width scaled by 90 / 40, which would
    // differ by truncation.
    EXPECT_EQ(t->propertyText().width, extent("Right Lower", 90.0).x);
    EXPECT_NEAR(t->xMax(), corner.x, 1e-9);
    EXPECT_NEAR(t->yMin(), corner.y, 1e-9);
}

TEST_F(TextTest, ResizeGestureFoldsTheWidthIntoThePointSize)
{
    const struct
    {
        const char* name;
        int handle;
        double sx, sy;
    } cases[] = {{"right edge, double width", 4, 2.0, 1.0}, {"corner, double width, triple height", 5, 2.0, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Text> t = makeText("Resize me", 40.0);
        t->moveTo(100.0, 50.0);
        const double w = t->width(), h = t->height();
        const double left = t->xMin(), top = t->yMax();
        Handles handles(*t);
        const glm::vec3 grab = handles.p[c.handle];
        // The target lies sx and sy times as far from the fixed left and top sides as the grabbed
        // handle. Handle 4 sits at the middle of the right edge, so sy 1 leaves y where it was;
        // handle 5 at the lower right moves three times as far below the top.
        const double x = left + c.sx * (grab.x - left);
        const double y = top + c.sy * (grab.y - top);
        // The first argument steps through press (0), drag (1) and release (2). The scale moves
        // into the record only at the release.
        t->editMoveResize(0, c.handle, handles.p, grab.x, grab.y, false, false);
        t->editMoveResize(1, c.handle, handles.p, x, y, false, false);
        // While dragging, the matrix carries the scale.
        EXPECT_NEAR(t->width(), c.sx * w, 1e-3);
        t->editMoveResize(2, c.handle, handles.p, x, y, false, false);

        // The horizontal factor folds into the point size, 40 x 2 = 80, whatever sy is. The x axis
        // returns to unit length and the y axis keeps sy / sx: 1 for the edge drag and 1.5 for the
        // corner drag.
        EXPECT_DOUBLE_EQ(t->propertyText().pointSize, 80.0);
        EXPECT_EQ(t->propertyText().width, extent("Resize me", 80.0).x);
        const glm::mat4 m = t->matrix();
        EXPECT_NEAR(axisLength(m, 0), 1.0, 1e-6);
        // A different vertical scale stays as the ratio of the two axes.
        EXPECT_NEAR(axisLength(m, 1), c.sy / c.sx, 1e-6);
        // The tolerance covers the box now being remeasured at 80 and truncated, not exactly twice
        // the truncated width at 40.
        EXPECT_NEAR(t->width(), c.sx * w, 1.0);
        EXPECT_NEAR(t->height(), c.sy * h, 2.0);
        // The fixed side stays (up to the truncation of the box).
        EXPECT_NEAR(t->xMin(), left, 1.0);
        EXPECT_NEAR(t->yMax(), top, 1.0);
    }
}

TEST_F(TextTest, ResizeAndScaleGoThroughThePointSize)
{
    std::unique_ptr<Text> t = makeText("Same width", 30.0);
    // Doubling the width alone doubles the point size, 30 to 60. The y axis shrinks to 0.5 so the
    // taller letters keep the old height.
    t->resize(2.0 * t->width(), t->height());
    EXPECT_DOUBLE_EQ(t->propertyText().pointSize, 60.0);
    EXPECT_NEAR(axisLength(t->matrix(), 0), 1.0, 1e-6);
    EXPECT_NEAR(axisLength(t->matrix(), 1), 0.5, 1e-6);
    EXPECT_EQ(t->width(), extent("Same width", 60.0).x);

    std::unique_ptr<Text> s = makeText("Scaled", 30.0);
    // A uniform 1.5 goes wholly into the point size, 30 x 1.5 = 45, leaving no stretch on the y
    // axis.
    s->scale(0.0, 0.0, 1.5, 1.5);
    EXPECT_DOUBLE_EQ(s->propertyText().pointSize, 45.0);
    EXPECT_NEAR(axisLength(s->matrix(), 1), 1.0, 1e-6);
}

TEST_F(TextTest, RotationKeepsThePointSizeAndAVerticalStretch)
{
    std::unique_ptr<Text> t = makeText("Turn", 48.0);
    t->moveTo(10.0, 0.0);
    setMatrix(*t, glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 1.0f)));

    // Counter-clockwise about (cx, cy): the base class's argument order.
    t->rotate(0.0, 0.0, 90.0);
    EXPECT_NEAR(t->x(), 0.0, 1e-5);
    EXPECT_NEAR(t->y(), 10.0, 1e-5);
    // Twenty more steps of 18 degrees make a full circle. The repeated steps must not drift the
    // point size or fold the y stretch of 2 into it.
    for (int i = 0; i < 20; ++i)
        t->rotate(0.0, 0.0, 18.0);
    EXPECT_NEAR(t->propertyText().pointSize, 48.0, 1e-3);
    EXPECT_NEAR(axisLength(t->matrix(), 0), 1.0, 1e-6);
    EXPECT_NEAR(axisLength(t->matrix(), 1), 2.0, 1e-5);

    // A rotation gesture ends without changing the size either.
    std::unique_ptr<Text> g = makeText("Turn", 48.0);
    Handles handles(*g);
    g->editRotateShear(0, 3, handles.p, handles.p[3].x, handles.p[3].y, false, false);
    // Dragging the upper-right handle to (0, 100) turns the box. A y component above 0.5 on the x
    // axis shows that the gesture really turned it, while the size stays.
    g->editRotateShear(1, 3, handles.p, 0.0, 100.0, false, false);
    g->editRotateShear(2, 3, handles.p, 0.0, 100.0, false, false);
    EXPECT_NEAR(g->propertyText().pointSize, 48.0, 1e-4);
    EXPECT_GT(std::fabs(g->matrix()[0][1]), 0.5f);
}

TEST_F(TextTest, TextWithoutWidthStaysFinite)
{
    // Empty, and letters the atlas does not hold (no advance, but a height).
    for (const char* text : {"", "\xe6\x97\xa5\xe6\x9c\xac"}) {
        SCOPED_TRACE(text);
        std::unique_ptr<Text> t(new Text);
        PropertyText r;
        r.text = text;
        r.setChangedProp(PropertyText::ChangedText);
        t->setPropertyText(r);
        TEvent e;
        e.x = 5.0;
        e.y = 5.0;
        // create answers 1 while the gesture goes on and 2 once it has been released, as
        // CreationPinsThePressPointAsACorner shows.
        EXPECT_EQ(t->create(e), 1);
        e.type = 3;
        e.x = 200.0;
        e.y = 100.0;
        EXPECT_EQ(t->create(e), 1);
        // With no width to measure, the drag gives no size ratio, so the point size stays at its
        // initial 1.
        EXPECT_EQ(t->propertyText().pointSize, 1.0);
        EXPECT_EQ(t->propertyText().width, 0.0);

        setMatrix(*t, glm::scale(glm::mat4(1.0f), glm::vec3(3.0f, 2.0f, 1.0f)));
        t->resetMatrix();
        t->resize(100.0, 100.0);
        // The matrix's x scale of 3 ends up in the point size (1 x 3). With a zero width, resize
        // has no ratio to use, yet the position, box and matrix must stay finite.
        EXPECT_EQ(t->propertyText().pointSize, 3.0);
        EXPECT_TRUE(std::isfinite(t->x()) && std::isfinite(t->y()));
        EXPECT_TRUE(std::isfinite(t->width()) && std::isfinite(t->height()));
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 2; ++k)
                EXPECT_TRUE(std::isfinite(t->matrix()[c][k]));
    }
}

TEST_F(TextTest, CreationPinsThePressPointAsACorner)
{
    // Point size is expected to grow linearly with the dragged width: size = 40 x w / w40, so "up
    // right", with a drag 200 wide, gives 8000 / w40.
    const double w40 = extent("Text", 40.0).x;
    ASSERT_GT(w40, 0.0);
    const struct
    {
        const char* name;
        double x, y;
        int shift, control;
    } cases[] = {
        {"up right", 300.0, 80.0, 0, 0},
        {"down left", -100.0, -50.0, 0, 0},
        {"down right", 220.0, -60.0, 0, 0},
        {"square", 300.0, 80.0, 0, 1},
        {"centre", 300.0, 80.0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text t;
        TEvent e;
        e.x = 100.0;
        e.y = 20.0;
        EXPECT_EQ(t.create(e), 1);
        EXPECT_EQ(t.propertyText().pointSize, 1.0);
        EXPECT_EQ(t.propertyLine().lineType(), PropertyLine::LineNone);
        EXPECT_EQ(t.propertyFill().color(), Color(255, 255, 255, 255));

        e.type = 3;
        e.x = c.x;
        e.y = c.y;
        e.shift = c.shift;
        e.control = c.control;
        EXPECT_EQ(t.create(e), 1);
        const double dx = c.x - 100.0, dy = c.y - 20.0;
        // With shift the press point is the centre, so the box is twice the drag. Otherwise the
        // press point is a corner.
        double w = std::fabs(dx) * (c.shift ? 2.0 : 1.0);
        const double size = 40.0 / w40 * w;
        EXPECT_DOUBLE_EQ(t.propertyText().pointSize, size);
        EXPECT_EQ(t.propertyText().width, extent("Text", size).x);
        if (c.shift) {
            EXPECT_EQ(t.x(), 100.0);
            EXPECT_EQ(t.y(), 20.0);
        } else {
            double h = extent("Text", size).y;
            if (c.control)
                w = h = std::max(w, h);
            // Without shift the centre lies half the box from the press point on the drag's side.
            // For example, "down left" drags to dx = -200, so x = 100 - w / 2.
            EXPECT_DOUBLE_EQ(t.x(), 100.0 + (dx > 0 ? w : -w) / 2);
            EXPECT_DOUBLE_EQ(t.y(), 20.0 + (dy > 0 ? h : -h) / 2);
        }

        e.type = 2;
        // After the release create answers 2, and a further move changes nothing.
        EXPECT_EQ(t.create(e), 2);
        const PropertyText done = t.propertyText();
        e.type = 3;
        e.x = 1000.0;
        EXPECT_EQ(t.create(e), 2);
        EXPECT_EQ(t.propertyText().pointSize, done.pointSize);
    }
}

TEST_F(TextTest, SaveAndLoadRoundTrip)
{
    std::unique_ptr<Text> t = makeText("Round trip", 33.5, 3);
    PropertyText r;
    // Not installed: measured in the product font, but the record keeps the name.
    r.family = "Quarn Missing Sans";
    r.style = PropertyText::StyleBold;
    r.underline = true;
    r.strike = true;
    r.spacing = 4;
    // Only the flagged fields are taken from the record, so text, point size and alignment from
    // makeText stay.
    r.setChangedProp(PropertyText::ChangedFamily | PropertyText::ChangedStyle | PropertyText::ChangedUnderline |
                     PropertyText::ChangedStrike | PropertyText::ChangedSpacing);
    t->setPropertyText(r);
    t->moveTo(12.5, -7.25);
    setMatrix(*t, glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0, 0, 1)));
    PropertyFill fill;
    fill.setColor(Color(10, 20, 30, 40));
    fill.setChangedProp(PropertyFill::ChangedColor);
    t->setPropertyFill(fill);
    PropertyLine line;
    line.setLineWidth(3.5);
    line.setChangedProp(PropertyLine::ChangedLineWidth);
    t->setPropertyLine(line);

    XmlDocument doc;
    XmlElement root("View");
    doc.appendElement(root);
    // The test owns the returned element, which has also been added under root so that the
    // document writes it.
    std::unique_ptr<XmlElement> saved(t->save(&root));
    ASSERT_TRUE(saved && saved->valid());
    EXPECT_EQ(saved->name(), "Text");
    std::string xml;
    ASSERT_TRUE(doc.writeToBuffer(xml));

    XmlDocument read;
    ASSERT_TRUE(read.readFromBuffer(xml));
    // The read document's root is the View element, and its first child is the saved Text.
    XmlElement element = read.root().firstElement();
    Text loaded;
    loaded.load(&element);

    const PropertyText a = t->propertyText(), b = loaded.propertyText();
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(b.pointSize, a.pointSize);
    EXPECT_EQ(b.family, a.family);
    EXPECT_EQ(b.style, a.style);
    EXPECT_EQ(b.alignment, a.alignment);
    EXPECT_EQ(b.underline, a.underline);
    EXPECT_EQ(b.strike, a.strike);
    EXPECT_EQ(b.spacing, a.spacing);
    // The width is measured again on load, so it is nonzero and equal even though the stored
    // family is not installed and both sides measure in the fallback font.
    EXPECT_GT(b.width, 0.0);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(loaded.propertyObject().name, t->propertyObject().name);
    EXPECT_EQ(loaded.x(), t->x());
    EXPECT_EQ(loaded.y(), t->y());
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(loaded.matrix()[c][k], t->matrix()[c][k], 1e-5);
    EXPECT_NEAR(loaded.width(), t->width(), 1e-3);
    EXPECT_EQ(loaded.propertyFill().color(), Color(10, 20, 30, 40));
    EXPECT_EQ(loaded.propertyLine().lineWidth(), 3.5);
    EXPECT_EQ(loaded.selectionVertexList().size(), 5u);
}

TEST_F(TextTest, LoadMeasuresTheBoxWhateverTheFileSays)
{
    const struct
    {
        const char* name;
        const char* xml;
        double pointSize;
    } cases[] = {
        {"stored box ignored, any order, unknown children skipped",
         "<Text><Object name=\"T\" x=\"1\" y=\"2\"/><Extra/>"
         "<Text text=\"Loaded\" pointSize=\"20\" width=\"999\" height=\"999\" alignment=\"7\"/></Text>",
         20.0},
        {"repeated element read again", "<Text><Text text=\"Loaded\" pointSize=\"20\"/><Text text=\"Loaded\" pointSize=\"30\"/></Text>",
         30.0},
        {"point size not a number", "<Text><Text text=\"Loaded\" pointSize=\"nan\" width=\"5\"/></Text>", 80.0},
        {"negative point size", "<Text><Text text=\"Loaded\" pointSize=\"-inf\"/></Text>", 80.0},
    };
    // The stored width and height are never used. A repeated Text child is read again, so the
    // later 30 wins, and a point size that is not a number or is negative falls back to 80.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        ASSERT_TRUE(doc.readFromBuffer(c.xml));
        XmlElement element = doc.root();
        Text t;
        t.load(&element);
        EXPECT_EQ(t.propertyText().pointSize, c.pointSize);
        const glm::dvec2 e = extent("Loaded", c.pointSize);
        EXPECT_EQ(t.propertyText().width, e.x);
        EXPECT_EQ(t.propertyText().height, e.y);
        EXPECT_EQ(t.width(), e.x);
    }

    Text t;
    // Without a parent element, save gives nothing.
    EXPECT_EQ(t.save(nullptr), nullptr);
}

// Loading a view measures every text; the atlas's distance field is for
// drawing only and must not be paid for here.
TEST_F(TextTest, LoadAndEditMeasureWithoutBuildingTheDistanceField)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.readFromBuffer("<Text><Text text=\"Waiting field\" pointSize=\"24\" spacing=\"2\"/></Text>"));
    XmlElement element = doc.root();
    Text t;
    t.load(&element);
    const glm::dvec2 e = extent("Waiting field", 24.0, 2);
    EXPECT_GT(e.x, 0.0);
    EXPECT_EQ(t.propertyText().width, e.x);
    EXPECT_EQ(t.propertyText().height, e.y);
    EXPECT_EQ(t.width(), e.x);
    setText(t, "Another text");
    EXPECT_EQ(t.propertyText().width, extent("Another text", 24.0, 2).x);
    // The loaded and edited text has already been measured, so still pending here means measuring
    // did not build the field.
    EXPECT_TRUE(sans().distanceFieldPending());

    // The first reader of the atlas, a text batch's upload, builds it.
    EXPECT_FALSE(sans().pixelData().empty());
    EXPECT_FALSE(sans().distanceFieldPending());
}

TEST_F(TextTest, CloneCopiesTheBoxAndTheActions)
{
    std::unique_ptr<Text> t = makeText("Clone", 25.0);
    SmartPtr<Action> action(new Action);
    t->actions().append(action);
    std::unique_ptr<Object> copy(t->clone());
    // The clone keeps the id and the measured box.
    EXPECT_EQ(copy->id(), t->id());
    EXPECT_EQ(copy->type(), ObjectText);
    EXPECT_EQ(copy->selectionVertexList().size(), 5u);
    EXPECT_EQ(copy->propertyText().width, t->propertyText().width);
    ASSERT_EQ(copy->actions().size(), 1u);
    // The action is copied, not shared: the clone holds a different pointer.
    EXPECT_FALSE(copy->actions().front() == action);
}

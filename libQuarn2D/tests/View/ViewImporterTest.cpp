// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Ellipse.h"
#include "Resources/FontContainer.h"
#include "Model/Group.h"
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "View/View.h"
#include "View/ViewImporter.h"
#include "View/ViewLoader.h"
#include "support/OldViewFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

// ---- Largest single allocation while a load runs ------------------------------------
// Replaces the global allocation functions of this test program (and, through
// symbol interposition, of the library) so that a test can tell that no
// length read from a file turned into an allocation.

namespace {
// Recording happens only while this is true; each test sets it just around one load, so gtest's
// own bookkeeping and the building of the file bytes never raise the recorded maximum.
bool gTrackAllocations = false;
// Holds the biggest single request seen since the last reset to 0; the tests compare it with 1 MiB
// (1 << 20) after each load.
size_t gLargestAllocation = 0;

// Every replaced operator new below funnels through here, so array, scalar and nothrow requests
// are all recorded the same way before memory is taken from malloc.
void* allocate(std::size_t size)
{
    if (gTrackAllocations && size > gLargestAllocation)
        gLargestAllocation = size;
    // A zero-byte request is turned into one byte because malloc(0) may return null, which the
    // throwing operator new would then report as bad_alloc instead of handing back a unique
    // pointer.
    return std::malloc(size ? size : 1);
}
} // namespace

// Unlike the nothrow forms, this one must never return null, so a failed malloc becomes
// std::bad_alloc as the standard requires.
void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
// Routing the array form through the scalar one keeps a single place where the size is recorded.
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
// Every block came from malloc in allocate, so all delete forms release it with free; the sized
// and nothrow variants ignore their extra argument.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

// Adds nothing to OldViewTest; each test below gets that base's set-up together with the view,
// load and printed helpers it relies on.
class ViewImporterTest : public OldViewTest
{
};

// ---- Header, configuration, records ------------------------------------------------------------

TEST_F(ViewImporterTest, OnlyRevisionsThreeTwoToThreeFourAreAccepted)
{
    // Only 3.2, 3.3 and 3.4 load; the very large major and minor check that the refusal message
    // prints both numbers in full, as std::to_string renders them.
    const struct
    {
        int major, minor;
        bool accepted;
    } cases[] = {{3, 1, false}, {3, 2, true}, {3, 3, true}, {3, 4, true}, {3, 5, false}, {4, 3, false},
                 {21474837, 4800, false}};
    // Each case writes the smallest complete file (header, configuration, one box, end marker), so
    // the revision is the only thing that decides the outcome.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        OldFile o;
        header(o, c.major, c.minor);
        config(o);
        box(o, 0, 0, 10, 10);
        endMarker(o);
        EXPECT_EQ(load(o.bytes), c.accepted);
        const std::string refused =
            "ViewImporter wrong revision " + std::to_string(c.major) + "." + std::to_string(c.minor) + "\n";
        // Comparing with !accepted checks both directions: a refusal must print the message, and
        // an accepted file must not print it.
        EXPECT_EQ(printed(refused), !c.accepted);
        EXPECT_EQ(view.objects().size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(ViewImporterTest, ConfigurationSetsTheWorkspaceAndWrapsTheBackgroundChannels)
{
    // Expected channels are the value times 255, truncated toward zero, then kept to the low 8
    // bits: 0.5 gives 127.5, so 127; 1.5 gives 382.5, so 382, so 126; -0.5 gives -127.5, so -127,
    // so 129; 2.0 gives 510, so 254.
    const struct
    {
        float r, g, b;
        int expected[3];
    } cases[] = {{1.0f, 0.5f, 0.0f, {255, 127, 0}}, {1.5f, -0.5f, 2.0f, {126, 129, 254}}};
    for (const auto& c : cases) {
        // A new View per case, loaded directly with loadView rather than through the fixture, so
        // the workspace of one case cannot carry into the next.
        View fresh;
        OldFile o;
        header(o);
        config(o, c.r, c.g, c.b);
        // The file ends after the configuration: an empty view, loaded.
        const std::string path = writeOldView(o.bytes);
        // The importer prints while loading; capturing and discarding stdout keeps that output out
        // of the test log.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(fresh.loadView(path));
        testing::internal::GetCapturedStdout();
        const Workspace& w = fresh.data()->mWorkspace;
        EXPECT_DOUBLE_EQ(w.x(), 10.0);
        EXPECT_DOUBLE_EQ(w.y(), 20.0);
        EXPECT_DOUBLE_EQ(w.width(), 300.0);
        EXPECT_DOUBLE_EQ(w.height(), 200.0);
        expectColour(w.backgroundColor(), c.expected[0], c.expected[1], c.expected[2], 255);
        EXPECT_TRUE(fresh.objects().empty());
    }

    // A channel that is not a number cannot be truncated: the import stops.
    OldFile o;
    header(o);
    // NaN goes into the first channel only; it alone must stop the import before any element is
    // read.
    config(o, std::numeric_limits<float>::quiet_NaN());
    endMarker(o);
    EXPECT_FALSE(load(o.bytes));
    EXPECT_TRUE(printed("ViewImporter::channel: nan is not a whole number in the int range, import stops\n"));
}

TEST_F(ViewImporterTest, HeaderOnlyAndIgnoredTypesKeepTheRecordsInStep)
{
    // Types 9, 15 and -2 carry only a header, while 0, 11 and 12 are followed by 328, 104 and 96
    // bytes of filler that the importer has to step over by size.
    OldFile o = start();
    element(o, 9, "nine");
    element(o, 15, "fifteen");
    element(o, -2, "minus two");
    element(o, 0, "zero");
    // The filler is made of arbitrary bytes, so the importer must skip these records by length
    // without reading their content.
    o.bytes += std::string(328, 'x');
    element(o, 11, "eleven");
    o.bytes += std::string(104, 'x');
    element(o, 12, "twelve");
    o.bytes += std::string(96, 'x');
    box(o, 0, 0, 10, 10);
    endMarker(o);
    // Only the final box becomes an object, and it can be read under its name only if every
    // skipped record left the reader exactly at the next record.
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.objects().size(), 1u);
    EXPECT_EQ(object(0)->propertyObject().name, "Box");
    // Of the ignored types only -2 prints these begin and end lines, with its name.
    EXPECT_TRUE(printed("-------------- BEGIN ----------------- -2 minus two\n"
                        "-------------- END ----------------- minus two\n"));
}

// ---- Element records ----------------------------------------------------------------------------

TEST_F(ViewImporterTest, RectangleComesFromItsCornersInEitherOrder)
{
    // All three cases describe the same area with its centre at (10, 5); the table gives the
    // stored width and height, the first matrix row, and the bounding box expected once the
    // outline is computed.
    const struct
    {
        const char* name;
        Corners corners;
        int type;
        double width, height;
        float m00, m01;
        double boxWidth, boxHeight;
    } cases[] = {
        {"upright", {{0, 0, 20, 20}, {10, 0, 0, 10}}, 1, 20, 10, 1, 0, 20, 10},
        // p0 to p1 points along -x: turned a quarter, the box covers the same area.
        {"turned", {{20, 0, 0, 20}, {0, 0, 10, 10}}, 1, 10, 20, 0, -1, 20, 10},
        // Type 14 reads no rotation: the same corners stay upright.
        {"plain", {{20, 0, 0, 20}, {0, 0, 10, 10}}, 14, 10, 20, 1, 0, 10, 20},
    };
    // The "turned" case stores 10 by 20 with matrix row (0, -1), a quarter turn, so its bounding
    // box spans 20 by 10 just like the upright case; type 14 keeps 10 by 20 with no turn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OldFile o = start();
        rectangle(o, c.corners, c.type);
        endMarker(o);
        ASSERT_TRUE(load(o.bytes));
        ASSERT_EQ(view.objects().size(), 1u);
        SmartPtr<Object> r = object(0);
        ASSERT_NE(dynamic_cast<Rectangle*>(r.get()), nullptr);
        EXPECT_EQ(r->propertyObject().name, "Box");
        EXPECT_NEAR(r->propertyRectangle().width, c.width, 1e-5);
        EXPECT_NEAR(r->propertyRectangle().height, c.height, 1e-5);
        EXPECT_NEAR(r->x(), 10.0, 1e-5);
        EXPECT_NEAR(r->y(), 5.0, 1e-5);
        EXPECT_NEAR(r->matrix()[0][0], c.m00, 1e-6);
        EXPECT_NEAR(r->matrix()[0][1], c.m01, 1e-6);
        r->selectionVertexList();
        // width() and height() are read only after the outline is calculated, so they reflect the
        // matrix: 10 by 20 turned a quarter gives 20 by 10.
        r->calcOutline();
        EXPECT_NEAR(r->width(), c.boxWidth, 1e-3);
        EXPECT_NEAR(r->height(), c.boxHeight, 1e-3);

        const PropertyLine line = r->propertyLine();
        const PropertyFill fill = r->propertyFill();
        // A type 14 record carries no line or fill data, so it ends up with no line, no fill and
        // the default pattern, and the checks on styled values are skipped.
        if (c.type == 14) {
            EXPECT_EQ(line.lineType(), PropertyLine::LineNone);
            EXPECT_EQ(fill.fillType(), PropertyFill::FillNone);
            EXPECT_EQ(fill.fillPatternId(), PropertyFill().fillPatternId());
            continue;
        }
        // These values match the line and fill fields that rectangle() writes for a type 1 record.
        EXPECT_EQ(line.lineType(), PropertyLine::LineSolid);
        EXPECT_DOUBLE_EQ(line.lineWidth(), 3.0);
        EXPECT_EQ(line.lineStippleId(), 3);
        EXPECT_EQ(line.jointStyle(), PropertyLine::JointMiter);
        expectColour(line.color(), 255, 127, 0, 255);
        EXPECT_EQ(fill.fillType(), PropertyFill::FillNone);
        expectColour(fill.color(), 0, 0, 255, 255);
        EXPECT_EQ(fill.fillPatternId(), 5);
    }
}

// Each point is compared with the point read just before it, whether or not that point was kept,
// and the first point is compared with the origin; the kept points are stored relative to the
// centre of their bounding box.
TEST_F(ViewImporterTest, PolylinesDropPointsCloseToThePointReadBeforeThem)
{
    const struct
    {
        const char* name;
        int type;
        std::vector<OldPoint> points;
        std::vector<OldPoint> kept; // relative to the centre
        // Worked cases: (0,0) lies on the origin and (0.005,0) lies close to it, so only (5,5) is
        // kept, becoming the centre with offset (0,0). In the closed case the kept points (1,0),
        // (10,0) and (10,10) give a centre of (5.5, 5), so the offsets are (-4.5,-5), (4.5,-5) and
        // (4.5,5).
        float x, y;
    } cases[] = {
        {"near the origin and its predecessor", 2, {{0, 0}, {0.005f, 0}, {5, 5}}, {{0, 0}}, 5, 5},
        // The third point is measured from the dropped second one.
        {"chain of near points", 2, {{1, 1}, {1, 1.005f}, {1, 1.011f}}, {{0, 0}}, 1, 1},
        // The first point lies on the origin; the repeated last one is dropped.
        {"closed outline", 13, {{0, 0}, {1, 0}, {10, 0}, {10, 10}, {10, 10}}, {{-4.5f, -5}, {4.5f, -5}, {4.5f, 5}}, 5.5f, 5},
        {"open path", 2, {{-10, 0}, {10, 0}, {10, 20}}, {{-10, -10}, {10, -10}, {10, 10}}, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OldFile o = start();
        polyline(o, c.type, c.points);
        endMarker(o);
        ASSERT_TRUE(load(o.bytes));
        ASSERT_EQ(view.objects().size(), 1u);
        SmartPtr<Object> p = object(0);
        ASSERT_NE(dynamic_cast<Polygon*>(p.get()), nullptr);
        EXPECT_NEAR(p->x(), c.x, 1e-5);
        EXPECT_NEAR(p->y(), c.y, 1e-5);
        const PropertyPolygon polygon = p->propertyPolygon();
        // Only type 13 gives a closed polygon, and only a closed one gets fill pattern 6; open
        // ones get 0.
        EXPECT_EQ(polygon.closed, c.type == 13);
        ASSERT_EQ(polygon.points.size(), c.kept.size());
        // Every kept point is stored with point type 2, whatever record type it came from.
        for (size_t k = 0; k < c.kept.size(); ++k) {
            EXPECT_EQ(polygon.points[k].type, 2);
            EXPECT_NEAR(polygon.points[k].position.x, c.kept[k].x, 1e-5);
            EXPECT_NEAR(polygon.points[k].position.y, c.kept[k].y, 1e-5);
        }
        const PropertyLine line = p->propertyLine();
        EXPECT_DOUBLE_EQ(line.lineWidth(), 4.0);
        EXPECT_EQ(line.jointStyle(), PropertyLine::JointBevel);
        EXPECT_EQ(line.lineStippleId(), 1);
        expectColour(line.color(), 0, 255, 0, 255);
        EXPECT_EQ(p->propertyFill().fillType(), PropertyFill::FillSolid);
        EXPECT_EQ(p->propertyFill().fillPatternId(), c.type == 13 ? 6 : 0);
    }
}

TEST_F(ViewImporterTest, PolylineWithoutAKeptPointIsSkipped)
{
    // Both polylines end up with no kept point: one has only points near the origin, the other has
    // none at all. Both must be dropped without upsetting the reader, so the box that follows is
    // the only object.
    OldFile o = start();
    polyline(o, 2, {{0, 0}, {0.005f, 0}});
    polyline(o, 13, {});
    box(o, 0, 0, 10, 10);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.objects().size(), 1u);
    EXPECT_EQ(object(0)->propertyObject().name, "Box");
    EXPECT_TRUE(printed("ViewImporter::loadElement: polyline <Line> keeps no point, skipped\n"));
}

// Unlike a polyline, a type 5 line keeps both ends even when they lie 0.001 apart, and it stays
// open and unfilled.
TEST_F(ViewImporterTest, LineKeepsBothEndsAWholeWidthAndAlwaysALine)
{
    OldFile o = start();
    element(o, 5, "Wire");
    // Both ends are written (0,0) and (0.001,0), and the width is 2.9; the checks expect a centre
    // x of 0.0005 and a width cut down to the whole number 2.
    o.f(0).f(0).f(0.001f).f(0).f(2.9f).i(4).colour(0, 0, 1).i(1).ints(4);
    actions(o, {});
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> p = object(0);
    ASSERT_EQ(p->propertyPolygon().points.size(), 2u);
    EXPECT_FALSE(p->propertyPolygon().closed);
    EXPECT_NEAR(p->x(), 0.0005, 1e-7);
    EXPECT_DOUBLE_EQ(p->propertyLine().lineWidth(), 2.0);
    EXPECT_EQ(p->propertyLine().lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(p->propertyLine().lineStippleId(), 5);
    EXPECT_EQ(p->propertyFill().fillType(), PropertyFill::FillNone);

    // A width that has no whole number stops the import.
    OldFile bad = start();
    element(bad, 5, "Wire");
    // An infinite width has no whole-number value, so the import stops instead of storing one.
    bad.f(0).f(0).f(10).f(0).f(std::numeric_limits<float>::infinity()).i(0).colour(0, 0, 1).i(1).ints(4);
    actions(bad, {});
    endMarker(bad);
    EXPECT_FALSE(load(bad.bytes));
}

TEST_F(ViewImporterTest, EllipseAnglesAndScalingFollowTheRecordType)
{
    // Each case expects a base size of 200 by 200 at scale 1, scaled by the lengths of the matrix
    // columns. Start and end come in radians and come out in degrees offset by 90: 0 and 2*pi give
    // 90 and 450 for type 3, and type 6 folds 450 back to 90. Equal ends mean a whole ellipse, 0
    // to 360.
    const float pi2 = 6.2831853f;
    const float s30 = 0.5f, c30 = 0.8660254f;
    const struct
    {
        const char* name;
        int type;
        float a, b, c, d, start, end;
        double width, height, a1, a2, sinTheta;
    } cases[] = {
        {"open sweep is not normalised", 3, 1, 0, 0, 1, 0, pi2, 200, 200, 90, 450, 0},
        {"equal ends make it whole", 3, 1, 0, 0, 1, 1, 1, 200, 200, 0, 360, 0},
        {"type 6 normalises", 6, 1, 0, 0, 1, 0, pi2, 200, 200, 90, 90, 0},
        {"scaled by a half", 3, 0.5f, 0, 0, 0.5f, 0, 0, 100, 100, 0, 360, 0},
        {"turned by 30 degrees", 3, 0.5f * c30, -0.25f * s30, 0.5f * s30, 0.25f * c30, 0, 0, 100, 50, 0, 360,
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OldFile o = start();
        ellipse(o, c.type, c.a, c.b, c.c, c.d, c.start, c.end);
        endMarker(o);
        ASSERT_TRUE(load(o.bytes));
        SmartPtr<Object> e = object(0);
        ASSERT_NE(dynamic_cast<Ellipse*>(e.get()), nullptr);
        const PropertyEllipse r = e->propertyEllipse();
        EXPECT_NEAR(r.width, c.width, 1e-3);
        EXPECT_NEAR(r.height, c.height, 1e-3);
        EXPECT_NEAR(r.a1, c.a1, 1e-3);
        EXPECT_NEAR(r.a2, c.a2, 1e-3);
        EXPECT_DOUBLE_EQ(e->x(), 50.0);
        EXPECT_DOUBLE_EQ(e->y(), 60.0);
        // The object turns by +theta, counter-clockwise.
        EXPECT_NEAR(e->matrix()[0][1], c.sinTheta, 1e-6);
        EXPECT_EQ(e->propertyLine().jointStyle(), PropertyLine::JointMiter);
        EXPECT_EQ(e->propertyFill().fillPatternId(), 3);
        expectColour(e->propertyFill().color(), 0, 255, 0, 255);
    }
}

TEST_F(ViewImporterTest, TextTakesItsFamilySizeAndColour)
{
    // The bracketed part of the family name is dropped, leaving "Courier"; the second record
    // checks that an empty text still becomes an object.
    OldFile o = start();
    text(o, "Courier [monospace]", "Hello", 2);
    text(o, "DejaVu Sans", "", 2);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.objects().size(), 2u);
    SmartPtr<Object> t = object(0);
    ASSERT_NE(dynamic_cast<Text*>(t.get()), nullptr);
    const PropertyText r = t->propertyText();
    EXPECT_EQ(r.text, "Hello");
    EXPECT_EQ(r.family, "Courier");
    EXPECT_DOUBLE_EQ(r.pointSize, 24.0);
    EXPECT_EQ(r.style, 2);
    EXPECT_EQ(r.alignment, 9);
    EXPECT_DOUBLE_EQ(t->x(), 30.0);
    EXPECT_DOUBLE_EQ(t->y(), 40.0);
    EXPECT_EQ(t->propertyLine().lineType(), PropertyLine::LineNone);
    expectColour(t->propertyLine().color(), 0, 0, 255, 255);
    EXPECT_EQ(t->propertyFill().fillType(), PropertyFill::FillSolid);
    expectColour(t->propertyFill().color(), 0, 0, 255, 255);
    EXPECT_GT(t->width(), 0.0);
    // The importer prints the family, size and style it resolved, then the object's matrix, which
    // is the identity for an unturned text.
    EXPECT_TRUE(printed("TEXT Family <Courier> size 24 style 2\n"));
    EXPECT_TRUE(printed("mat4x4((1.000000, 0.000000, 0.000000, 0.000000), (0.000000, 1.000000, 0.000000, "
                        "0.000000), (0.000000, 0.000000, 1.000000, 0.000000), (0.000000, 0.000000, 0.000000, "
                        "1.000000))\n"));
    EXPECT_EQ(object(1)->propertyText().text, "");
}

TEST_F(ViewImporterTest, ImageBecomesARectangleFilledWithTheStoredImage)
{
    // Two by two pixels at four bytes each fill exactly 16 bytes.
    const std::string pixels("\x01\x02\x03\xff\x04\x05\x06\xff\x07\x08\x09\xff\x0a\x0b\x0c\xff", 16);
    OldFile o = start();
    image(o, 2, 2, pixels);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> r = object(0);
    EXPECT_NEAR(r->propertyRectangle().width, 8.0, 1e-5);
    EXPECT_NEAR(r->propertyRectangle().height, 4.0, 1e-5);
    // An image becomes a white, solid-filled rectangle with pattern -1 and no outline; the pixels
    // live in ImageContainer under the texture's image id.
    const PropertyFill fill = r->propertyFill();
    EXPECT_EQ(fill.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(fill.fillPatternId(), -1);
    expectColour(fill.color(), 255, 255, 255, 255);
    EXPECT_EQ(r->propertyLine().lineType(), PropertyLine::LineNone);
    SmartPtr<Image> stored = ImageContainer::instance().getImage(fill.texture().imageId);
    ASSERT_FALSE(stored.isNull());
    ASSERT_EQ(stored->byteCount(), 16u);
    EXPECT_EQ(std::memcmp(stored->data(), pixels.data(), 16), 0);

    // Pixels cut off by the end of the file are not made up.
    OldFile cut = start();
    element(cut, 7, "Picture");
    // Same layout as image() writes for a 2 by 2 image, but only 15 of the 16 pixel bytes follow,
    // so the importer must refuse instead of padding the missing byte.
    cut.floats(8).colour(1, 0, 0).i(0).fixed("", 128).i(0).i(2).i(2).i(7).ints(3);
    cut.bytes += pixels.substr(0, 15);
    EXPECT_FALSE(load(cut.bytes));
    EXPECT_TRUE(printed("ViewImporter::loadElement: image of 2x2 is cut off by the end of the file, import stops\n"));
    EXPECT_EQ(view.objects().size(), 1u);
}

TEST_F(ViewImporterTest, AnImportedImageWithoutPixelsSavesAndReloads)
{
    // An image record of 3 x 0 pixels is imported as an image without pixels.
    ImageContainer& store = ImageContainer::instance();
    // Emptying the shared store removes images left by earlier tests, so the Images directory of
    // the saved file holds only images from this test.
    store.clear();
    const std::string pixels("\x01\x02\x03\xff\x04\x05\x06\xff\x07\x08\x09\xff\x0a\x0b\x0c\xff", 16);
    OldFile o = start();
    image(o, 2, 2, pixels);
    image(o, 3, 0, "");
    endMarker(o);
    ASSERT_TRUE(load(o.bytes)) << tail();
    ASSERT_EQ(view.objects().size(), 2u);
    // Both images, including the one with no pixels, get a nonzero id, so the empty one is still
    // stored and can be looked up.
    const unsigned goodId = object(0)->propertyFill().texture().imageId;
    const unsigned emptyId = object(1)->propertyFill().texture().imageId;
    ASSERT_NE(goodId, 0u);
    ASSERT_NE(emptyId, 0u);
    ASSERT_FALSE(store.getImage(emptyId).isNull());
    EXPECT_EQ(store.getImage(emptyId)->byteCount(), 0u);

    // 32 bytes hold "Images/Image", up to ten digits of an unsigned id, ".png" and the terminator.
    char goodEntry[32];
    std::snprintf(goodEntry, sizeof goodEntry, "Images/Image%04u.png", goodId);
    std::string firstPng;
    View* current = &view;
    View back;
    // The first pass saves the imported view; the second saves the view reloaded from that file,
    // so the output of a save is also checked as input to the next save.
    for (const char* name : {"imported.q2d", "imported-again.q2d"}) {
        SCOPED_TRACE(name);
        const std::string path = programFolder().file(name);
        testing::internal::CaptureStdout();
        const bool saved = current->saveView(path, false);
        const std::string printedBySave = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(saved) << printedBySave;
        // The empty image is reported on every save and left out of the archive, while its id
        // still stays on the reloaded object.
        EXPECT_NE(printedBySave.find("ViewLoader::save: image " + std::to_string(emptyId) +
                                     " holds no pixels, left out of <" + path + ">\n"),
                  std::string::npos)
            << printedBySave;
        ViewLoader reader;
        EXPECT_EQ(reader.getFilesFromZipDir(path, "Images"), std::vector<std::string>{goodEntry});
        std::vector<char> png;
        // The PNG is read with the same size cap the loader uses for images.
        ASSERT_TRUE(reader.readFromZipFile(path, goodEntry, png, ViewLoader::kMaxImageBytes));
        if (firstPng.empty())
            firstPng.assign(png.begin(), png.end());
        // The first save's PNG is the reference, so the second pass requires byte-identical output
        // after a round trip.
        EXPECT_EQ(std::string(png.begin(), png.end()), firstPng);

        testing::internal::CaptureStdout();
        const bool loaded = back.loadView(path);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded);
        ASSERT_EQ(back.objects().size(), 2u);
        EXPECT_EQ(back.objects().first()->propertyFill().texture().imageId, goodId);
        EXPECT_EQ(back.objects().back()->propertyFill().texture().imageId, emptyId);
        // After reloading, the stored pixels for the good id must still be the original 16 bytes.
        ASSERT_EQ(store.getImage(goodId)->byteCount(), 16u);
        EXPECT_EQ(std::memcmp(store.getImage(goodId)->data(), pixels.data(), 16), 0);
        current = &back;
    }
}

TEST_F(ViewImporterTest, GroupTakesTheUnionOfItsChildrenAndHoldsThemRelative)
{
    // The "Pair" group spans the boxes 0..10 and 20..30, so its centre is at (15, 5) and it
    // measures 30 by 10; the children's centres at 5 and 25 become -10 and 10 relative to it.
    OldFile o = start();
    groupStart(o, 3, "Pair");
    box(o, 0, 0, 10, 10);
    element(o, 9, "header only");
    box(o, 20, 0, 30, 10);
    groupEnd(o);
    // The "Zeros" group only holds records that create no object, padded with zero bytes, so it
    // stays empty with position and size 0.
    groupStart(o, 2, "Zeros");
    element(o, 0, "a");
    o.bytes += std::string(328, '\0');
    element(o, 12, "b");
    o.bytes += std::string(96, '\0');
    groupEnd(o);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.objects().size(), 2u);

    SmartPtr<Object> pair = object(0);
    ASSERT_NE(dynamic_cast<Group*>(pair.get()), nullptr);
    EXPECT_EQ(pair->propertyObject().name, "Pair");
    // The header-only child counts with the zero box, which lies inside.
    EXPECT_NEAR(pair->x(), 15.0, 1e-5);
    EXPECT_NEAR(pair->y(), 5.0, 1e-5);
    EXPECT_NEAR(pair->width(), 30.0, 1e-5);
    EXPECT_NEAR(pair->height(), 10.0, 1e-5);
    // The header-only record takes part in the count but adds no child, leaving two.
    ASSERT_EQ(pair->objects().size(), 2u);
    EXPECT_NEAR(pair->objects().front()->x(), -10.0, 1e-5);
    EXPECT_NEAR(pair->objects().back()->x(), 10.0, 1e-5);
    EXPECT_NEAR(pair->objects().back()->y(), 0.0, 1e-5);

    SmartPtr<Object> zeros = object(1);
    EXPECT_TRUE(zeros->objects().empty());
    EXPECT_DOUBLE_EQ(zeros->x(), 0.0);
    EXPECT_DOUBLE_EQ(zeros->width(), 0.0);
}

TEST_F(ViewImporterTest, NestedGroupsPlaceEveryLevelRelativeToItsGroup)
{
    // The inner box lies at 40..50 and the outer one at 0..10, so the outer group covers 0..50
    // with its centre at 25. The inner group's centre at 45 becomes 20 relative to that, its box
    // sits at 0 within it, and the outer box at 5 becomes -20.
    OldFile o = start();
    groupStart(o, 2, "Outer");
    groupStart(o, 1, "Inner");
    box(o, 40, 0, 50, 10);
    groupEnd(o);
    box(o, 0, 0, 10, 10);
    groupEnd(o);
    endMarker(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> outer = object(0);
    EXPECT_NEAR(outer->x(), 25.0, 1e-5);
    EXPECT_NEAR(outer->width(), 50.0, 1e-5);
    SmartPtr<Object> inner = outer->objects().front();
    EXPECT_NEAR(inner->x(), 20.0, 1e-5);
    EXPECT_NEAR(inner->width(), 10.0, 1e-5);
    EXPECT_NEAR(inner->objects().front()->x(), 0.0, 1e-5);
    EXPECT_NEAR(outer->objects().back()->x(), -20.0, 1e-5);
}

// ---- Untrusted input ----------------------------------------------------------------------------

// Byte offsets into a fixture cannot be guessed from the outside, so each bad
// file is built from the good parts and one bad field.
TEST_F(ViewImporterTest, UntrustedLengthsCountsAndNestingStopTheImport)
{
    // Every length or count below is written as the largest int32, so an allocation sized from it
    // would be far above the 1 MiB bound checked after the load.
    const int32_t huge = std::numeric_limits<int32_t>::max();
    const struct
    {
        const char* name;
        std::function<void(OldFile&)> write;
        const char* message;
    } cases[] = {
        {"negative name length", [](OldFile& o) { o.i(1).i(-5); },
         "ViewImporter::loadElement: negative string length -5, import stops\n"},
        {"name beyond the file", [huge](OldFile& o) { o.i(1).i(huge).fixed("abc", 3); },
         "ViewImporter::loadElement: string length 2147483647 needs more than the"},
        {"point count", [huge](OldFile& o) {
             element(o, 2, "Line");
             o.ints(2).f(1).i(0).colour(0, 0, 0).i(0).colour(0, 0, 0).ints(5).i(huge).ints(3);
         }, "ViewImporter::loadElement: point count 2147483647 needs more than"},
        {"child count", [huge](OldFile& o) { groupStart(o, huge); o.ints(3); },
         "ViewImporter::loadElement: child count 2147483647"},
        {"source count", [huge](OldFile& o) { o.i(20).i(huge).ints(4); },
         "ViewImporter::loadData: source count 2147483647"},
        {"variable count", [huge](OldFile& o) { o.i(20).i(1).i(5).i(0).i(huge).i(huge); },
         "ViewImporter::loadData: variable count 2147483647"},
        {"parameter text length", [huge](OldFile& o) {
             o.i(20).i(1).i(5).i(0).i(1).i(1).i(0).fixed("v", 64).fixed("0", 64).i(0).i(huge);
         }, "ViewImporter::loadData: string length 2147483647"},
        {"negative parameter text length", [](OldFile& o) {
             o.i(20).i(1).i(5).i(0).i(1).i(1).i(0).fixed("v", 64).fixed("0", 64).i(0).i(-2);
         }, "ViewImporter::loadData: negative string length -2"},
        {"action count", [huge](OldFile& o) {
             element(o, 14, "Box");
             o.floats(8).ints(4).i(huge);
         }, "ViewImporter::loadActions: action count 2147483647"},
        {"threshold count", [huge](OldFile& o) {
             element(o, 14, "Box");
             o.floats(8).ints(4);
             ActionRecord a;
             OldFile one;
             actions(one, {a});
             // The first list's count sits 60 bytes before the end of the record.
             one.bytes.replace(one.bytes.size() - 52, 4, std::string("\x7f\xff\xff\xff", 4));
             o.bytes += one.bytes;
         }, "ViewImporter::loadActions: threshold count 2147483647"},
        {"text length", [huge](OldFile& o) {
             element(o, 4, "Label");
             o.floats(6).i(1).floats(4).fixed("", 64).ints(10).i(huge).fixed("abc", 4);
         }, "ViewImporter::loadElement: string length 2147483648"},
        {"image beyond the store", [](OldFile& o) {
             element(o, 7, "Picture");
             o.floats(8).colour(1, 0, 0).i(0).fixed("", 128).i(0).i(16385).i(1).i(7).ints(3);
         }, "ViewImporter::loadElement: image size 16385x1 is outside 0..16384 a side, import stops\n"},
        {"image of negative size", [](OldFile& o) {
             element(o, 7, "Picture");
             o.floats(8).colour(1, 0, 0).i(0).fixed("", 128).i(0).i(-1).i(-1).i(7).ints(3);
         }, "image size -1x-1"},
        {"image size past 32 bits", [](OldFile& o) {
             element(o, 7, "Picture");
             o.floats(8).colour(1, 0, 0).i(0).fixed("", 128).i(0).i(16384).i(16384).i(7).ints(3);
         }, "image of 16384x16384 is cut off by the end of the file"},
        {"deep nesting", [](OldFile& o) {
             // One level more than kMaxDepth must be refused at the depth check, not by running
             // out of stack.
             for (int k = 0; k < ViewImporter::kMaxDepth + 1; ++k)
                 groupStart(o, 1);
             box(o, 0, 0, 1, 1);
             for (int k = 0; k < ViewImporter::kMaxDepth + 1; ++k)
                 groupEnd(o);
         }, "ViewImporter::loadElement: groups nested deeper than 256, import stops\n"},
        {"colour without a value", [](OldFile& o) {
             element(o, 1, "Box");
             o.floats(8).i(1).f(1).i(0).colour(std::numeric_limits<float>::infinity(), 0, 0).ints(20);
         }, "ViewImporter::channel: inf is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What comes before the bad record stays in the view.
        OldFile o = start();
        box(o, 0, 0, 10, 10);
        c.write(o);
        box(o, 0, 0, 10, 10);
        endMarker(o);
        // Tracking covers only the load, so the bound applies to the importer and not to building
        // the file or checking results.
        gLargestAllocation = 0;
        gTrackAllocations = true;
        const bool ok = load(o.bytes);
        gTrackAllocations = false;
        EXPECT_FALSE(ok);
        EXPECT_TRUE(printed(c.message)) << tail();
        EXPECT_LT(gLargestAllocation, size_t(1) << 20);
        // The first box was read before the bad record, and it must stay in the view after the
        // import stops.
        ASSERT_FALSE(view.objects().empty());
        EXPECT_EQ(view.objects().front()->propertyObject().name, "Box");
    }

    // Right at the limit the nesting is accepted.
    OldFile o = start();
    // Exactly kMaxDepth levels must still load, which pins the limit from both sides together with
    // the case above.
    for (int k = 0; k < ViewImporter::kMaxDepth; ++k)
        groupStart(o, 1);
    box(o, 0, 0, 1, 1);
    for (int k = 0; k < ViewImporter::kMaxDepth; ++k)
        groupEnd(o);
    endMarker(o);
    EXPECT_TRUE(load(o.bytes));
}

// A file with every record kind: both layouts are cut at every byte.
OldFile richFile(int minor)
{
    // The revision number is passed to the rectangle, the line's actions and the group end, so
    // those records are written in the layout of that minor revision.
    const int revision = 300 + minor;
    ActionRecord colour;
    colour.oldType = 13;
    // Two threshold entries give the colour action a non-empty first list, and the mouse action
    // keeps the defaults, so both list layouts are covered.
    colour.lists[0].entries = {{0.5f, 1, 1, 0, 0}, {2, 2, 0, 1, 0}};
    ActionRecord mouse;
    mouse.oldType = 22;
    OldFile o = start(minor);
    // A data block with two sources comes before the elements, so cuts also fall inside sources,
    // variables and parameters.
    o.i(20).i(2);
    source(o, 606, {"1"}, 1, {{0, "Temp", "5", {{0, "7"}}}});
    source(o, 1, {}, 2, {{0, "Wave", "0", {{0, "1"}, {4, ""}}}});
    // mark() is called after each top-level record; the prefix test treats the lengths recorded in
    // ends as points where a cut file must still load.
    o.mark();
    rectangle(o, Corners{{20, 0, 0, 20}, {0, 0, 10, 10}}, 1, "Box", {colour, mouse}, revision);
    o.mark();
    polyline(o, 13, {{0, 0}, {10, 0}, {10, 10}});
    o.mark();
    ellipse(o, 6, 1, 0, 0, 1, 0, 3);
    o.mark();
    text(o, "DejaVu Sans", "Hi");
    o.mark();
    image(o, 1, 2, std::string(8, '\x7f'));
    o.mark();
    groupStart(o, 2);
    box(o, 0, 0, 10, 10);
    element(o, 5, "Wire");
    o.f(0).f(0).f(5).f(5).f(1).i(0).colour(0, 0, 0).i(1).ints(4);
    actions(o, {colour}, revision);
    groupEnd(o, {mouse}, revision);
    o.mark();
    endMarker(o);
    return o;
}

TEST_F(ViewImporterTest, EveryPrefixOfAFileLoadsWithSmallAllocations)
{
    // The font store builds one atlas per face on first use: a prefix that
    // cuts the text's style field asks for the family's first face.
    FontContainer::instance().renderer("DejaVu Sans", -1, 24);
    // The rich file is built for minors 2 and 3, so every cut is tried in both record layouts.
    for (int minor : {2, 3}) {
        SCOPED_TRACE(minor);
        const OldFile o = richFile(minor);
        // The whole file first: fonts and images reach the stores once.
        ASSERT_TRUE(load(o.bytes)) << tail();
        EXPECT_EQ(view.objects().size(), 6u);
        // Every length from 0 up to the full size is tried, one written file and one fresh View
        // each, so a cut lands inside every field of every record.
        for (size_t n = 0; n <= o.bytes.size(); ++n) {
            View prefix;
            const std::string path = writeOldView(o.bytes.substr(0, n));
            gLargestAllocation = 0;
            gTrackAllocations = true;
            testing::internal::CaptureStdout();
            const bool ok = prefix.loadView(path);
            testing::internal::GetCapturedStdout();
            gTrackAllocations = false;
            // The allocation bound holds for every prefix, whether or not the load succeeds.
            ASSERT_LT(gLargestAllocation, size_t(1) << 20) << "prefix " << n;
            // Between two records the file simply ends.
            const bool boundary = std::find(o.ends.begin(), o.ends.end(), n) != o.ends.end();
            // Only cuts that fall on a recorded boundary must load; other cuts may fail, as long
            // as they fail without a large allocation.
            if (boundary) {
                EXPECT_TRUE(ok) << "prefix " << n;
            }
        }
    }
}

} // namespace

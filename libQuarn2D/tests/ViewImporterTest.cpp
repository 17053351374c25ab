// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSources.h"
#include "Ellipse.h"
#include "FontContainer.h"
#include "Group.h"
#include "Image.h"
#include "ImageContainer.h"
#include "Polygon.h"
#include "Rectangle.h"
#include "Text.h"
#include "View.h"
#include "ViewImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quarn2D;

// ---- Largest single allocation while a load runs ------------------------------------
// Replaces the global allocation functions of this test program (and, through
// symbol interposition, of the library) so that a test can tell that no
// length read from a file turned into an allocation.

namespace {
// Stays false except around the loads a test measures, so that allocations made by gtest, fixture
// building and font or image setup never count toward the peak.
bool gTrackAllocations = false;
// Largest single request seen while tracking is on. Each measured load resets it to 0 first and
// then requires it to stay below 1 MiB (1 << 20). That bound holds only if no length or count read
// from the file was used to size a buffer.
size_t gLargestAllocation = 0;

// Records the request before allocating. A zero-byte request is raised to one byte, so a malloc
// that returns null for size 0 cannot make operator new throw bad_alloc for an empty allocation.
void* allocate(std::size_t size)
{
    if (gTrackAllocations && size > gLargestAllocation)
        gLargestAllocation = size;
    return std::malloc(size ? size : 1);
}
} // namespace

// A throwing new must never return null, so a failed malloc becomes std::bad_alloc.
void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
// The array form forwards to the scalar form, so array allocations are tracked and fail the same
// way.
void* operator new[](std::size_t size)
{
    return operator new(size);
}
// The nothrow forms return null on failure instead of throwing, as callers of these overloads
// expect.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
// Array nothrow form: tracked like the rest, and returns null on failure.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
// Every delete overload releases with free, matching the malloc in allocate. The sized and nothrow
// variants ignore their extra argument.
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

// ---- Fixture writer --------------------------------------------------------------------

// Builds an old view file field by field, big-endian, and remembers where
// each record ends.
struct OldFile
{
    // Writes v as four bytes, most significant first. For example, 3 becomes 00 00 00 03. A
    // negative value goes through the unsigned cast as its two's-complement pattern, so -1 becomes
    // four 0xff bytes.
    OldFile& i(int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        const char b[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
        bytes.append(b, 4);
        return *this;
    }
    // Copies the float's raw bit pattern into an int and writes it big-endian like any other int.
    // The reader therefore sees the float's own bits, not a converted integer.
    OldFile& f(float v)
    {
        int32_t u = 0;
        std::memcpy(&u, &v, 4);
        return i(u);
    }
    // Writes n copies of one int, mostly zeros for fields the tests do not vary.
    OldFile& ints(int n, int32_t v = 0)
    {
        for (int k = 0; k < n; ++k)
            i(v);
        return *this;
    }
    // Writes n copies of one float, used where the content of a block of floats does not matter.
    OldFile& floats(int n, float v = 0.0f)
    {
        for (int k = 0; k < n; ++k)
            f(v);
        return *this;
    }
    // string[n]: the text, zero-padded.
    OldFile& fixed(const std::string& text, int n)
    {
        // Text longer than n is cut to n bytes, and shorter text is zero-filled to exactly n. For
        // example, the 10-character "Quarn View" in a 30-byte field is followed by 20 zero bytes.
        std::string field = text.substr(0, static_cast<size_t>(n));
        field.resize(static_cast<size_t>(n), '\0');
        bytes += field;
        return *this;
    }
    // int length, then string[length].
    OldFile& counted(const std::string& text)
    {
        // The length prefix counts only the text's bytes. No terminator follows, unlike the text
        // content written in text().
        i(static_cast<int32_t>(text.size()));
        bytes += text;
        return *this;
    }
    // Four floats in r, g, b, a order; alpha defaults to opaque.
    OldFile& colour(float r, float g, float b, float a = 1.0f) { return f(r).f(g).f(b).f(a); }
    // Records the offset just past a complete record. The every-prefix test requires a file cut at
    // exactly such an offset to load successfully.
    void mark() { ends.push_back(bytes.size()); }

    // Everything written so far, in file order.
    std::string bytes;
    // Offsets noted by mark(), in increasing order because bytes only grows.
    std::vector<size_t> ends;
};

// A 30-byte zero-padded title, then the major and minor revision. The default 3.3 is one of the
// accepted revisions.
void header(OldFile& o, int major = 3, int minor = 3)
{
    o.fixed("Quarn View", 30).i(major).i(minor);
}

void config(OldFile& o, float r = 0.0f, float g = 0.0f, float b = 0.0f)
{
    // Workspace x 10, y 20, width 300, height 200, then the background r, g, b and four zero ints.
    // The configuration test expects exactly these four workspace values back.
    o.f(10).f(20).f(300).f(200).f(r).f(g).f(b).ints(4);
    o.mark();
}

// A file up to its first record, in revision 3.minor.
OldFile start(int minor = 3)
{
    // The header and configuration end at the first mark, so a file cut there is an empty view
    // that must still load.
    OldFile o;
    header(o, 3, minor);
    config(o);
    return o;
}

void element(OldFile& o, int type, const std::string& name)
{
    // Every element record opens with its type, a counted name and a counted info text, here
    // always "info". The type-specific fields follow.
    o.i(type).counted(name).counted("info");
}

struct Entry
{
    // Written, together with a zero float, before value (see the entry loop in actions), so each
    // entry takes six 4-byte fields.
    float threshold;
    int value;
    float r, g, b;
};

struct List
{
    // Range bounds written ahead of the entry count; the colour action test expects them back as
    // the thresholds' min and max.
    float min = 0.0f;
    float max = 1.0f;
    std::vector<Entry> entries;
};

struct ActionRecord
{
    // Old action type number; the action test covers 0 to 23 and the new type each becomes.
    int oldType = 1;
    std::string variable = "Temp";
    // Input and output ranges. The common-mapping check expects in2 and out2 to arrive as input2
    // 100 and output2 10.
    float in1 = 0, in2 = 100, out1 = 0, out2 = 10;
    int limit = 1;
    // Anchor code; code 3 gives the scale and rotate centre 0.5, 0.5 in the action test.
    int anchor = 9;
    std::string format = "%5.1f";
    // Mouse settings; the revision-dependent meanings of setSelector and incSelector are exercised
    // by the two action tests.
    int button = 0, kind = 0, setSelector = 0, incSelector = 1;
    float increment = 1, loopMin = 0, loopMax = 10;
    int activeInvisible = 0;
    // Written only in the 3.3 layout. Revision 3.2 writes six 7s in their place, and its visible
    // rule is fixed to type 0, value 1.
    int visibleType = 1, visibleValue = 3;
    // Five threshold lists, written in order. Colour actions read lists[0], the line width action
    // lists[1], and the revision 3.2 visible rule lists[3].
    List lists[5];
};

void actions(OldFile& o, const std::vector<ActionRecord>& records, int revision = 303)
{
    // Revision 302 is the 3.2 layout; any other value writes the 3.3 layout.
    const bool old = revision == 302;
    // The action count comes first, so an empty list still writes a single zero int.
    o.i(static_cast<int32_t>(records.size()));
    for (const ActionRecord& a : records) {
        // A leading zero, the old type, a 64-byte variable name and a second 64-byte text that the
        // tests never check.
        o.i(0).i(a.oldType).fixed(a.variable, 64).fixed("unused", 64);
        o.f(a.in1).f(a.in2).f(a.out1).f(a.out2);
        // The 3.3 layout has a limit flag here; 3.2 has none, which is why those actions come back
        // with limit false.
        if (!old)
            o.i(a.limit);
        o.floats(8).i(a.anchor).fixed(a.format, 64).i(0).f(0);
        // In 3.2 an extra int follows, which keeps the following mouse fields at their positions.
        if (old)
            o.i(0);
        o.i(a.button).i(a.kind).i(a.setSelector).i(a.incSelector);
        o.f(a.increment).f(a.loopMin).f(a.loopMax).i(a.activeInvisible).fixed("", 64);
        if (old)
            o.ints(6, 7);
        else
            o.i(a.visibleType).i(a.visibleValue).ints(8);
        // Each list is min, max, count, then 24 bytes per entry. An empty list is therefore 12
        // bytes, and a default record's five lists fill its last 60 bytes.
        for (const List& list : a.lists) {
            o.f(list.min).f(list.max).i(static_cast<int32_t>(list.entries.size()));
            for (const Entry& e : list.entries)
                o.f(e.threshold).f(0).i(e.value).f(e.r).f(e.g).f(e.b);
        }
    }
}

struct Corners
{
    // Corner k is (x[k], y[k]). The importer derives size and rotation from the order of the
    // corners, not only from their positions.
    float x[4], y[4];
};

void rectangle(OldFile& o, const Corners& c, int type = 1, const std::string& name = "Box",
               const std::vector<ActionRecord>& acts = {}, int revision = 303)
{
    // Type 1 is the rotated rectangle; type 14 is the plain rectangle that has no line or fill
    // block.
    element(o, type, name);
    for (int k = 0; k < 4; ++k)
        o.f(c.x[k]).f(c.y[k]);
    if (type == 14) {
        // Type 14 writes four zero ints instead of the style block. The test expects default line,
        // fill and pattern for it.
        o.ints(4);
    } else {
        // The rectangle test expects this colour as 255, 127, 0 and the stroke code 2 as stipple
        // id 3.
        o.i(1).f(3).i(2).colour(1, 0.5f, 0, 1); // line: on, width 3, stroke 2
        o.i(0).colour(0, 0, 1, 1);               // fill: off
        o.i(0).i(5).ints(3);                     // antialias off, pattern 5
    }
    actions(o, acts, revision);
}

// An axis-aligned box from (x0, y0) to (x1, y1).
void box(OldFile& o, float x0, float y0, float x1, float y1, const std::vector<ActionRecord>& acts = {})
{
    // Corners run (x0,y1), (x0,y0), (x1,y0), (x1,y1), the same order as the "upright" rectangle
    // case, so the box stays unrotated. For example, box(0, 0, 10, 10) is centred at (5, 5) and is
    // 10 wide and 10 high.
    rectangle(o, Corners{{x0, x0, x1, x1}, {y1, y0, y0, y1}}, 1, "Box", acts);
}

struct Point
{
    float x, y;
};

void polyline(OldFile& o, int type, const std::vector<Point>& points, const std::string& name = "Line")
{
    element(o, type, name);
    // Line width 4 in green and a blue fill flag; the polyline test expects width 4, a bevel
    // joint, stipple 1 and a solid fill.
    o.i(0).i(1).f(4).i(0).colour(0, 1, 0).i(1).colour(0, 0, 1).i(1);
    // Only the closed type 13 carries pattern 6; open polylines write 0 there, matching the test's
    // expected pattern ids.
    if (type == 13)
        o.i(6).ints(3);
    else
        o.ints(4);
    // The point count is written first; each point follows as a zero int, then x and y.
    o.i(static_cast<int32_t>(points.size()));
    for (const Point& p : points)
        o.i(0).f(p.x).f(p.y);
    // Polylines carry an empty action list, which is just the zero count.
    actions(o, {});
}

void ellipse(OldFile& o, int type, float a, float b, float c, float d, float start, float end)
{
    element(o, type, "Round");
    // Centre (50, 60), a 2x2 transform a, b, c, d, then the start and end angles in radians.
    o.f(50).f(60).f(a).f(b).f(c).f(d).f(start).f(end);
    // The ellipse test expects a miter joint, pattern 3 and this second colour, green, as the
    // fill.
    o.i(1).f(2).i(0).colour(1, 0, 0).i(1).colour(0, 1, 0).i(1).i(3).ints(3);
    actions(o, {});
}

void text(OldFile& o, const std::string& family, const std::string& content, int style = 1)
{
    element(o, 4, "Label");
    // Position (30, 40), blue colour, alignment 9, an identity 2x2 matrix, a 64-byte family, the
    // style, a zero, size 24 and seven zero ints.
    o.f(30).f(40).colour(0, 0, 1).i(9).f(1).f(0).f(0).f(1).fixed(family, 64).i(style).i(0).i(24).ints(7);
    // The content is written as its length followed by length+1 bytes, so one zero byte ends it.
    // Empty content is a zero length and a single zero byte.
    o.i(static_cast<int32_t>(content.size())).fixed(content, static_cast<int>(content.size()) + 1);
    actions(o, {});
}

void image(OldFile& o, int width, int height, const std::string& pixels)
{
    element(o, 7, "Picture");
    // The same corner order as box() on a box from (0,0) to (8,4), which the image test expects as
    // width 8 and height 4.
    const Corners c{{0, 0, 8, 8}, {4, 0, 0, 4}};
    for (int k = 0; k < 4; ++k)
        o.f(c.x[k]).f(c.y[k]);
    // A 128-byte file name, then width and height. In these fixtures the raw pixels take four
    // bytes each: 2x2 is 16 bytes and 1x2 is 8.
    o.colour(1, 0, 0).i(0).fixed("picture.png", 128).i(0).i(width).i(height).i(7).ints(3);
    // The pixels are appended raw, straight after the header, with no length of their own.
    o.bytes += pixels;
    actions(o, {});
}

void groupStart(OldFile& o, int children, const std::string& name = "Group")
{
    // A group header is followed by its child count and then by exactly that many child records.
    element(o, 8, name);
    o.i(children);
}

void groupEnd(OldFile& o, const std::vector<ActionRecord>& acts = {}, int revision = 303)
{
    // A group's own actions are read after all of its children, so groupStart and groupEnd must be
    // paired around the children.
    actions(o, acts, revision);
}

void end(OldFile& o)
{
    // Type -1 ends the element sequence.
    o.i(-1);
}

// ---- Running the importer ------------------------------------------------------------------

const std::string& workDir()
{
    // The directory is created once, on first use. mkdtemp fills in the X's, and if it fails /tmp
    // is used instead.
    static const std::string dir = [] {
        char pattern[] = "/tmp/quarnViewImporterTestXXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

struct Cleanup : testing::Environment
{
    // Runs once after all tests and removes the directory with every file written into it.
    void TearDown() override { std::filesystem::remove_all(workDir()); }
};

// Registering during static initialisation puts the environment in place before the test run
// starts; gtest takes ownership of the pointer.
const bool kEnvironment = [] {
    testing::AddGlobalTestEnvironment(new Cleanup);
    return true;
}();

std::string writeFile(const std::string& bytes, const std::string& name = "view.q")
{
    // Every call with the default name reuses the same path, and the file is truncated first, so
    // each load sees only the bytes just written.
    const std::string path = workDir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

class ViewImporterTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Fonts are searched relative to the working directory, so tests that load text need the
        // runner started where ../fonts/ exists.
        FontContainer& store = FontContainer::instance();
        store.addPath("../fonts/");
        store.scanFonts();
    }

    // Loads the bytes through the view, keeping what was printed.
    bool load(const std::string& bytes)
    {
        // The importer reports through stdout; the capture lets printed() look for its messages
        // after the load.
        testing::internal::CaptureStdout();
        const bool ok = view.loadView(writeFile(bytes));
        output = testing::internal::GetCapturedStdout();
        return ok;
    }
    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }

    // A linear walk over the view's object list that returns a null SmartPtr when index is past
    // the end. Callers check the size first.
    SmartPtr<Object> object(size_t index)
    {
        size_t k = 0;
        for (SmartPtr<Object>& o : view.objects())
            if (k++ == index)
                return o;
        return SmartPtr<Object>();
    }
    // Dereferences object(index) directly, so index must name an existing object that has at least
    // one action.
    SmartPtr<Action> firstAction(size_t index = 0) { return object(index)->actions().first(); }

    View view;
    std::string output;
};

void expectColour(const Color& c, int r, int g, int b, int a)
{
    // Channels are compared as 0-255 integers, which is how the tests check conversions such as
    // 0.5 becoming 127.
    EXPECT_EQ(c.r(), r);
    EXPECT_EQ(c.g(), g);
    EXPECT_EQ(c.b(), b);
    EXPECT_EQ(c.a(), a);
}

// ---- Header, configuration, records ------------------------------------------------------------

TEST_F(ViewImporterTest, OnlyRevisionsThreeTwoToThreeFourAreAccepted)
{
    const struct
    {
        int major, minor;
        bool accepted;
    } cases[] = {{3, 1, false}, {3, 2, true}, {3, 3, true}, {3, 4, true}, {3, 5, false}, {4, 3, false},
                 {21474837, 4800, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        OldFile o;
        header(o, c.major, c.minor);
        config(o);
        // A box after the configuration shows an accepted revision really reads records: one
        // object is expected only then.
        box(o, 0, 0, 10, 10);
        end(o);
        EXPECT_EQ(load(o.bytes), c.accepted);
        const std::string refused =
            "ViewImporter wrong revision " + std::to_string(c.major) + "." + std::to_string(c.minor) + "\n";
        EXPECT_EQ(printed(refused), !c.accepted);
        // The view is reused across cases, and a refused load is expected to leave it with no
        // objects.
        EXPECT_EQ(view.objects().size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(ViewImporterTest, ConfigurationSetsTheWorkspaceAndWrapsTheBackgroundChannels)
{
    const struct
    {
        float r, g, b;
        int expected[3];
    } cases[] = {{1.0f, 0.5f, 0.0f, {255, 127, 0}}, {1.5f, -0.5f, 2.0f, {126, 129, 254}}};
    for (const auto& c : cases) {
        // A fresh view per case keeps a previous case's workspace from passing unnoticed.
        View fresh;
        OldFile o;
        header(o);
        config(o, c.r, c.g, c.b);
        // The file ends after the configuration: an empty view, loaded.
        const std::string path = writeFile(o.bytes);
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
    // Only red is NaN; truncating it to an integer would be undefined, so the expected outcome is
    // a refused load.
    config(o, std::numeric_limits<float>::quiet_NaN());
    end(o);
    EXPECT_FALSE(load(o.bytes));
    EXPECT_TRUE(printed("ViewImporter::channel: nan is not a whole number in the int range, import stops\n"));
}

TEST_F(ViewImporterTest, HeaderOnlyAndIgnoredTypesKeepTheRecordsInStep)
{
    OldFile o = start();
    // Types 9, 15 and -2 carry nothing past the common header; the next record starts directly
    // after it.
    element(o, 9, "nine");
    element(o, 15, "fifteen");
    element(o, -2, "minus two");
    element(o, 0, "zero");
    // Type 0 is followed by 328 bytes, type 11 by 104 and type 12 by 96. If any skip length were
    // wrong, the box would be read from the wrong offset and would not come back as the single
    // "Box".
    o.bytes += std::string(328, 'x');
    element(o, 11, "eleven");
    o.bytes += std::string(104, 'x');
    element(o, 12, "twelve");
    o.bytes += std::string(96, 'x');
    box(o, 0, 0, 10, 10);
    end(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.objects().size(), 1u);
    EXPECT_EQ(object(0)->propertyObject().name, "Box");
    // Type -2 prints a BEGIN and END trace with its name.
    EXPECT_TRUE(printed("-------------- BEGIN ----------------- -2 minus two\n"
                        "-------------- END ----------------- minus two\n"));
}

// ---- Element records ----------------------------------------------------------------------------

TEST_F(ViewImporterTest, RectangleComesFromItsCornersInEitherOrder)
{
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OldFile o = start();
        rectangle(o, c.corners, c.type);
        end(o);
        ASSERT_TRUE(load(o.bytes));
        ASSERT_EQ(view.objects().size(), 1u);
        SmartPtr<Object> r = object(0);
        ASSERT_NE(dynamic_cast<Rectangle*>(r.get()), nullptr);
        EXPECT_EQ(r->propertyObject().name, "Box");
        EXPECT_NEAR(r->propertyRectangle().width, c.width, 1e-5);
        EXPECT_NEAR(r->propertyRectangle().height, c.height, 1e-5);
        // The centre is the mean of the corners in every case: x 10, y 5.
        EXPECT_NEAR(r->x(), 10.0, 1e-5);
        EXPECT_NEAR(r->y(), 5.0, 1e-5);
        EXPECT_NEAR(r->matrix()[0][0], c.m00, 1e-6);
        EXPECT_NEAR(r->matrix()[0][1], c.m01, 1e-6);
        // The bounding width and height are checked only after these two calls.
        r->selectionVertexList();
        r->calcOutline();
        // For "turned", the object is 10 by 20 in its own axes, but the quarter turn makes its
        // bounding box 20 by 10, the same area as "upright".
        EXPECT_NEAR(r->width(), c.boxWidth, 1e-3);
        EXPECT_NEAR(r->height(), c.boxHeight, 1e-3);

        const PropertyLine line = r->propertyLine();
        const PropertyFill fill = r->propertyFill();
        // Type 14 wrote no style block, so only default line, fill and pattern can be expected.
        if (c.type == 14) {
            EXPECT_EQ(line.lineType(), PropertyLine::LineNone);
            EXPECT_EQ(fill.fillType(), PropertyFill::FillNone);
            EXPECT_EQ(fill.fillPatternId(), PropertyFill().fillPatternId());
            continue;
        }
        EXPECT_EQ(line.lineType(), PropertyLine::LineSolid);
        EXPECT_DOUBLE_EQ(line.lineWidth(), 3.0);
        // The tests expect each stored stroke code plus one: 2 gives 3 here, 4 gives 5 for the
        // line record and 0 gives 1 for the polyline.
        EXPECT_EQ(line.lineStippleId(), 3);
        EXPECT_EQ(line.jointStyle(), PropertyLine::JointMiter);
        expectColour(line.color(), 255, 127, 0, 255);
        EXPECT_EQ(fill.fillType(), PropertyFill::FillNone);
        expectColour(fill.color(), 0, 0, 255, 255);
        EXPECT_EQ(fill.fillPatternId(), 5);
    }
}

TEST_F(ViewImporterTest, PolylinesDropPointsCloseToThePointReadBeforeThem)
{
    const struct
    {
        const char* name;
        int type;
        std::vector<Point> points;
        std::vector<Point> kept; // relative to the centre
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
        end(o);
        ASSERT_TRUE(load(o.bytes));
        ASSERT_EQ(view.objects().size(), 1u);
        SmartPtr<Object> p = object(0);
        ASSERT_NE(dynamic_cast<Polygon*>(p.get()), nullptr);
        EXPECT_NEAR(p->x(), c.x, 1e-5);
        EXPECT_NEAR(p->y(), c.y, 1e-5);
        const PropertyPolygon polygon = p->propertyPolygon();
        EXPECT_EQ(polygon.closed, c.type == 13);
        ASSERT_EQ(polygon.points.size(), c.kept.size());
        for (size_t k = 0; k < c.kept.size(); ++k) {
            // Every kept point arrives with type 2, whatever the record's type.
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
    OldFile o = start();
    // Both points fall away (origin and near neighbour), and the second polyline has none. Both
    // are skipped, and the box after them must still be read in step.
    polyline(o, 2, {{0, 0}, {0.005f, 0}});
    polyline(o, 13, {});
    box(o, 0, 0, 10, 10);
    end(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.objects().size(), 1u);
    EXPECT_EQ(object(0)->propertyObject().name, "Box");
    EXPECT_TRUE(printed("ViewImporter::loadElement: polyline <Line> keeps no point, skipped\n"));
}

TEST_F(ViewImporterTest, LineKeepsBothEndsAWholeWidthAndAlwaysALine)
{
    OldFile o = start();
    element(o, 5, "Wire");
    // Two points only 0.001 apart: a line keeps both. Its width 2.9 arrives as 2, the whole part,
    // and stroke code 4 arrives as stipple 5.
    o.f(0).f(0).f(0.001f).f(0).f(2.9f).i(4).colour(0, 0, 1).i(1).ints(4);
    actions(o, {});
    end(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> p = object(0);
    ASSERT_EQ(p->propertyPolygon().points.size(), 2u);
    EXPECT_FALSE(p->propertyPolygon().closed);
    // x is the midpoint of 0 and 0.001.
    EXPECT_NEAR(p->x(), 0.0005, 1e-7);
    EXPECT_DOUBLE_EQ(p->propertyLine().lineWidth(), 2.0);
    EXPECT_EQ(p->propertyLine().lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(p->propertyLine().lineStippleId(), 5);
    EXPECT_EQ(p->propertyFill().fillType(), PropertyFill::FillNone);

    // A width that has no whole number stops the import.
    OldFile bad = start();
    element(bad, 5, "Wire");
    // An infinite width has no whole number, so the import stops rather than converting it.
    bad.f(0).f(0).f(10).f(0).f(std::numeric_limits<float>::infinity()).i(0).colour(0, 0, 1).i(1).ints(4);
    actions(bad, {});
    end(bad);
    EXPECT_FALSE(load(bad.bytes));
}

TEST_F(ViewImporterTest, EllipseAnglesAndScalingFollowTheRecordType)
{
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
        end(o);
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
    OldFile o = start();
    // The bracketed part after the family name is expected to be dropped, leaving "Courier".
    text(o, "Courier [monospace]", "Hello", 2);
    // Empty content must still load as a text object with empty text.
    text(o, "DejaVu Sans", "", 2);
    end(o);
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
    // The record's colour, blue, is expected on both line and fill, with no line drawn and a solid
    // fill.
    EXPECT_EQ(t->propertyLine().lineType(), PropertyLine::LineNone);
    expectColour(t->propertyLine().color(), 0, 0, 255, 255);
    EXPECT_EQ(t->propertyFill().fillType(), PropertyFill::FillSolid);
    expectColour(t->propertyFill().color(), 0, 0, 255, 255);
    EXPECT_GT(t->width(), 0.0);
    EXPECT_TRUE(printed("TEXT Family <Courier> size 24 style 2\n"));
    EXPECT_TRUE(printed("mat4x4((1.000000, 0.000000, 0.000000, 0.000000), (0.000000, 1.000000, 0.000000, "
                        "0.000000), (0.000000, 0.000000, 1.000000, 0.000000), (0.000000, 0.000000, 0.000000, "
                        "1.000000))\n"));
    EXPECT_EQ(object(1)->propertyText().text, "");
}

TEST_F(ViewImporterTest, ImageBecomesARectangleFilledWithTheStoredImage)
{
    // 16 bytes for 2x2 pixels; the stored image must equal them byte for byte.
    const std::string pixels("\x01\x02\x03\xff\x04\x05\x06\xff\x07\x08\x09\xff\x0a\x0b\x0c\xff", 16);
    OldFile o = start();
    image(o, 2, 2, pixels);
    end(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> r = object(0);
    EXPECT_NEAR(r->propertyRectangle().width, 8.0, 1e-5);
    EXPECT_NEAR(r->propertyRectangle().height, 4.0, 1e-5);
    const PropertyFill fill = r->propertyFill();
    EXPECT_EQ(fill.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(fill.fillPatternId(), -1);
    // The record's red colour is not used: the fill is expected white with pattern -1, and the
    // picture comes through the texture's image id.
    expectColour(fill.color(), 255, 255, 255, 255);
    EXPECT_EQ(r->propertyLine().lineType(), PropertyLine::LineNone);
    SmartPtr<Image> stored = ImageContainer::instance().getImage(fill.texture().imageId);
    ASSERT_FALSE(stored.isNull());
    ASSERT_EQ(stored->byteCount(), 16u);
    EXPECT_EQ(std::memcmp(stored->data(), pixels.data(), 16), 0);

    // Pixels cut off by the end of the file are not made up.
    OldFile cut = start();
    element(cut, 7, "Picture");
    cut.floats(8).colour(1, 0, 0).i(0).fixed("", 128).i(0).i(2).i(2).i(7).ints(3);
    // One byte short of the 16 the 2x2 header requires.
    cut.bytes += pixels.substr(0, 15);
    EXPECT_FALSE(load(cut.bytes));
    EXPECT_TRUE(printed("ViewImporter::loadElement: image of 2x2 is cut off by the end of the file, import stops\n"));
    EXPECT_EQ(view.objects().size(), 1u);
}

TEST_F(ViewImporterTest, GroupTakesTheUnionOfItsChildrenAndHoldsThemRelative)
{
    OldFile o = start();
    groupStart(o, 3, "Pair");
    // The union spans x 0 to 30 and y 0 to 10, so the group is centred at (15, 5) and is 30 wide.
    // Its two boxes sit at -10 and +10 relative to that centre.
    box(o, 0, 0, 10, 10);
    element(o, 9, "header only");
    box(o, 20, 0, 30, 10);
    groupEnd(o);
    groupStart(o, 2, "Zeros");
    element(o, 0, "a");
    // Children that are skipped with zero-filled bodies leave the group with no objects, at 0 with
    // width 0.
    o.bytes += std::string(328, '\0');
    element(o, 12, "b");
    o.bytes += std::string(96, '\0');
    groupEnd(o);
    end(o);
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
    OldFile o = start();
    groupStart(o, 2, "Outer");
    groupStart(o, 1, "Inner");
    // The inner box spans 40 to 50 and the outer box 0 to 10, so the outer group spans 0 to 50,
    // centre 25 and width 50. The inner group at 45 sits at +20, its box at 0 within it, and the
    // outer box at 5 sits at -20.
    box(o, 40, 0, 50, 10);
    groupEnd(o);
    box(o, 0, 0, 10, 10);
    groupEnd(o);
    end(o);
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

// ---- Data sources ------------------------------------------------------------------------------

struct OldVariable
{
    // Variable type; 6 wraps the first parameter as an expression and 3 yields a numeric second
    // property in the data test.
    int vtype;
    std::string name;
    std::string defaultText;
    // No count is written for these, so every variable must hold exactly the source's
    // varParamCount pairs, or the records fall out of step.
    std::vector<std::pair<int, std::string>> parameters;
};

void source(OldFile& o, int type, const std::vector<std::string>& settings, int varParamCount,
            const std::vector<OldVariable>& variables)
{
    // Type, number of settings, then the number of parameters per variable.
    o.i(type).i(static_cast<int32_t>(settings.size())).i(varParamCount);
    for (size_t k = 0; k < settings.size(); ++k)
        o.i(static_cast<int32_t>(100 + k)).fixed(settings[k], 64);
    o.i(static_cast<int32_t>(variables.size()));
    for (const OldVariable& v : variables) {
        o.i(v.vtype).fixed(v.name, 64).fixed(v.defaultText, 64);
        for (const auto& p : v.parameters)
            o.i(p.first).counted(p.second);
    }
}

TEST_F(ViewImporterTest, DataSourceBlockMapsTypesSettingsAndVariables)
{
    OldFile o = start();
    // Record type 20 opens a block of data sources among the element records; 6 sources follow.
    o.i(20).i(6);
    source(o, 606, {"12.5", "text"}, 0, {{0, "Temp", "21.5", {}}});
    source(o, 2, {}, 2, {{0, "Level", "1", {{0, "12.5"}, {0, ""}}}, {0, "Flow", "1", {{7, ""}, {1, "x"}}}});
    source(o, 3, {}, 0, {{0, "Lost", "0", {}}});
    source(o, 1, {}, 2, {{0, "Wave", "0", {{0, "1"}, {4, ""}}}, {0, "Slow", "0", {{0, "1"}, {10, ""}}}});
    source(o, 6, {}, 1, {{6, "Sum", "0", {{0, "a+b"}}}, {6, "None", "0", {{0, ""}}}, {2, "Plain", "0", {{0, "3"}}}});
    source(o, 4, {}, 0, {{3, "Port", "0", {}}});
    o.mark();
    end(o);
    ASSERT_TRUE(load(o.bytes));
    ASSERT_EQ(view.dataSources().size(), 6u);
    std::vector<DataSource*> s;
    for (SmartPtr<DataSource>& d : view.dataSources())
        s.push_back(d.get());

    EXPECT_EQ(s[0]->info()->id, 5);
    // A setting's text is kept; its number is the parsed value, and "text", which does not parse,
    // gives 0.
    EXPECT_EQ(s[0]->dsProperty(0).text, "12.5");
    EXPECT_DOUBLE_EQ(s[0]->dsProperty(0).number, 12.5);
    EXPECT_EQ(s[0]->dsProperty(1).text, "text");
    EXPECT_DOUBLE_EQ(s[0]->dsProperty(1).number, 0.0);
    ASSERT_EQ(s[0]->variables().size(), 1u);
    EXPECT_EQ(s[0]->variables()[0].name(), "Temp");
    EXPECT_EQ(s[0]->variables()[0].dsDefault().text, "21.5");
    EXPECT_DOUBLE_EQ(s[0]->variables()[0].dsDefault().number, 21.5);

    // Old type 2: the first parameter is the default; an empty text takes the number.
    EXPECT_EQ(s[1]->info()->id, 5);
    const DsVariable& level = s[1]->variables()[0];
    EXPECT_EQ(level.dsDefault().text, "12.5");
    EXPECT_DOUBLE_EQ(level.dsDefault().number, 12.5);
    DsVariable flow = s[1]->variables()[1];
    EXPECT_EQ(flow.dsDefault().text, "");
    // An empty text takes the number, printed with six decimals.
    EXPECT_EQ(flow.dsProperty(0).text, "7.000000");
    EXPECT_DOUBLE_EQ(flow.dsProperty(0).number, 7.0);
    EXPECT_EQ(flow.dsProperty(1).text, "x");

    // Only the type that had no registry entry prints the replacement line.
    EXPECT_EQ(s[2]->info()->id, 5);
    EXPECT_TRUE(printed("Error datasource 3 not found, replacing bei Int datasource !\n"));
    EXPECT_FALSE(printed("Error datasource 606"));
    EXPECT_FALSE(printed("Error datasource 5 "));

    // Generated signals: frequency codes 0..9, anything else as read.
    EXPECT_EQ(s[3]->info()->id, 1);
    DsVariable wave = s[3]->variables()[0];
    EXPECT_EQ(wave.dsProperty(1).text, "0.200000");
    EXPECT_DOUBLE_EQ(wave.dsProperty(1).number, 0.2);
    DsVariable slow = s[3]->variables()[1];
    EXPECT_EQ(slow.dsProperty(1).text, "10.000000");

    EXPECT_EQ(s[4]->info()->id, 6);
    DsVariable sum = s[4]->variables()[0];
    // Type 6 wraps the parameter as "int (...)", even when empty, while vtype 2 keeps "3" as
    // written.
    EXPECT_EQ(sum.dsProperty(0).text, "int (a+b)");
    EXPECT_DOUBLE_EQ(sum.dsProperty(0).number, 0.0);
    DsVariable none = s[4]->variables()[1];
    EXPECT_EQ(none.dsProperty(0).text, "int ()");
    DsVariable plain = s[4]->variables()[2];
    EXPECT_EQ(plain.dsProperty(0).text, "3");

    EXPECT_EQ(s[5]->info()->id, 4);
    DsVariable port = s[5]->variables()[0];
    // Type 4 with vtype 3 gives a second property of 3.
    EXPECT_EQ(port.dsProperty(1).text, "3.000000");
    EXPECT_DOUBLE_EQ(port.dsProperty(1).number, 3.0);
}

TEST_F(ViewImporterTest, ActionVariablesAreReboundToTheirSources)
{
    ActionRecord temp;
    temp.variable = "Temp";
    ActionRecord other;
    other.variable = "Elsewhere";
    OldFile o = start();
    groupStart(o, 1);
    box(o, 0, 0, 10, 10, {temp});
    groupEnd(o, {temp, other});
    // The block may follow the objects that use its variables.
    o.i(20).i(1);
    source(o, 606, {}, 0, {{0, "Temp", "0", {}}});
    o.mark();
    end(o);
    ASSERT_TRUE(load(o.bytes));
    SmartPtr<Object> group = object(0);
    ASSERT_EQ(group->actions().size(), 2u);
    // A variable found in a source gets that source's name as a prefix, while one found nowhere
    // stays unchanged.
    EXPECT_EQ(group->actions().front()->actionParameter().variable, "InternalData.Temp");
    EXPECT_EQ(group->actions().back()->actionParameter().variable, "Elsewhere");
    EXPECT_EQ(group->objects().front()->actions().front()->actionParameter().variable, "InternalData.Temp");

    ViewImporter importer;
    EXPECT_EQ(importer.dataSourceName(&view, "Temp"), "InternalData");
    // Lookup is case-sensitive: "temp" finds no source and gives an empty name.
    EXPECT_EQ(importer.dataSourceName(&view, "temp"), "");
}

// ---- Actions -----------------------------------------------------------------------------------

TEST_F(ViewImporterTest, ActionRecordsBecomeTheirNewTypes)
{
    List colours;
    colours.min = -5;
    colours.max = 5;
    // Entry 1.5, 2 with colour (1, 0.5, 0) is expected back as threshold 1.5, value 2 and 255,
    // 127, 0.
    colours.entries = {{1.5f, 2, 1, 0.5f, 0}, {3, 4, 0, 0, 1}};
    List widths;
    widths.entries = {{0, 8, 0, 0, 0}};

    const struct
    {
        int oldType;
        EActionType type;
        std::function<void(const Action&)> check;
    } cases[] = {
        {0, ActionText,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterText().text, "%5.1f");
             EXPECT_EQ(a.actionParameterText().textFormat, TextFormatNone);
         }},
        {1, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().axis, 0); }},
        {2, ActionTranslate,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterTranslate().axis, 1);
             EXPECT_EQ(a.actionParameterTranslate().type, 0);
         }},
        {3, ActionScale,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterScale().axis, 0);
             EXPECT_DOUBLE_EQ(a.actionParameterScale().cx, 0.5);
             EXPECT_DOUBLE_EQ(a.actionParameterScale().cy, 0.5);
         }},
        {4, ActionScale, [](const Action& a) { EXPECT_EQ(a.actionParameterScale().axis, 1); }},
        {5, ActionRotate,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterRotate().axis, 2);
             EXPECT_EQ(a.actionParameterRotate().type, 0);
             EXPECT_DOUBLE_EQ(a.actionParameterRotate().cx, 0.5);
             EXPECT_DOUBLE_EQ(a.actionParameterRotate().cy, 0.5);
             EXPECT_DOUBLE_EQ(a.actionParameterRotate().cz, 0.0);
         }},
        {6, ActionNone, [](const Action& a) { EXPECT_EQ(a.name(), "-"); }},
        {7, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().type, 2); }},
        {8, ActionTranslate,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterTranslate().axis, 1);
             EXPECT_EQ(a.actionParameterTranslate().type, 2);
         }},
        {9, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().type, 1); }},
        {10, ActionTranslate, [](const Action& a) { EXPECT_EQ(a.actionParameterTranslate().axis, 1); }},
        {11, ActionNone, nullptr},
        {12, ActionLineColor,
         [](const Action& a) {
             const ActionParameterColor p = a.actionParameterColor();
             EXPECT_EQ(p.type, 0);
             EXPECT_EQ(p.component, 0);
             expectColour(p.color1, 255, 0, 0, 255);
             EXPECT_DOUBLE_EQ(p.thresholds.min, -5.0);
             EXPECT_DOUBLE_EQ(p.thresholds.max, 5.0);
             ASSERT_EQ(p.thresholds.values.size(), 2u);
             EXPECT_DOUBLE_EQ(p.thresholds.values[0].threshold, 1.5);
             EXPECT_DOUBLE_EQ(p.thresholds.values[0].value, 2.0);
             EXPECT_TRUE(p.thresholds.values[0].visible);
             expectColour(p.thresholds.values[0].color, 255, 127, 0, 255);
             expectColour(p.thresholds.values[1].color, 0, 0, 255, 255);
         }},
        {13, ActionFillColor,
         [](const Action& a) { EXPECT_EQ(a.actionParameterColor().thresholds.values.size(), 2u); }},
        {14, ActionLineWidth,
         [](const Action& a) {
             ASSERT_EQ(a.actionParameterLineWidth().thresholds.values.size(), 1u);
             EXPECT_DOUBLE_EQ(a.actionParameterLineWidth().thresholds.values[0].value, 8.0);
         }},
        {15, ActionLineStyle,
         [](const Action& a) { EXPECT_TRUE(a.actionParameterLineStyle().thresholds.values.empty()); }},
        {16, ActionScale, [](const Action& a) { EXPECT_EQ(a.actionParameterScale().axis, 3); }},
        {17, ActionVisible,
         [](const Action& a) {
             EXPECT_EQ(a.actionParameterVisible().type, 1);
             EXPECT_EQ(a.actionParameterVisible().value, 3);
             EXPECT_TRUE(a.actionParameterVisible().thresholds.values.empty());
         }},
        {18, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 2); }},
        {19, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 3); }},
        {20, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 1); }},
        {21, ActionFill, [](const Action& a) { EXPECT_EQ(a.actionParameterFill().type, 0); }},
        {22, ActionMouseInput,
         [](const Action& a) {
             const ActionParameterMouse p = a.actionParameterMouse();
             EXPECT_EQ(p.mouseButton, MouseButtonRight);
             EXPECT_EQ(p.mouseAction, MouseMoveX);
             EXPECT_EQ(p.mouseSetMode, 0);
             // Increment 0.5 with incSelector 0 is expected as -0.5 and increment mode 2. In the
             // 3.2 test, incSelector 1 keeps +0.5 and gives mode 1.
             EXPECT_DOUBLE_EQ(p.incValue, -0.5);
             EXPECT_EQ(p.mouseIncMode, 2);
             EXPECT_DOUBLE_EQ(p.loopMin, -1.0);
             EXPECT_DOUBLE_EQ(p.loopMax, 4.0);
             EXPECT_TRUE(p.activeInvisible);
         }},
        {23, ActionNone, nullptr},
    };

    std::vector<ActionRecord> records;
    for (const auto& c : cases) {
        ActionRecord a;
        a.oldType = c.oldType;
        // Anchor 3 gives the scale and rotate centres 0.5, 0.5 that cases 3 and 5 expect.
        a.anchor = 3;
        a.lists[0] = colours;
        a.lists[1] = widths;
        a.button = 2;
        a.kind = 2;
        a.setSelector = 2;
        a.incSelector = 0;
        a.increment = 0.5f;
        a.loopMin = -1;
        a.loopMax = 4;
        a.activeInvisible = 1;
        records.push_back(a);
    }
    OldFile o = start();
    box(o, 0, 0, 10, 10, records);
    end(o);
    ASSERT_TRUE(load(o.bytes));
    // The importer prints the number of actions it read, 24 here.
    EXPECT_TRUE(printed("ViewImporter::loadActions nr 24\n"));
    ASSERT_EQ(object(0)->actions().size(), records.size());
    size_t k = 0;
    for (SmartPtr<Action>& action : object(0)->actions()) {
        const auto& c = cases[k++];
        SCOPED_TRACE(c.oldType);
        EXPECT_EQ(action->type(), c.type);
        // Every type keeps the common mapping.
        const ActionParameter p = action->actionParameter();
        EXPECT_EQ(p.variable, "Temp");
        EXPECT_DOUBLE_EQ(p.input2, 100.0);
        EXPECT_DOUBLE_EQ(p.output2, 10.0);
        // The 3.3 layout writes limit 1 by default, so every action is expected with limit set.
        EXPECT_TRUE(p.limit);
        if (c.check)
            c.check(*action);
    }
}

TEST_F(ViewImporterTest, RevisionThreeTwoActionsHaveNoLimitAndAFixedVisibleRule)
{
    ActionRecord visible;
    visible.oldType = 17;
    visible.visibleType = 1;
    visible.visibleValue = 9;
    // A single entry in lists[3] is what a 3.2 visible action is expected to take as its
    // thresholds.
    visible.lists[3].entries = {{2, 0, 0, 0, 0}};
    ActionRecord mouse;
    mouse.oldType = 22;
    mouse.setSelector = 1;
    mouse.incSelector = 1;
    mouse.increment = 0.5f;
    OldFile o = start(2);
    rectangle(o, Corners{{0, 0, 10, 10}, {10, 0, 0, 10}}, 1, "Box", {visible, mouse}, 302);
    end(o);
    ASSERT_TRUE(load(o.bytes));
    EXPECT_TRUE(printed("ViewImporter::loadActions_302 nr 2\n"));
    SmartPtr<Action> a = object(0)->actions().front();
    EXPECT_EQ(a->type(), ActionVisible);
    // 3.2 has no limit field, and visibleValue 9 is ignored in favour of type 0, value 1.
    EXPECT_FALSE(a->actionParameter().limit);
    EXPECT_EQ(a->actionParameterVisible().type, 0);
    EXPECT_EQ(a->actionParameterVisible().value, 1);
    ASSERT_EQ(a->actionParameterVisible().thresholds.values.size(), 1u);
    EXPECT_DOUBLE_EQ(a->actionParameterVisible().thresholds.values[0].threshold, 2.0);
    SmartPtr<Action> m = object(0)->actions().back();
    EXPECT_EQ(m->actionParameterMouse().mouseSetMode, 0);
    EXPECT_DOUBLE_EQ(m->actionParameterMouse().incValue, 0.5);
    EXPECT_EQ(m->actionParameterMouse().mouseIncMode, 1);
    // activeInvisible defaults to 0 here, unlike the 3.3 test, which sets 1.
    EXPECT_FALSE(m->actionParameterMouse().activeInvisible);
}

TEST(ViewImporterGeometryTest, AnchorsAnglesAndCentres)
{
    const struct
    {
        int anchor;
        double cx, cy;
    } anchors[] = {{1, -0.5, 0.5}, {2, 0, 0.5},  {3, 0.5, 0.5},   {4, 0.5, 0}, {5, 0.5, -0.5},
                   {6, 0, -0.5},   {7, -0.5, -0.5}, {8, -0.5, 0}, {9, 0, 0},   {0, 7, 8}, {10, 7, 8}};
    for (const auto& a : anchors) {
        SCOPED_TRACE(a.anchor);
        double cx = 7, cy = 8, cz = 9;
        ViewImporter::calcCg(a.anchor, cx, cy, cz);
        EXPECT_EQ(cx, a.cx);
        EXPECT_EQ(cy, a.cy);
        // Anchors 1 to 9 set cz to 0; anchors 0 and 10 leave all three values as passed in (7, 8,
        // 9).
        EXPECT_EQ(cz, a.anchor >= 1 && a.anchor <= 9 ? 0.0 : 9.0);
    }

    // -1000 plus three turns is 80. -360 and 360 map to 360, while 720 maps to 0.
    const double angles[][2] = {{-30, 330}, {370, 10}, {-360, 360}, {720, 0}, {360, 360}, {0, 0}, {-1000, 80}};
    for (const auto& a : angles) {
        SCOPED_TRACE(a[0]);
        EXPECT_NEAR(ViewImporter::normalizeAngle(a[0]), a[1], 1e-9);
    }

    std::vector<glm::vec2> none;
    float x0 = 1, x1 = 2, y0 = 3, y1 = 4;
    ViewImporter::calcMinMax(none, x0, x1, y0, y1);
    // With no points, the four bounds keep their input values, which sum to 10.
    EXPECT_EQ(x0 + x1 + y0 + y1, 10.0f);
    std::vector<glm::vec2> points{{2, 1}, {-4, 3}, {6, -1}};
    float cx = 0, cy = 0;
    ViewImporter::calcCenter(points, cx, cy);
    // The centre is the middle of the extremes, not the mean: x spans -4 to 6 and gives 1, where
    // the mean would be 4/3.
    EXPECT_FLOAT_EQ(cx, 1.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f);
}

// ---- Untrusted input ----------------------------------------------------------------------------

// Byte offsets into a fixture cannot be guessed from the outside, so each bad
// file is built from the good parts and one bad field.
TEST_F(ViewImporterTest, UntrustedLengthsCountsAndNestingStopTheImport)
{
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
             // With every list empty, each takes 12 bytes and the five fill the last 60. The first
             // list's count starts 8 bytes into them, 52 bytes from the end.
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
             // 16384 passes the per-side limit, so the pixel data missing from the end of the file
             // is what stops this import.
             o.floats(8).colour(1, 0, 0).i(0).fixed("", 128).i(0).i(16384).i(16384).i(7).ints(3);
         }, "image of 16384x16384 is cut off by the end of the file"},
        {"deep nesting", [](OldFile& o) {
             // One level more than kMaxDepth groups must be refused, while exactly kMaxDepth loads
             // (checked after the loop).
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
        // The leading box must survive every refused load, and the trailing box can only be
        // reached if a bad field were accepted.
        box(o, 0, 0, 10, 10);
        c.write(o);
        box(o, 0, 0, 10, 10);
        end(o);
        gLargestAllocation = 0;
        gTrackAllocations = true;
        const bool ok = load(o.bytes);
        gTrackAllocations = false;
        EXPECT_FALSE(ok);
        // On failure, the last 600 characters of the captured output are shown.
        EXPECT_TRUE(printed(c.message)) << output.substr(output.size() > 600 ? output.size() - 600 : 0);
        // Every bad count here would reach gigabytes if it were turned into a single allocation,
        // so staying under 1 MiB shows none was.
        EXPECT_LT(gLargestAllocation, size_t(1) << 20);
        ASSERT_FALSE(view.objects().empty());
        EXPECT_EQ(view.objects().front()->propertyObject().name, "Box");
    }

    // Right at the limit the nesting is accepted.
    OldFile o = start();
    for (int k = 0; k < ViewImporter::kMaxDepth; ++k)
        groupStart(o, 1);
    box(o, 0, 0, 1, 1);
    for (int k = 0; k < ViewImporter::kMaxDepth; ++k)
        groupEnd(o);
    end(o);
    EXPECT_TRUE(load(o.bytes));
}

// A file with every record kind: both layouts are cut at every byte.
OldFile richFile(int minor)
{
    // Minor 2 gives revision 302, so the actions use the 3.2 layout in the same file.
    const int revision = 300 + minor;
    ActionRecord colour;
    colour.oldType = 13;
    colour.lists[0].entries = {{0.5f, 1, 1, 0, 0}, {2, 2, 0, 1, 0}};
    ActionRecord mouse;
    mouse.oldType = 22;
    OldFile o = start(minor);
    // A data block with two sources ahead of the elements; the mark after it makes a cut there a
    // boundary.
    o.i(20).i(2);
    source(o, 606, {"1"}, 1, {{0, "Temp", "5", {{0, "7"}}}});
    source(o, 1, {}, 2, {{0, "Wave", "0", {{0, "1"}, {4, ""}}}});
    o.mark();
    rectangle(o, Corners{{20, 0, 0, 20}, {0, 0, 10, 10}}, 1, "Box", {colour, mouse}, revision);
    o.mark();
    polyline(o, 13, {{0, 0}, {10, 0}, {10, 10}});
    o.mark();
    ellipse(o, 6, 1, 0, 0, 1, 0, 3);
    o.mark();
    text(o, "DejaVu Sans", "Hi");
    o.mark();
    // A 1x2 image with 8 bytes of pixels.
    image(o, 1, 2, std::string(8, '\x7f'));
    o.mark();
    groupStart(o, 2);
    box(o, 0, 0, 10, 10);
    element(o, 5, "Wire");
    // A line record written by hand inside the group, carrying a colour action.
    o.f(0).f(0).f(5).f(5).f(1).i(0).colour(0, 0, 0).i(1).ints(4);
    actions(o, {colour}, revision);
    // The group's mouse action follows both children; the mark after it ends the last element
    // record.
    groupEnd(o, {mouse}, revision);
    o.mark();
    end(o);
    return o;
}

TEST_F(ViewImporterTest, EveryPrefixOfAFileLoadsWithSmallAllocations)
{
    // The font store builds one atlas per face on first use: a prefix that
    // cuts the text's style field asks for the family's first face.
    FontContainer::instance().renderer("DejaVu Sans", -1, 24);
    for (int minor : {2, 3}) {
        SCOPED_TRACE(minor);
        const OldFile o = richFile(minor);
        // The whole file first: fonts and images reach the stores once.
        ASSERT_TRUE(load(o.bytes)) << output.substr(output.size() > 800 ? output.size() - 800 : 0);
        EXPECT_EQ(view.objects().size(), 6u);
        // Every cut from the empty file up to the whole file, each loaded into a fresh view.
        for (size_t n = 0; n <= o.bytes.size(); ++n) {
            View prefix;
            const std::string path = writeFile(o.bytes.substr(0, n));
            gLargestAllocation = 0;
            gTrackAllocations = true;
            testing::internal::CaptureStdout();
            const bool ok = prefix.loadView(path);
            testing::internal::GetCapturedStdout();
            gTrackAllocations = false;
            // The 1 MiB bound applies to every prefix, including those cut in the middle of a
            // count or length field.
            ASSERT_LT(gLargestAllocation, size_t(1) << 20) << "prefix " << n;
            // Between two records the file simply ends.
            const bool boundary = std::find(o.ends.begin(), o.ends.end(), n) != o.ends.end();
            // Only cuts at marked offsets must succeed. Cuts inside a record are checked for the
            // allocation bound only, not for their result.
            if (boundary) {
                EXPECT_TRUE(ok) << "prefix " << n;
            }
        }
    }
}

} // namespace

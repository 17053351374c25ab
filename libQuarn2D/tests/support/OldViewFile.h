// SPDX-License-Identifier: GPL-3.0-or-later
// Writes old binary view files field by field for the importer tests, and a
// fixture that loads them through a View.
#pragma once

#include "Resources/FontContainer.h"
#include "View/View.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace QuarnTest {

using namespace Quarn2D;

// Builds an old view file field by field, big-endian; mark() notes the end
// of a top-level record.
struct OldFile
{
    // Appends v most significant byte first. Negative values keep their two's complement bits, so
    // -1 writes ff ff ff ff.
    OldFile& i(int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        const char b[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
        bytes.append(b, 4);
        return *this;
    }
    // Copies the float's bit pattern into an int and writes it big-endian: 1.0f writes 3f 80 00
    // 00.
    OldFile& f(float v)
    {
        int32_t u = 0;
        std::memcpy(&u, &v, 4);
        return i(u);
    }
    OldFile& ints(int n, int32_t v = 0)
    {
        for (int k = 0; k < n; ++k)
            i(v);
        return *this;
    }
    OldFile& floats(int n, float v = 0.0f)
    {
        for (int k = 0; k < n; ++k)
            f(v);
        return *this;
    }
    // string[n]: the text, zero-padded.
    OldFile& fixed(const std::string& text, int n)
    {
        // Longer text is cut to n bytes and shorter text is padded with zeros. The field is
        // therefore always exactly n bytes and has no terminator when the text fills it.
        std::string field = text.substr(0, static_cast<size_t>(n));
        field.resize(static_cast<size_t>(n), '\0');
        bytes += field;
        return *this;
    }
    // int length, then string[length].
    OldFile& counted(const std::string& text)
    {
        // The length is the byte count, and no terminator follows the text.
        i(static_cast<int32_t>(text.size()));
        bytes += text;
        return *this;
    }
    OldFile& colour(float r, float g, float b, float a = 1.0f) { return f(r).f(g).f(b).f(a); }
    // ends holds, in order, the byte offset after each record marked so far.
    void mark() { ends.push_back(bytes.size()); }

    std::string bytes;
    std::vector<size_t> ends;
};

inline void header(OldFile& o, int major = 3, int minor = 3)
{
    // A 30-byte name field, then major and minor as ints: 38 bytes in all.
    o.fixed("Quarn View", 30).i(major).i(minor);
}

inline void config(OldFile& o, float r = 0.0f, float g = 0.0f, float b = 0.0f)
{
    // Seven floats (the last three are r, g and b) and four zero ints make 44 bytes, then the
    // record's end is marked.
    o.f(10).f(20).f(300).f(200).f(r).f(g).f(b).ints(4);
    o.mark();
}

// A file up to its first record, in revision 3.minor.
inline OldFile start(int minor = 3)
{
    // Header plus config: with the defaults, bytes is 82 long and ends is {82}.
    OldFile o;
    header(o, 3, minor);
    config(o);
    return o;
}

inline void element(OldFile& o, int type, const std::string& name)
{
    // The element's type, then its name and the text "info", each string preceded by its length.
    o.i(type).counted(name).counted("info");
}

struct Entry
{
    float threshold;
    int value;
    float r, g, b;
};

struct ThresholdList
{
    float min = 0.0f;
    float max = 1.0f;
    std::vector<Entry> entries;
};

struct ActionRecord
{
    int oldType = 1;
    std::string variable = "Temp";
    float in1 = 0, in2 = 100, out1 = 0, out2 = 10;
    int limit = 1;
    int anchor = 9;
    std::string format = "%5.1f";
    int button = 0, kind = 0, setSelector = 0, incSelector = 1;
    float increment = 1, loopMin = 0, loopMax = 10;
    int activeInvisible = 0;
    int visibleType = 1, visibleValue = 3;
    ThresholdList lists[5];
};

// Revision 302 gets the older layout: it has no limit, an extra int after the format field, and
// six 7s in place of visibleType, visibleValue and the eight zeros. Any other revision gets the
// other layout. Each record ends with its five threshold lists; each list is min, max and a count,
// then each entry as threshold, a zero float, value, r, g and b.
inline void actions(OldFile& o, const std::vector<ActionRecord>& records, int revision = 303)
{
    const bool old = revision == 302;
    o.i(static_cast<int32_t>(records.size()));
    for (const ActionRecord& a : records) {
        o.i(0).i(a.oldType).fixed(a.variable, 64).fixed("unused", 64);
        o.f(a.in1).f(a.in2).f(a.out1).f(a.out2);
        if (!old)
            o.i(a.limit);
        o.floats(8).i(a.anchor).fixed(a.format, 64).i(0).f(0);
        if (old)
            o.i(0);
        o.i(a.button).i(a.kind).i(a.setSelector).i(a.incSelector);
        o.f(a.increment).f(a.loopMin).f(a.loopMax).i(a.activeInvisible).fixed("", 64);
        if (old)
            o.ints(6, 7);
        else
            o.i(a.visibleType).i(a.visibleValue).ints(8);
        for (const ThresholdList& list : a.lists) {
            o.f(list.min).f(list.max).i(static_cast<int32_t>(list.entries.size()));
            for (const Entry& e : list.entries)
                o.f(e.threshold).f(0).i(e.value).f(e.r).f(e.g).f(e.b);
        }
    }
}

// The x and y values are kept in separate arrays but written interleaved, as x0, y0, x1, y1 and so
// on.
struct Corners
{
    float x[4], y[4];
};

inline void rectangle(OldFile& o, const Corners& c, int type = 1, const std::string& name = "Box",
               const std::vector<ActionRecord>& acts = {}, int revision = 303)
{
    element(o, type, name);
    for (int k = 0; k < 4; ++k)
        o.f(c.x[k]).f(c.y[k]);
    // Type 14 writes four zero ints in place of the line, fill and antialias fields that every
    // other type writes.
    if (type == 14) {
        o.ints(4);
    } else {
        o.i(1).f(3).i(2).colour(1, 0.5f, 0, 1); // line: on, width 3, stroke 2
        o.i(0).colour(0, 0, 1, 1);               // fill: off
        o.i(0).i(5).ints(3);                     // antialias off, pattern 5
    }
    actions(o, acts, revision);
}

// An axis-aligned box from (x0, y0) to (x1, y1).
inline void box(OldFile& o, float x0, float y0, float x1, float y1, const std::vector<ActionRecord>& acts = {})
{
    // The corners go in the order (x0,y1), (x0,y0), (x1,y0), (x1,y1): box(o, 0, 0, 10, 5) writes
    // (0,5), (0,0), (10,0), (10,5).
    rectangle(o, Corners{{x0, x0, x1, x1}, {y1, y0, y0, y1}}, 1, "Box", acts);
}

struct OldPoint
{
    float x, y;
};

inline void polyline(OldFile& o, int type, const std::vector<OldPoint>& points, const std::string& name = "Line")
{
    element(o, type, name);
    o.i(0).i(1).f(4).i(0).colour(0, 1, 0).i(1).colour(0, 0, 1).i(1);
    // Type 13 writes 6 and three zeros; every other type writes four zeros.
    if (type == 13)
        o.i(6).ints(3);
    else
        o.ints(4);
    o.i(static_cast<int32_t>(points.size()));
    // A zero int comes before each point's x and y.
    for (const OldPoint& p : points)
        o.i(0).f(p.x).f(p.y);
    actions(o, {});
}

inline void ellipse(OldFile& o, int type, float a, float b, float c, float d, float start, float end)
{
    element(o, type, "Round");
    o.f(50).f(60).f(a).f(b).f(c).f(d).f(start).f(end);
    o.i(1).f(2).i(0).colour(1, 0, 0).i(1).colour(0, 1, 0).i(1).i(3).ints(3);
    actions(o, {});
}

inline void text(OldFile& o, const std::string& family, const std::string& content, int style = 1)
{
    element(o, 4, "Label");
    o.f(30).f(40).colour(0, 0, 1).i(9).f(1).f(0).f(0).f(1).fixed(family, 64).i(style).i(0).i(24).ints(7);
    // The field is one byte longer than the text, so "Hi" writes the length 2, then 'H', 'i' and a
    // zero byte.
    o.i(static_cast<int32_t>(content.size())).fixed(content, static_cast<int>(content.size()) + 1);
    actions(o, {});
}

inline void image(OldFile& o, int width, int height, const std::string& pixels)
{
    element(o, 7, "Picture");
    const Corners c{{0, 0, 8, 8}, {4, 0, 0, 4}};
    for (int k = 0; k < 4; ++k)
        o.f(c.x[k]).f(c.y[k]);
    o.colour(1, 0, 0).i(0).fixed("picture.png", 128).i(0).i(width).i(height).i(7).ints(3);
    // The pixels are appended raw, with no length before them; their size has to fit the width and
    // height written above.
    o.bytes += pixels;
    actions(o, {});
}

inline void groupStart(OldFile& o, int children, const std::string& name = "Group")
{
    element(o, 8, name);
    // Only the header and child count are written here. The children follow, and groupEnd writes
    // the group's actions after them.
    o.i(children);
}

inline void groupEnd(OldFile& o, const std::vector<ActionRecord>& acts = {}, int revision = 303)
{
    actions(o, acts, revision);
}

inline void endMarker(OldFile& o)
{
    // A type of -1, written as ff ff ff ff, ends the element list.
    o.i(-1);
}

struct OldVariable
{
    int vtype;
    std::string name;
    std::string defaultText;
    std::vector<std::pair<int, std::string>> parameters;
};

inline void source(OldFile& o, int type, const std::vector<std::string>& settings, int varParamCount,
                   const std::vector<OldVariable>& variables)
{
    o.i(type).i(static_cast<int32_t>(settings.size())).i(varParamCount);
    // Each setting gets the id 100 plus its index, followed by a 64-byte text.
    for (size_t k = 0; k < settings.size(); ++k)
        o.i(static_cast<int32_t>(100 + k)).fixed(settings[k], 64);
    o.i(static_cast<int32_t>(variables.size()));
    for (const OldVariable& v : variables) {
        // Each parameter pair is written as an int and a counted string.
        o.i(v.vtype).fixed(v.name, 64).fixed(v.defaultText, 64);
        for (const auto& p : v.parameters)
            o.i(p.first).counted(p.second);
    }
}

inline std::string writeOldView(const std::string& bytes)
{
    // The same path each time, truncated, so each call replaces the file the previous call wrote.
    const std::string path = programFolder().file("view.q");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline void expectColour(const Color& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.r(), r);
    EXPECT_EQ(c.g(), g);
    EXPECT_EQ(c.b(), b);
    EXPECT_EQ(c.a(), a);
}

// Loads old files through a View with the product fonts at hand.
class OldViewTest : public testing::Test
{
protected:
    // Scans fonts once per suite from "../fonts/", which is resolved against the working
    // directory.
    static void SetUpTestSuite()
    {
        FontContainer& store = FontContainer::instance();
        store.addPath("../fonts/");
        store.scanFonts();
    }

    // Loads the bytes through the view, keeping what was printed.
    bool load(const std::string& bytes)
    {
        // Captures everything loadView prints, so printed() and tail() can check it. Each load
        // replaces the previous output.
        testing::internal::CaptureStdout();
        const bool ok = view.loadView(writeOldView(bytes));
        output = testing::internal::GetCapturedStdout();
        return ok;
    }
    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The last lines printed, for failure messages.
    std::string tail() const { return output.substr(output.size() > 800 ? output.size() - 800 : 0); }

    // Walks view.objects() up to index. An index past the end gives an empty SmartPtr.
    SmartPtr<Object> object(size_t index)
    {
        size_t k = 0;
        for (SmartPtr<Object>& o : view.objects())
            if (k++ == index)
                return o;
        return SmartPtr<Object>();
    }

    View view;
    std::string output;
};

} // namespace QuarnTest

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/MiscString.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using namespace Quarn2D;

namespace {

// An element carrying one attribute with the given raw text.
struct OneAttribute
{
    explicit OneAttribute(const std::string& text)
    {
        XmlElement root("E");
        root.setAttributeString("a", text);
        doc.appendElement(root);
    }
    XmlElement element() const { return doc.root(); }
    XmlDocument doc;
};

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(XmlTest, IntegersReadWithAutomaticBase)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"0x1F", 31}, {"0X10", 16}, {"010", 8}, {"12px", 12}, {"abc", 0}, {" -42", -42}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OneAttribute(c.text).element().getAttributeInt("a", 5), c.value);
    }
    EXPECT_EQ(OneAttribute("1").element().getAttributeInt("missing", 5), 5);
}

TEST(XmlTest, AttributesRoundTrip)
{
    XmlDocument doc;
    XmlElement e("Item");
    e.setAttributeInt("i", -17);
    e.setAttributeHex("h", -1);
    e.setAttributeBool("b", true);
    e.setAttributeDouble("d", 1234.5678);
    e.setAttributeDouble("small", 1e-07);
    e.setAttributeColor("c", Color(255, 0, 0, 128));
    e.setAttributePosition("p", 4);
    e.setAttributePosition("q", 12);
    glm::mat4 m(1.0f);
    m[0][0] = 2;
    m[1][0] = 0.5f;
    m[2][0] = -3;
    m[2][1] = 7.25f;
    e.setAttributeMatrix("m", m);
    doc.appendElement(e);

    std::string text;
    ASSERT_TRUE(doc.writeToBuffer(text));
    XmlDocument back;
    ASSERT_TRUE(back.readFromBuffer(text));
    XmlElement r = back.root();
    EXPECT_EQ(r.name(), "Item");
    EXPECT_EQ(r.getAttributeString("h", ""), "0xffffffff");
    EXPECT_EQ(r.getAttributeInt("i", 0), -17);
    EXPECT_TRUE(r.getAttributeBool("b", false));
    EXPECT_EQ(r.getAttributeString("d", ""), "1234.57");
    EXPECT_EQ(r.getAttributeString("small", ""), "1e-07");
    EXPECT_EQ(r.getAttributeString("c", ""), "#80ff0000");
    const Color c = r.getAttributeColor("c", Color());
    EXPECT_EQ(c, Color(255, 0, 0, 128));
    EXPECT_EQ(r.getAttributeString("p", ""), "rightCenter");
    EXPECT_EQ(r.getAttributePosition("p"), 4);
    EXPECT_EQ(r.getAttributeString("q", ""), "center");
    EXPECT_EQ(r.getAttributeString("m", ""), "2 0 0.5 1 -3 7.25");
    EXPECT_EQ(r.getAttributeMatrixGlm("m", glm::mat4(1.0f)), m);
}

TEST(XmlTest, MalformedAndMissingAttributesReadAsDefaults)
{
    EXPECT_FALSE(OneAttribute("TRUE").element().getAttributeBool("a", true));
    EXPECT_FALSE(OneAttribute("1").element().getAttributeBool("a", true));
    EXPECT_TRUE(OneAttribute("x").element().getAttributeBool("missing", true));
    EXPECT_EQ(OneAttribute("abc").element().getAttributeDouble("a", 2.5), 2.5);
    EXPECT_EQ(OneAttribute("3.25e2").element().getAttributeDouble("a", 2.5), 325.0);
    EXPECT_EQ(OneAttribute("x").element().getAttributeDouble("missing", 2.5), 2.5);
    EXPECT_EQ(OneAttribute("middle").element().getAttributePosition("a"), 9);
    EXPECT_EQ(OneAttribute("center").element().getAttributePosition("a"), 9);
    EXPECT_EQ(OneAttribute("leftUpper").element().getAttributePosition("a"), 1);
    EXPECT_EQ(OneAttribute("x").element().getAttributePosition("missing"), 9);
}

TEST(XmlTest, ColourTexts)
{
    Color def(1, 2, 3, 4);
    def.setNone(true);
    const struct
    {
        const char* text;
        Color expected;
        bool none;
    } cases[] = {
        {"#80ff0000", Color(255, 0, 0, 128), true},  // the default's none flag stays
        {"#ff00ff", Color(0, 255, 0, 255), true},    // seven characters: blue pair missing
        {"#zz102030", Color(16, 32, 48, 0), true},   // a pair without hex digits reads 0
        {"#ff10203040", Color(16, 32, 48, 255), true}, // characters after position 8 ignored
        {"", def, true},                             // not a colour text: the default
        {"#fff", def, true},
        {"none", def, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Color got = OneAttribute(c.text).element().getAttributeColor("a", def);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(got.none(), c.none);
    }
    const Color none = OneAttribute("none").element().getAttributeColor("a", Color());
    EXPECT_TRUE(none.none());
    EXPECT_EQ(none, Color());
    XmlElement e("E");
    XmlDocument owner;
    owner.appendElement(e);
    e.setAttributeColor("c", none);
    EXPECT_EQ(e.getAttributeString("c", ""), "none");
}

TEST(XmlTest, MatrixWithFewerNumbersFillsZeros)
{
    glm::mat4 def(1.0f);
    def[0][3] = 9;
    const glm::mat4 m = OneAttribute("1 0 0 1 5").element().getAttributeMatrixGlm("a", def);
    EXPECT_EQ(m[2][0], 5.0f);
    EXPECT_EQ(m[2][1], 0.0f);
    EXPECT_EQ(m[0][3], 9.0f);
    EXPECT_EQ(m[2][2], 1.0f);
    EXPECT_EQ(OneAttribute("x").element().getAttributeMatrixGlm("missing", def), def);
}

TEST(XmlTest, DoublesIgnoreACommaDecimalLocale)
{
    struct CommaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A C locale with a comma, where the machine has one.
    const bool cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    if (!cLocale)
        std::printf("note: de_DE.UTF-8 not available, C library locale not checked\n");

    XmlDocument doc;
    XmlElement e("E");
    e.setAttributeDouble("d", 0.1234567);
    e.setAttributeMatrix("m", glm::mat4(0.5f));
    doc.appendElement(e);
    std::string text;
    doc.writeToBuffer(text);
    XmlDocument back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(back.root().getAttributeString("d", ""), "0.123457");
    EXPECT_DOUBLE_EQ(back.root().getAttributeDouble("d", 0), 0.123457);
    EXPECT_EQ(back.root().getAttributeMatrixGlm("m", glm::mat4(1.0f))[0][0], 0.5f);

    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(previous);
}

TEST(XmlTest, NumberTextsAreThoseOfAClassicStream)
{
    // Files written before must come out byte for byte the same; a German C
    // locale must not turn the point into a comma.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    if (!german)
        std::printf("note: de_DE.UTF-8 not available, C library locale not checked\n");
    const double cases[] = {0.0,     -0.0,         1.0,       -2.5,         0.1,       1.0 / 3.0,  123456.0,
                            1234567, 1e-5,         1.5e-7,    -9.999995e20, 1e300,     4.9e-324,  1e100,
                            100000,  999999.5,     0.0001,    0.00001,      std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::max()};
    for (double value : cases) {
        std::ostringstream classic;
        classic.imbue(std::locale::classic());
        classic << value;
        EXPECT_EQ(XmlElement::doubleToText(value), classic.str()) << value;
    }
    std::setlocale(LC_NUMERIC, "C");
}

// Files written before must keep their bytes: attribute values are escaped
// exactly as earlier releases printed them.
TEST(XmlTest, AttributeTextsAreEscapedAsBefore)
{
    const struct
    {
        const char* name;
        std::string value;
        const char* printed;
    } cases[] = {
        {"plain", "abc", "<E a=\"abc\" />\n"},
        {"empty", "", "<E a=\"\" />\n"},
        {"markup", "a&b<c>d", "<E a=\"a&amp;b&lt;c&gt;d\" />\n"},
        {"double quote: single-quoted", "say \"hi\" 'x'", "<E a='say &quot;hi&quot; &apos;x&apos;' />\n"},
        {"single quote", "it's", "<E a=\"it&apos;s\" />\n"},
        {"control characters", std::string("\t\n\r\x01\x1f", 5), "<E a=\"&#x09;&#x0A;&#x0D;&#x01;&#x1F;\" />\n"},
        {"delete and UTF-8 as they are", "\x7f\xc3\xbc\xe2\x82\xac", "<E a=\"\x7f\xc3\xbc\xe2\x82\xac\" />\n"},
        // Texts that look like references stay texts: reading gives back what was set.
        {"references", "&#x41; &#x4 &#65; &amp; &#", "<E a=\"&amp;#x41; &amp;#x4 &amp;#65; &amp;amp; &amp;#\" />\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        XmlElement e("E");
        e.setAttributeString("a", c.value);
        doc.appendElement(e);
        std::string out;
        doc.print(e, out);
        EXPECT_EQ(out, c.printed);
    }
}

// Every double a file can hold, not only a table: random bit patterns,
// decimal fractions and the halfway cases where the sixth digit rounds.
TEST(XmlTest, NumberTextsAreThoseOfPrintfAcrossAllMagnitudes)
{
    std::mt19937_64 random(49);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        values.push_back(double(int64_t(random() % 20000001) - 10000000) / double(1 + random() % 100000));
    }
    for (int exponent = -12; exponent <= 12; ++exponent) {
        for (int digits = 0; digits < 2000; ++digits) {
            const double halfway = (digits * 1000 + 123.5) * std::pow(10.0, exponent - 6);
            values.push_back(halfway);
            values.push_back(std::nextafter(halfway, 0.0));
            values.push_back(-std::nextafter(halfway, 1e300));
        }
    }
    int mismatches = 0;
    for (double v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", v);
        if (XmlElement::doubleToText(v) != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << XmlElement::doubleToText(v) << " instead of " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// The exact form reads back as the same bits for any double; whole numbers
// show every digit, and what six digits held exactly keeps the earlier text.
TEST(XmlTest, ExactNumberTextsReadBackBitForBit)
{
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937_64 random(55);
    std::vector<double> values = {0.0, -0.0, 1376229121.0, 9007199254740992.0, -9007199254740992.0, 1e-7, 0.1234567,
                                  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isnan(v))
            values.push_back(v);
        values.push_back(double(int64_t(random() % 20000000001) - 10000000000));
        values.push_back(double(int64_t(random() % 2000001) - 1000000) / double(1 + random() % 1000));
    }
    int mismatches = 0;
    for (double v : values) {
        const std::string text = XmlElement::doubleToExactText(v);
        double back = 0;
        const char* end = nullptr;
        const bool whole = std::trunc(v) == v && std::fabs(v) <= 9007199254740992.0 && !(v == 0 && std::signbit(v));
        std::string expected = text;
        if (whole)
            expected = std::to_string(static_cast<long long>(v));
        else if (XmlElement::textToDouble(XmlElement::doubleToText(v).c_str(), back) && sameBits(back, v))
            expected = XmlElement::doubleToText(v);
        const bool read = XmlElement::textToDouble(text.c_str(), back, &end) && *end == '\0';
        if ((!read || !sameBits(back, v) || text != expected) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << text << " reads " << back << ", expected " << expected;
    }
    EXPECT_EQ(mismatches, 0);

    XmlDocument doc;
    XmlElement e("E");
    doc.appendElement(e);
    e.setAttributeDoubleExact("d", 1376229121.0);
    EXPECT_EQ(e.getAttributeString("d", ""), "1376229121");
    EXPECT_EQ(e.getAttributeDouble("d", 0), 1376229121.0);
}

// A built element has one parent, and built and parsed trees stay apart:
// a refused append leaves both trees as they were.
TEST(XmlTest, AppendsThatWouldShareOrMixTreesAreRefused)
{
    XmlDocument parsed;
    ASSERT_TRUE(parsed.readFromBuffer("<P><Q/></P>"));
    XmlDocument built;
    XmlElement root("Root");
    XmlElement child("Child");
    EXPECT_TRUE(root.appendElement(child));
    EXPECT_FALSE(root.appendElement(child));
    XmlElement parsedRoot = parsed.root();
    EXPECT_FALSE(parsedRoot.appendElement(child));
    XmlElement parsedChild = parsedRoot.firstElement();
    EXPECT_FALSE(root.appendElement(parsedChild));
    XmlElement spare("Spare");
    EXPECT_FALSE(parsed.appendElement(spare));
    EXPECT_TRUE(built.appendElement(root));
    EXPECT_FALSE(built.appendElement(root));
    EXPECT_FALSE(built.appendElement(parsedRoot));
    EXPECT_TRUE(built.appendElement(spare));

    std::string text;
    ASSERT_TRUE(built.writeToBuffer(text));
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root>\n    <Child />\n</Root>\n<Spare />\n");
    ASSERT_TRUE(parsed.writeToBuffer(text));
    EXPECT_EQ(text, "<P>\n    <Q />\n</P>\n");
    // Parsing replaces what a document held, built or not.
    ASSERT_TRUE(built.readFromBuffer("<New/>"));
    EXPECT_EQ(built.root().name(), "New");
    EXPECT_FALSE(built.root().firstElement().valid());
}

namespace {

// A document whose last element at depth two is filled with count children,
// each with a child of its own, built either whole or while it is written.
struct PartDocument
{
    explicit PartDocument(bool siblingAfterPart = false)
    {
        XmlElement before("Before");
        before.setAttributeString("t", "<&>");
        XmlElement middle("Middle");
        middle.appendElement(before);
        root.appendElement(middle);
        root.appendElement(part);
        if (siblingAfterPart) {
            XmlElement after("After");
            root.appendElement(after);
        }
        doc.appendElement(root);
    }
    void addChild(int i)
    {
        XmlElement child("Child");
        child.setAttributeInt("i", i);
        XmlElement grandchild("Leaf");
        child.appendElement(grandchild);
        part.appendElement(child);
    }
    XmlDocument doc;
    XmlElement root{"Root"};
    XmlElement part{"Part"};
};

} // namespace

TEST(XmlTest, ADocumentWrittenInPartsIsTheWholeDocument)
{
    for (int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        PartDocument whole;
        for (int i = 0; i < count; ++i)
            whole.addChild(i);
        std::string expected;
        ASSERT_TRUE(whole.doc.writeToBuffer(expected));

        PartDocument parts;
        int made = 0;
        std::string text;
        ASSERT_TRUE(parts.doc.writeToBuffer(text, parts.part, [&] {
            if (made == count)
                return false;
            // What was printed is gone before the next part is made.
            EXPECT_FALSE(parts.part.firstElement().valid());
            parts.addChild(made++);
            return made != count;
        }));
        EXPECT_EQ(text, expected);
        EXPECT_FALSE(parts.part.firstElement().valid());
    }

    // Only the last element of its level can be written last.
    PartDocument notLast(true);
    std::string text = "kept";
    bool called = false;
    EXPECT_FALSE(notLast.doc.writeToBuffer(text, notLast.part, [&] { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(text, "kept");
}

TEST(XmlTest, ChildWalkSkipsTextAndComments)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.readFromBuffer("<R>text<!-- c --><A/>more<B><C/></B></R>"));
    XmlElement root = doc.root();
    std::vector<std::string> names;
    for (XmlElement c = root.firstElement(); c.valid(); c = c.nextElement())
        names.push_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(root.firstElement().firstElement().valid());
    std::string out;
    XmlElement b = root.firstElement().nextElement();
    doc.print(b, out);
    EXPECT_EQ(out, "<B>\n    <C />\n</B>\n");
}

TEST(XmlTest, WriteIndentsAndReadsBack)
{
    XmlDocument doc;
    XmlElement root("Root");
    XmlElement child("Child");
    child.setAttributeInt("n", 1);
    root.appendElement(child);
    doc.appendElement(root);
    std::string text;
    doc.writeToBuffer(text);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root>\n    <Child n=\"1\" />\n</Root>\n");

    const QuarnTest::TempFolder folder;
    const std::string path = folder.file("xmltest.xml");
    ASSERT_TRUE(doc.write(path));
    XmlDocument back;
    ASSERT_TRUE(back.read(path));
    EXPECT_EQ(back.root().firstElement().getAttributeInt("n", 0), 1);
    EXPECT_FALSE(back.read(path + ".missing"));
    // Only regular files are read: opening a FIFO for reading waits for a writer.
    const std::string fifo = path + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(back.read(fifo));
}

// Found by fuzzing the exchange file: a Latin-1 name was kept as raw bytes,
// written under the UTF-8 declaration and read back as something else (a
// lead byte before the closing quote swallowed the quote).
TEST(XmlTest, TextsAreUtf8WhateverTheFileHeld)
{
    const struct
    {
        const char* name;
        std::string file;
        std::string value;
    } cases[] = {
        {"utf-8 kept", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><R v=\"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\"/>",
         "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"no declaration, utf-8", "<R v=\"\xc3\xa4\"/>", "\xc3\xa4"},
        {"latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><R v=\"M\xfcller\"/>", "M\xc3\xbcller"},
        {"lead byte before the quote", "<?sion=\"1.0\" ?><R v=\"\xad\x8d\x9c\xce\" w=\"2\"/>",
         "\xc2\xad\xc2\x8d\xc2\x9c\xc3\x8e"},
        {"truncated and overlong sequences", "<R v=\"\xe2\x82 \xc0\xaf \xed\xa0\x80 \xf8\"/>",
         "\xc3\xa2\xc2\x82 \xc3\x80\xc2\xaf \xc3\xad\xc2\xa0\xc2\x80 \xc3\xb8"},
        // References the parser decodes to bytes that are no UTF-8 read as
        // those bytes would in the raw text.
        {"lone surrogates by reference", "<R v=\"&#xD800;a&#56320;\"/>",
         "\xc3\xad\xc2\xa0\xc2\x80" "a\xc3\xad\xc2\xb0\xc2\x80"},
        {"reference above U+10FFFF", "<R v=\"&#x110000;&#x10FFFF;\"/>",
         "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80\xf4\x8f\xbf\xbf"},
    };
    const QuarnTest::TempFolder folder;
    const std::string path = folder.file("xmlutf8.xml");
    const std::string again = folder.file("xmlutf8-again.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        XmlDocument doc;
        ASSERT_TRUE(doc.read(path));
        XmlElement root = doc.root();
        EXPECT_EQ(root.getAttributeString("v", "?"), c.value);
        if (std::string(c.name) == "lead byte before the quote") {
            EXPECT_EQ(root.getAttributeInt("w", 0), 2);
        }
        XmlDocument fromMemory;
        ASSERT_TRUE(fromMemory.readFromBuffer(c.file));
        EXPECT_EQ(fromMemory.root().getAttributeString("v", "?"), c.value);

        std::string printed;
        doc.print(root, printed);
        EXPECT_NE(printed.find("v=\"" + c.value + "\""), std::string::npos) << printed;

        // Written and read again, the text stays what was read; the file
        // itself is UTF-8, as it declares, for readers that do not repair.
        ASSERT_TRUE(doc.write(again));
        EXPECT_TRUE(Misc::isValidUtf8(readText(again)));
        XmlDocument back;
        ASSERT_TRUE(back.read(again));
        EXPECT_EQ(back.root().getAttributeString("v", "?"), c.value);
    }

    // A tree built in code may hold any bytes: it is written as UTF-8 all
    // the same, whole or in parts, and reads back as such a file's text does.
    const std::string raw = "M\xfcller \xed\xa0\x80 \xe2\x82";
    const std::string repaired = "M\xc3\xbcller \xc3\xad\xc2\xa0\xc2\x80 \xc3\xa2\xc2\x82";
    for (bool inParts : {false, true}) {
        SCOPED_TRACE(inParts ? "built, in parts" : "built, whole");
        PartDocument built;
        built.root.setAttributeString("v", raw);
        std::string text;
        if (inParts) {
            ASSERT_TRUE(built.doc.writeToBuffer(text, built.part, [&] {
                XmlElement child("Child");
                child.setAttributeString("v", raw);
                built.part.appendElement(child);
                return false;
            }));
        } else {
            ASSERT_TRUE(built.doc.writeToBuffer(text));
        }
        EXPECT_TRUE(Misc::isValidUtf8(text)) << text;
        XmlDocument back;
        ASSERT_TRUE(back.readFromBuffer(text));
        EXPECT_EQ(back.root().getAttributeString("v", "?"), repaired);
    }
}

TEST(XmlTest, FailedWriteKeepsThePreviousFile)
{
    const QuarnTest::TempFolder folder;
    const std::string& dir = folder.path();
    const std::string path = dir + "/f.xml";
    XmlDocument previous;
    XmlElement old("Previous");
    old.setAttributeString("kept", "yes");
    previous.appendElement(old);
    ASSERT_TRUE(previous.write(path));
    const std::string before = readText(path);
    ASSERT_FALSE(before.empty());

    // A document far larger than the file-size limit below, so that the
    // write fails part-way; root ignores permissions but not the limit.
    XmlDocument doc;
    XmlElement root("Root");
    for (int i = 0; i < 500; ++i) {
        XmlElement child("Child");
        child.setAttributeInt("index", i);
        root.appendElement(child);
    }
    doc.appendElement(root);
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = limit;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = doc.write(path);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(path), before);
    XmlDocument back;
    ASSERT_TRUE(back.read(path));
    EXPECT_EQ(back.root().name(), "Previous");
    // No half-written temporary file stays beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    EXPECT_FALSE(doc.write(dir + "/missing/f.xml"));
    EXPECT_FALSE(doc.write(dir)); // a directory is never replaced
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(XmlTest, MalformedAndDeeplyNestedTextsAreRefused)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.readFromBuffer("<R><A></R>"));
    EXPECT_FALSE(doc.readFromBuffer(""));
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_FALSE(doc.readFromBuffer(deep));
    EXPECT_EQ(XmlDocument::nestingDepth("<a x='>'><b/><!-- <c> --><![CDATA[<d>]]><e></e></a>"), 2);
    // The parser opens elements for names from 0x7F up, and none for "<" before a digit.
    EXPECT_EQ(XmlDocument::nestingDepth("<a><\x7f><\xc3\xa9><b/></\xc3\xa9></\x7f><1></a>"), 3);
}

namespace {

// The children of every <V>/<G> below the root, printed; with strip, they
// are then taken out of the tree.
std::vector<std::vector<std::string>> partsOfWholeTree(XmlDocument& doc, bool strip = false)
{
    std::vector<std::vector<std::string>> parts;
    for (XmlElement v = doc.root().firstElement(); v.valid(); v = v.nextElement()) {
        if (v.name() != "V")
            continue;
        for (XmlElement g = v.firstElement(); g.valid(); g = g.nextElement()) {
            if (g.name() != "G")
                continue;
            parts.emplace_back();
            for (XmlElement e = g.firstElement(); e.valid(); e = e.nextElement()) {
                std::string text;
                doc.print(e, text);
                parts.back().push_back(text);
            }
            if (strip)
                g.data()->Clear();
        }
    }
    return parts;
}

} // namespace

TEST(XmlTest, ADocumentReadInPartsHoldsWhatTheWholeTreeHolds)
{
    const char* cases[] = {
        "<R a=\"1\"><V><G><A x=\"1\"/><B><C y=\"2\"/></B></G><H/></V></R>",
        // Text, comments, CDATA and processing instructions between the parts.
        "<R><V><G>t<!-- <X/> --><A/><![CDATA[<Y/>]]><?p <Z/>?><B>u</B></G></V></R>",
        // Quoted values hiding tag ends.
        "<R><V><G><A t=\"/>\" u='>'/><B v=\"</G>\"></B></G></V></R>",
        // Several views and geometries, an empty one, and a G that is not on the path.
        "<R><G><A/></G><V><G><B/></G><G/><W><G><C/></G></W></V><X/><V><G><D/><E/></G></V></R>",
        // A G inside an object is part of that object.
        "<R><V><G><Group><G><A/></G></Group></G></V></R>",
        // Line ends and a Latin-1 byte are read as in the whole text.
        "<R>\r\n<V>\r<G><A n=\"\xe9\"/>\r\n</G></V></R>",
        // Only the first root element is the document's root.
        "<R><V><G><A/></G></V></R><R><V><G><B/></G></V></R>",
        "<R/>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        XmlDocument whole;
        ASSERT_TRUE(whole.readFromBuffer(text));
        const std::vector<std::vector<std::string>> expected = partsOfWholeTree(whole, true);

        XmlDocument outline;
        ASSERT_TRUE(outline.readOutline(text, {"V", "G"}));
        ASSERT_EQ(outline.partCount(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            std::vector<std::string> read;
            EXPECT_TRUE(outline.readPart(i, [&](XmlElement& e) {
                std::string printed;
                outline.print(e, printed);
                read.push_back(printed);
            }));
            EXPECT_EQ(read, expected[i]) << "part " << i;
        }
        // The outline is the rest of the tree: the matched elements without children.
        std::string wholeText, outlineText;
        whole.writeToBuffer(wholeText);
        outline.writeToBuffer(outlineText);
        EXPECT_EQ(outlineText, wholeText);
    }
}

TEST(XmlTest, MalformedPartsAreRefused)
{
    XmlDocument doc;
    // Caught when the part is read.
    ASSERT_TRUE(doc.readOutline("<R><V><G><A/><B></C></G></V></R>", {"V", "G"}));
    int seen = 0;
    EXPECT_FALSE(doc.readPart(0, [&](XmlElement&) { ++seen; }));
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(doc.readPart(1, [&](XmlElement&) { ++seen; }));
    // Tags that do not pair up, outside and inside the parts, and nesting too deep.
    std::string deep = "<R><V><G>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const char* refused[] = {"<R><V><G><A/>", "<R><V><G><A></G></V></R>", "</R><R/>", "<R><V></G></V></R>", ""};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        XmlDocument d;
        EXPECT_FALSE(d.readOutline(text, {"V", "G"}) && d.readPart(0, [](XmlElement&) {}));
    }
    EXPECT_FALSE(doc.readOutline(deep, {"V", "G"}));
}

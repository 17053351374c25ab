// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the committed seed corpora: MakeFuzzSeeds <corpus folder>, which
// gets one sub-folder per fuzz target. Seeds come from the library's own
// PNG writer and the test suite's PNG fixture, formulas of the formula
// tests, UDP set-ups like those of the UDP source's tests, view files and
// exchange files saved by the library, and old view files built by the
// importer tests' writer; for the editor's readers, settings files written
// by its store, its own style sheet and constructed sheets, and the layout
// files its main window writes.
#include "App/DialogMain.h"
#include "Kit/Property.h"
#include "App/Quarn.h"
#include "App/StyleHandler.h"
#include "CmdLine.h"
#include "DataSource/DataSources.h"
#include "FuzzEnvironment.h"
#include "Resources/FontContainer.h"
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "OldViewFile.h"
#include "PngFixture.h"
#include "Model/Polygon.h"
#include "PolygonSupport.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "UdpFuzzInput.h"
#include "View/View.h"
#include "ZipEntries.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::makePng;
using QuarnTest::pngChunk;

namespace {

namespace fs = std::filesystem;

// The file is truncated, so a rerun replaces an older seed of the same name. A failed open or a
// failed write both leave the stream failed, and the single check after writing reports either
// one. The false result stops the whole target in main.
bool writeSeed(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "MakeFuzzSeeds: cannot write %s\n", (folder / name).c_str());
        return false;
    }
    return true;
}

bool formulaSeeds(const fs::path& folder)
{
    // Operators, functions and constants, then malformed text ("(1+2", "1+2)", "@-1"), awkward
    // arithmetic ("1%0", "-2147483648 % -1", NaN from "0/0") and unknown names.
    const char* const formulas[] = {
        "1+2*3", "10-2+3", "8/2*2", "-2*3", "2--3", "7%3", "5&3|1^6", "~0", "1<2", "2<=2",
        "1==1", "1!=1", "!0", "1&&0", "0||2", "1?2:3", "0?1:0?5:6", "max(2,3)", "min(2,3)",
        "pow(2,10)", "int(-2.7)", "floor(-2.5)", "abs(-4)", "PI", "R2D*D2R", "E", "-(2+3)",
        "sqrt(16)+exp(0)+ceil(1.2)+fabs(-3)", "sin(0)+cos(0)+tanh(0)+sinh(0)",
        "cosh(0)+atan(0)+tan(0)+asin(0)+acos(1)", "atan2(1,1)", "log(E)+log10", "0x10", "1e3",
        "0x1p3", " \t\n2 + 1", "1%0", "-2147483648 % -1", "1e20|0", "~1e20", "(0/0)&1",
        "0/0==1", "0/0?1:2", "a+b", "x_1*a-b/c", "PIx+SIN", "(1+2", "1+2)", "@-1", "!-1",
        "a>b?max(a,b):-min(a,-b)", "((((a))))", "1/(1/(1/(2)))",
    };
    // Names follow list order, formula-0 upwards, so inserting a formula renames every seed after
    // it.
    int n = 0;
    for (const char* f : formulas)
        if (!writeSeed(folder, "formula-" + std::to_string(n++), f))
            return false;
    return true;
}

bool udpSeeds(const fs::path& folder)
{
    using QuarnFuzz::UdpField;
    using QuarnFuzz::UdpInput;
    // The length is given, so all eight bytes are kept.
    const std::string eight("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    struct Seed
    {
        const char* name;
        UdpInput input;
    };
    // The second value picks the byte order: 1 for the -big seeds, 0 for the -little ones. In
    // "strings" the explicit length 8 keeps the embedded NUL and the bytes after it, which would
    // otherwise end the text after five bytes.
    std::vector<Seed> seeds = {
        {"ushort-big", {2, 1, {{0, 4, 0}}, {"\x01\x02"}}},
        {"ushort-little", {2, 0, {{0, 4, 0}}, {"\x01\x02"}}},
        {"fit-and-misfit", {8, 0, {{0, 1, 0}, {1, 1, 0}, {4, 6, 0}, {5, 6, 0}, {7, 2, 0}, {8, 2, 0},
                                   {-1, 2, 0}, {3e9, 2, 0}, {0, 11, 0}, {0, -1, 0}}, {eight}}},
        {"strings", {8, 1, {{0, 10, 4}, {4, 10, 4}, {0, 10, 0}, {0, 10, -3}, {4, 10, 5}},
                     {std::string("ABCDE\0FG", 8)}}},
        {"newest-wins-tail-kept", {4, 0, {{0, 3, 0}, {3, 3, 0}}, {"\x09\x09\x09\x09", "\x05"}}},
        {"rounding", {7.5, 0.5, {{2.5, 5.5, 0}, {-0.5, 9.4, 0}}, {eight}}},
        {"largest", {65507, 1, {{65499, 9, 0}, {65503, 7, 0}, {0, 10, 65507}}, {std::string(16, 'x')}}},
    };
    // Every number type at a matching offset, in both byte orders.
    for (int endian = 0; endian < 2; ++endian) {
        // Two 64-byte payloads, one of 0x7f bytes and one of 0x80 bytes, with the loop's endian
        // value as the byte order.
        UdpInput all{64, double(endian), {}, {std::string(64, '\x7f'), std::string(64, '\x80')}};
        // Types 0 to 9 sit at offsets 0, 4, … 36.
        for (int type = 0; type <= 9; ++type)
            all.fields.push_back(UdpField{double(type * 4), double(type), 0});
        seeds.push_back({endian ? "all-types-big" : "all-types-little", all});
    }
    // encode turns each set-up into the bytes the UdpDatagramFuzz target reads, and each file is
    // prefixed "udp-".
    for (const Seed& s : seeds)
        if (!writeSeed(folder, std::string("udp-") + s.name, s.input.encode()))
            return false;
    return true;
}

bool pngSeeds(const fs::path& folder)
{
    struct Seed
    {
        const char* name;
        std::vector<char> png;
    };
    std::vector<Seed> seeds;
    // The library's own encoder: what view files carry.
    const int sizes[][2] = {{1, 1}, {3, 2}, {16, 9}};
    // Seeds from the encoder get an empty name, so they are written as png-own-0 to png-own-2.
    for (const auto& size : sizes) {
        // Four bytes per pixel, so 16 by 9 takes 576 bytes. The pattern changes from byte to byte:
        // byte 0 is 11, byte 1 is 48.
        std::vector<unsigned char> pixels(size_t(size[0]) * size[1] * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 37 + 11);
        Image image;
        std::vector<char> png;
        // If the image cannot take the pixels or cannot encode them, the whole PNG target fails.
        if (!image.setData(pixels.data(), size[0], size[1]) || !image.saveToPngBuffer(png))
            return false;
        seeds.push_back({"", png});
    }
    // The formats only other writers make.
    const std::string plte = pngChunk("PLTE", std::string("\x10\x20\x30\xa0\xb0\xc0", 6));
    // plte holds six bytes, two three-byte colours, which covers the indices 0 and 1 used by the
    // palette seeds.
    seeds.push_back({"grey-trns", makePng(2, 1, 8, 0, {std::string("\x40\x80", 2)},
                                          pngChunk("tRNS", std::string("\0\x40", 2)))});
    seeds.push_back({"grey-1bit", makePng(2, 1, 1, 0, {std::string("\x80", 1)})});
    seeds.push_back({"grey-alpha", makePng(1, 1, 8, 4, {std::string("\x33\x44", 2)})});
    seeds.push_back({"rgb", makePng(1, 2, 8, 2, {"\x01\x02\x03", "\x04\x05\x06"})});
    seeds.push_back({"rgb-interlaced", makePng(2, 1, 8, 2, {"\x01\x02\x03", "\x04\x05\x06"}, "", true)});
    seeds.push_back({"rgb-16bit", makePng(1, 1, 16, 2, {"\x12\x34\x56\x78\x9a\xbc"})});
    seeds.push_back({"palette-trns", makePng(2, 1, 8, 3, {std::string("\x00\x01", 2)}, plte + pngChunk("tRNS", "\x7f"))});
    seeds.push_back({"palette-4bit", makePng(2, 1, 4, 3, {std::string("\x10", 1)}, plte)});
    seeds.push_back({"rows-missing", makePng(1, 3, 8, 6, {"abcd"})});
    int n = 0;
    for (const Seed& s : seeds) {
        // An empty name, tested through its first character, gets the png-own- name with its own
        // counter.
        const std::string name = *s.name ? std::string("png-") + s.name : "png-own-" + std::to_string(n++);
        if (!writeSeed(folder, name, std::string(s.png.begin(), s.png.end())))
            return false;
    }
    return true;
}

// The whole file is read through its buffer. A file that cannot be opened gives an empty string.
std::string readBack(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A view saved by the library, read back as bytes; the scratch file goes.
bool savedView(View& view, const fs::path& scratch, std::string& bytes)
{
    if (!view.saveView(scratch.string(), true))
        return false;
    bytes = readBack(scratch);
    // The scratch file lives in the corpus folder itself, so it is removed so it never becomes a
    // seed. An empty read counts as failure.
    fs::remove(scratch);
    return !bytes.empty();
}

// Every action gets the same data whatever its type: variable "Src5Var0", which addSources creates
// for source 5; input2 100; output2 360; and one threshold set. That set is copied into the
// visible, colour and line-style records, and a text format is set too.
SmartPtr<Action> action(EActionType type)
{
    SmartPtr<Action> a(new Action);
    a->setType(type);
    ActionParameter p = a->actionParameter();
    p.variable = "Src5Var0";
    p.input2 = 100;
    p.output2 = 360;
    a->setActionParameter(p);
    ActionThreshold t;
    t.min = -1;
    t.max = 10;
    for (int i = 0; i < 2; ++i) {
        // i 0 gives threshold 0, hidden, value 1; i 1 gives threshold 2.5, visible, value 2, with
        // a different red part in the colour.
        ThresholdValue v;
        v.threshold = 2.5 * i;
        v.visible = i == 1;
        v.color = Color(40 * i, 20, 30, 255);
        v.value = 1 + i;
        t.values.push_back(v);
    }
    ActionParameterVisible visible = a->actionParameterVisible();
    visible.thresholds = t;
    a->setActionParameterVisible(visible);
    ActionParameterColor color = a->actionParameterColor();
    color.thresholds = t;
    a->setActionParameterColor(color);
    a->setActionParameterLineStyle({t});
    a->setActionParameterText({"%5.2f bar", TextFormatDouble});
    return a;
}

// A source of each built-in type with a changed setting and two variables.
void addSources(View& view)
{
    // An id for which createDataSource returns null is skipped without error, leaving fewer
    // sources.
    for (int id : {1, 4, 5, 6}) {
        SmartPtr<DataSource> s = DataSources::instance().createDataSource(id);
        if (s.isNull())
            continue;
        s->info()->userName = "Src" + std::to_string(id);
        // Sources 4 and 6 are enabled, and sources 1 and 5 are not.
        s->setEnabled(id % 2 == 0);
        // Only the first property of the type is changed, and a type without properties keeps all
        // defaults.
        if (!s->info()->properties.empty())
            s->setDsProperty(s->info()->properties.front().id(), DsValue{"1234", 1234});
        for (int i = 0; i < 2; ++i) {
            DsVariable v;
            v.setName(s->info()->userName + "Var" + std::to_string(i));
            // Both variables get the text "2.5", but the second gets the number 5.0, so text and
            // number disagree there.
            v.setDefault(DsValue{"2.5", 2.5 * (i + 1)});
            // Only the first variable of each source has an output, "Src1.Var1".
            v.setOutput(i == 0 ? "Src1.Var1" : "");
            s->addVariable(v);
        }
        view.dataSources().append(s);
    }
}

// Every object kind, nested groups, every action kind, transformations,
// helper lines, the sources and one textured rectangle.
void buildRichView(View& view)
{
    std::vector<unsigned char> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 29 + 3);
    // The 3 by 2 image goes into the shared container, and its returned id is what the texture
    // refers to. viewFileSeeds clears the container after the rich view is saved.
    const unsigned imageId = ImageContainer::instance().add(pixels.data(), 3, 2);
    view.data()->mHelpers.emplace_back(Helper::EHorizontal, 12.5f);
    view.data()->mHelpers.emplace_back(Helper::EVertical, -40.0f);
    view.data()->mWorkspace.setGridSpace(25);
    addSources(view);

    SmartPtr<Object> rectangle(new Rectangle);
    PropertyRectangle r = rectangle->propertyRectangle();
    r.width = 40;
    r.height = 20;
    r.radiusX = 2.5;
    rectangle->setPropertyRectangle(r);
    PropertyFill fill = rectangle->propertyFill();
    PropertyTexture texture = fill.texture();
    texture.imageId = imageId;
    fill.setTexture(texture);
    rectangle->setPropertyFill(fill);
    // One action for every enum value from ActionRotate to ActionTranslateNode, each built by
    // action().
    for (int type = ActionRotate; type <= ActionTranslateNode; ++type)
        rectangle->actions().append(action(static_cast<EActionType>(type)));
    // Rotate by 30, then scale by 2.5, appended in that order.
    SmartPtr<Transformation> rotate(new Transformation);
    rotate->setType(TransformationRotate);
    rotate->setValue(30);
    rectangle->transformations().append(rotate);
    SmartPtr<Transformation> scale(new Transformation);
    scale->setType(TransformationScale);
    scale->setValue(2.5);
    rectangle->transformations().append(scale);
    rectangle->moveTo(10, 20);
    view.objects().append(rectangle);

    SmartPtr<Object> ellipse(new Ellipse);
    PropertyEllipse e = ellipse->propertyEllipse();
    e.width = 50;
    e.height = 30;
    e.widthInner = 10;
    e.a1 = 45;
    e.a2 = 270;
    ellipse->setPropertyEllipse(e);
    ellipse->actions().append(action(ActionSegment));

    SmartPtr<Object> text(new Text);
    PropertyText t = text->propertyText();
    t.text = "Pressure";
    t.family = "DejaVu Sans";
    t.pointSize = 24;
    text->setPropertyText(t);
    text->actions().append(action(ActionText));

    SmartPtr<Object> polygon(new Polygon);
    QuarnTest::setPoints(static_cast<Polygon&>(*polygon),
                         {QuarnTest::point(0, 0), QuarnTest::point(40, 0), QuarnTest::point(40, 30, 0, {5, 5}, {-5, 2.5f})},
                         true, PropertyFill::FillSolid);
    polygon->actions().append(action(ActionTranslateNode));

    // Each group's recalcGroup runs after its children are appended, the inner group before it
    // goes into the outer one.
    SmartPtr<Object> inner(new Group);
    inner->objects().append(text);
    inner->objects().append(polygon);
    static_cast<Group&>(*inner).recalcGroup();
    SmartPtr<Object> outer(new Group);
    outer->objects().append(ellipse);
    outer->objects().append(inner);
    outer->actions().append(action(ActionVisible));
    static_cast<Group&>(*outer).recalcGroup();
    // Only the outer group is appended to the view; the ellipse, text and polygon reach it through
    // the groups.
    view.objects().append(outer);
}

// Big-endian words for the font tables below.
struct FontBytes
{
    std::string bytes;
    // Big-endian: high byte first, so 0x1234 gives 0x12 then 0x34. Bits above 16 are dropped by
    // the char conversion.
    FontBytes& u16(unsigned v)
    {
        bytes += char(v >> 8);
        bytes += char(v);
        return *this;
    }
    // Two halves, high first, so 0x10000 gives 00 01 00 00.
    FontBytes& u32(unsigned long v) { return u16(unsigned(v >> 16) & 0xffff).u16(unsigned(v) & 0xffff); }
    // Each Latin-1 character becomes a 16-bit unit, so 'A' gives 0x00 0x41. This is the form the
    // name records below use.
    FontBytes& text(const std::string& latin1)
    {
        for (char c : latin1)
            u16(static_cast<unsigned char>(c));
        return *this;
    }
};

// The smallest TrueType font the font store opens: the family given, two
// glyphs (none and a square for "A"). The real fonts are hundreds of
// kilobytes; a seed this small leaves the fuzzer its bytes to mutate.
std::string tinyTrueTypeFont(const std::string& family)
{
    FontBytes head, hhea, maxp, hmtx, cmap, glyf, loca, name, post;
    head.u32(0x10000).u32(0x10000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(1000).u32(0).u32(0).u32(0).u32(0);
    head.u16(0).u16(0).u16(550).u16(700).u16(0).u16(8).u16(2).u16(0).u16(0);
    // 0x10000 - 200 writes -200 as a 16-bit two's complement word, 0xFF38. The same trick gives
    // the other negative values below.
    hhea.u32(0x10000).u16(800).u16(0x10000 - 200).u16(0).u16(600).u16(0).u16(0).u16(550).u16(1).u16(0).u16(0);
    hhea.u16(0).u16(0).u16(0).u16(0).u16(0).u16(2);
    maxp.u32(0x10000).u16(2).u16(4).u16(1);
    // Composite points and contours, zones (2), and eight more limits.
    for (int i = 0; i < 11; ++i)
        maxp.u16(i == 2 ? 2 : 0);
    hmtx.u16(500).u16(0).u16(600).u16(50);
    // Format 4: "A" to glyph 1, and the closing 0xFFFF segment.
    cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
    cmap.u16(4).u16(32).u16(0).u16(4).u16(4).u16(1).u16(0);
    // 0x10000 - 'A' + 1 is the delta that turns 'A' into glyph 1: 65 + 65472 = 65537, which is 1
    // modulo 65536.
    cmap.u16('A').u16(0xFFFF).u16(0).u16('A').u16(0xFFFF).u16(0x10000 - 'A' + 1).u16(1).u16(0).u16(0);
    glyf.u16(1).u16(50).u16(0).u16(550).u16(700).u16(3).u16(0).u32(0x01010101);
    glyf.u16(50).u16(500).u16(0).u16(0x10000 - 500).u16(0).u16(0).u16(700).u16(0);
    // The short loca form stores offsets halved. Glyph 0 spans from 0 to 0, so it is empty, and
    // glyph 1 spans the whole glyf table.
    loca.u16(0).u16(0).u16(unsigned(glyf.bytes.size() / 2));
    const std::pair<unsigned, std::string> names[] = {{1, family}, {2, "Regular"}, {4, family}, {6, "Tiny"}};
    // Strings start after the six-byte header and four 12-byte records: 6 + 48 = 54.
    name.u16(0).u16(4).u16(6 + 4 * 12);
    FontBytes strings;
    for (const auto& n : names) {
        // The length is twice the character count because text writes two bytes per character, so
        // "Regular" takes 14. The offset is where that string begins in the string storage.
        name.u16(3).u16(1).u16(0x409).u16(n.first).u16(unsigned(n.second.size() * 2)).u16(unsigned(strings.bytes.size()));
        strings.text(n.second);
    }
    name.bytes += strings.bytes;
    post.u32(0x30000).u32(0).u16(0x10000 - 100).u16(50).u32(0).u32(0).u32(0).u32(0).u32(0);

    // Tables in tag order, each on a four-byte boundary.
    const std::pair<const char*, std::string*> tables[] = {
        {"cmap", &cmap.bytes}, {"glyf", &glyf.bytes}, {"head", &head.bytes}, {"hhea", &hhea.bytes}, {"hmtx", &hmtx.bytes},
        {"loca", &loca.bytes}, {"maxp", &maxp.bytes}, {"name", &name.bytes}, {"post", &post.bytes}};
    const unsigned count = sizeof tables / sizeof tables[0];
    FontBytes font;
    // Nine tables: the search range is 16 times 8, the largest power of two not above 9, which
    // gives 128 and its exponent 3. The rest is 9 × 16 - 128 = 16.
    font.u32(0x10000).u16(count).u16(128).u16(3).u16(count * 16 - 128);
    std::string data;
    // Table data starts after the 12-byte header and nine 16-byte directory entries, at 156.
    unsigned long offset = 12 + 16 * count;
    for (const auto& table : tables) {
        std::string padded = *table.second;
        // Padded with zeros to the next multiple of four, so 54 bytes become 56.
        padded.resize((padded.size() + 3) / 4 * 4, '\0');
        // The checksum sums the padded table as big-endian 32-bit words and keeps the low 32 bits.
        unsigned long sum = 0;
        for (size_t i = 0; i < padded.size(); i += 4)
            sum += (static_cast<unsigned long>(static_cast<unsigned char>(padded[i])) << 24) |
                   (static_cast<unsigned long>(static_cast<unsigned char>(padded[i + 1])) << 16) |
                   (static_cast<unsigned long>(static_cast<unsigned char>(padded[i + 2])) << 8) |
                   static_cast<unsigned char>(padded[i + 3]);
        font.bytes += table.first;
        // The entry records the unpadded length, while the next offset moves on by the padded
        // size.
        font.u32(sum & 0xffffffffUL).u32(offset).u32(table.second->size());
        offset += padded.size();
        data += padded;
    }
    return font.bytes + data;
}

// A text in a font of the store: the saved file carries the font entry.
bool savedViewWithFont(const fs::path& scratch, std::string& bytes)
{
    // The font folder sits next to the scratch file in the corpus folder and is removed again
    // after the save, whether or not the save worked.
    const fs::path fonts = scratch.parent_path() / "fonts";
    fs::create_directories(fonts);
    if (!writeSeed(fonts, "TinySans.ttf", tinyTrueTypeFont("Tiny Sans")))
        return false;
    FontContainer& store = FontContainer::instance();
    store.addPath(fonts.string() + "/");
    store.scanFonts();
    // A font the store lists no styles for gives no font seed, and the whole view target fails.
    if (store.styles("Tiny Sans") == 0)
        return false;
    View view;
    SmartPtr<Object> text(new Text);
    PropertyText t = text->propertyText();
    // "AAA" uses the square glyph that the cmap gives to 'A'.
    t.text = "AAA";
    t.family = "Tiny Sans";
    text->setPropertyText(t);
    view.objects().append(text);
    const bool saved = savedView(view, scratch, bytes);
    fs::remove_all(fonts);
    return saved;
}

// The same entries stored uncompressed, with View.xml passed through edit.
bool repacked(const std::string& archive, std::string& out, std::string (*edit)(const std::string&))
{
    std::vector<QuarnFuzz::ZipEntry> entries;
    // Any archive that cannot be read fails, and so does the whole view target.
    if (!QuarnFuzz::readZipEntries(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), 1 << 24,
                                   entries))
        return false;
    // With a null edit, the entries are only rewritten as stored entries.
    for (QuarnFuzz::ZipEntry& entry : entries)
        if (entry.name == "View.xml" && edit)
            entry.bytes = edit(entry.bytes);
    return QuarnFuzz::writeStoredZip(entries, out);
}

// The version of texts that drew their glyphs with the line colour.
std::string oldVersion(const std::string& xml)
{
    // Without "<Quarn2D", the first find gives npos, the second finds nothing from there, and the
    // text is returned unchanged.
    const size_t at = xml.find("version=\"", xml.find("<Quarn2D"));
    if (at == std::string::npos)
        return xml;
    // 9 is the length of version=", so only the quoted value is replaced by "4.0.8".
    const size_t end = xml.find('"', at + 9);
    return xml.substr(0, at + 9) + "4.0.8" + xml.substr(end);
}

bool viewFileSeeds(const fs::path& folder)
{
    const fs::path scratch = folder / "scratch.q2d";
    std::string empty, rich, stored, old, fonts;
    {
        View view;
        if (!savedView(view, scratch, empty))
            return false;
    }
    {
        View view;
        buildRichView(view);
        if (!savedView(view, scratch, rich))
            return false;
    }
    // The image buildRichView put into the shared container is dropped once the rich view is
    // saved.
    ImageContainer::instance().clear();
    // stored and old carry the rich view's entries uncompressed, old also with the older version
    // number.
    if (!repacked(rich, stored, nullptr) || !repacked(rich, old, oldVersion))
        return false;
    // Font entries as another machine would find them, one of them no font.
    std::vector<QuarnFuzz::ZipEntry> entries;
    if (!QuarnFuzz::readZipEntries(reinterpret_cast<const uint8_t*>(stored.data()), stored.size(), 1 << 24, entries))
        return false;
    // One entry that is not a font, and one whose name climbs out of Fonts with "..".
    entries.push_back({"Fonts/Broken.ttf", "not a font"});
    entries.push_back({"Fonts/../Escape.ttf", "not a font either"});
    if (!QuarnFuzz::writeStoredZip(entries, fonts))
        return false;
    std::string font;
    if (!savedViewWithFont(scratch, font))
        return false;
    // Seeds are written only after every scratch step has worked; && stops at the first failed
    // write.
    return writeSeed(folder, "view-empty.q2d", empty) && writeSeed(folder, "view-rich.q2d", rich) &&
           writeSeed(folder, "view-font.q2d", font) &&
           writeSeed(folder, "view-rich-stored.q2d", stored) && writeSeed(folder, "view-old-text.q2d", old) &&
           writeSeed(folder, "view-font-entries.q2d", fonts);
}

bool dataSourceSeeds(const fs::path& folder)
{
    View view;
    addSources(view);
    const fs::path scratch = folder / "scratch.qds";
    std::string last;
    // Each source is exported alone and kept as source-<id>.qds, so ids 1, 4, 5 and 6.
    for (SmartPtr<DataSource>& source : view.dataSources()) {
        if (!view.exportDataSource(scratch.string(), *source))
            return false;
        last = readBack(scratch);
        fs::remove(scratch);
        if (!writeSeed(folder, "source-" + std::to_string(source->info()->id) + ".qds", last))
            return false;
    }
    // Two sources in one file: the last one decides.
    const size_t at = last.find("<DataSource");
    const size_t end = last.rfind("</DataSource>");
    if (at == std::string::npos || end == std::string::npos)
        return false;
    // 13 is the length of "</DataSource>", so the copy runs from the first opening tag to the end
    // of the last closing tag.
    const std::string element = last.substr(at, end + 13 - at);
    std::string two = last;
    // The copy goes in front of the original, with a newline and indent, so the original element
    // stays last.
    two.insert(at, element + "\n    ");
    return writeSeed(folder, "source-twice.qds", two);
}

bool oldViewSeeds(const fs::path& folder)
{
    using namespace QuarnTest;
    ActionRecord turn;
    turn.oldType = 4;
    turn.lists[0].entries = {{1.5f, 2, 1, 0.5f, 0}, {3, 4, 0, 0, 1}};
    ActionRecord colour;
    colour.oldType = 7;
    colour.lists[1].entries = {{0, 8, 0, 0, 0}};
    struct Seed
    {
        const char* name;
        std::string bytes;
    };
    std::vector<Seed> seeds;
    // The same content for each minor version, with revisions 302 to 304 named rev302 to rev304: a
    // box with two actions, and a group of two rectangles carrying an action of its own.
    for (int minor : {2, 3, 4}) {
        OldFile o = start(minor);
        const int revision = 300 + minor;
        rectangle(o, Corners{{0, 0, 10, 10}, {10, 0, 0, 10}}, 1, "Box", {turn, colour}, revision);
        groupStart(o, 2, "Pair");
        rectangle(o, Corners{{20, 20, 30, 30}, {30, 20, 20, 30}}, 14, "Bare", {}, revision);
        rectangle(o, Corners{{0, 5, 10, 5}, {5, 0, 5, 10}}, 1, "Turned", {colour}, revision);
        groupEnd(o, {turn}, revision);
        endMarker(o);
        seeds.push_back({minor == 2 ? "rev302" : minor == 3 ? "rev303" : "rev304", o.bytes});
    }
    {
        // The other shapes the writer knows, and one element that has only its header.
        OldFile o = start();
        polyline(o, 2, {{0, 0}, {10, 0}, {10, 10}});
        polyline(o, 13, {{0, 0}, {5, 5}, {0, 10}, {0, 0}});
        element(o, 5, "Wire");
        o.f(0).f(0).f(10).f(0).f(2.9f).i(4).colour(0, 0, 1).i(1).ints(4);
        actions(o, {});
        ellipse(o, 3, 1, 0, 0, 1, 0, 3.1415927f);
        ellipse(o, 6, 0.5f, 0, 0, 0.25f, 1, 2);
        text(o, "DejaVu Sans", "Hello", 2);
        image(o, 2, 2, std::string("\x01\x02\x03\xff\x04\x05\x06\xff\x07\x08\x09\xff\x0a\x0b\x0c\xff", 16));
        element(o, 9, "header only");
        endMarker(o);
        seeds.push_back({"shapes", o.bytes});
    }
    {
        // A group and a box with actions on "Temp", then several sources with variables.
        OldFile o = start();
        ActionRecord temp;
        temp.variable = "Temp";
        groupStart(o, 1);
        box(o, 0, 0, 10, 10, {temp});
        groupEnd(o, {temp});
        o.i(20).i(6);
        source(o, 606, {"12.5", "text"}, 0, {{0, "Temp", "21.5", {}}});
        source(o, 2, {}, 2, {{0, "Level", "1", {{0, "12.5"}, {0, ""}}}});
        source(o, 3, {}, 0, {{0, "Lost", "0", {}}});
        source(o, 1, {}, 2, {{0, "Wave", "0", {{0, "1"}, {4, ""}}}});
        source(o, 6, {}, 1, {{6, "Sum", "0", {{0, "a+b"}}}, {2, "Plain", "0", {{0, "3"}}}});
        source(o, 4, {}, 0, {{3, "Port", "0", {}}});
        endMarker(o);
        seeds.push_back({"sources", o.bytes});
    }
    for (const Seed& s : seeds)
        if (!writeSeed(folder, std::string("old-") + s.name + ".q", s.bytes))
            return false;
    return true;
}

// The keys the editor keeps, as its store writes them in both formats, and
// hand-written files with what only a person's editing leaves.
bool settingsSeeds(const fs::path& folder)
{
    // One set of the editor's keys, written by the same store in both its XML and its line format.
    Property settings;
    for (int i = 1; i <= 6; ++i)
        settings.setString("RecentFile" + std::to_string(i), "/home/user/views/plant" + std::to_string(i) + ".q2d");
    settings.setString("OpenFile0", "/home/user/views/plant1.q2d");
    // The value has &, quotes and angle brackets, which the XML writer must escape; the next paths
    // add a non-ASCII letter.
    settings.setString("OpenFile1", "/tmp/R&D \"tank\" <2>.q2d");
    settings.setString("LoadFilePath", "/home/user/views");
    settings.setString("SaveFilePath", "/home/user/Überblick");
    settings.setString("TextureFilePath", "/home/user/images");
    settings.setString("FontLoadFilePath", "/usr/share/fonts");
    settings.setSwitch("AutomaticBackupOn", true);
    settings.setInt("AutomaticBackupTime", 5);
    const fs::path xml = folder / "settings-editor.xml";
    const fs::path lines = folder / "settings-editor.txt";
    if (!settings.writeXmlFile(xml.string()) || !settings.writeConfigFile(lines.string()))
        return false;
    // By hand: numeric and named character references, a duplicate id, a foreign element and a
    // Property without id; then comment lines, blank lines, CRLF, tabs, doubled quotes, several
    // '=', a key without '=', an empty key and no final newline.
    return writeSeed(folder, "settings-references.xml",
                     "<?xml version=\"1.0\" ?>\n<Quarn2D-Properties>\n"
                     "    <Property id=\"OpenFile0\" value=\"/tmp/R&amp;D/&#xE9;&#233;&#x1F600;.q2d\" />\n"
                     "    <Property id=\"k&lt;&gt;\" value=\"&quot;&apos;&#x9;&#xA;&#xD;\" />\n"
                     "    <Property id=\"twice\" value=\"1\" />\n    <Property id=\"twice\" value=\"2\" />\n"
                     "    <Other id=\"x\" value=\"y\" />\n    <Property value=\"no id\" />\n"
                     "</Quarn2D-Properties>\n") &&
           writeSeed(folder, "settings-hand.txt",
                     "# comment\n; comment\n\n  Key = \"value\"\t\nQuotes = \"\"a\"b\"\"\nEquals = a=b=c\n"
                     "bare key\n = \"no key\"\r\nTabs\t=\t\"x\"\nlast line without newline = \"1\"");
}

// The editor's own sheet, the shapes the reader has to get right in a small
// size, and one sheet as large as the reader takes with ordinary rules.
bool styleSheetSeeds(const fs::path& folder)
{
    // The editor's sheet is read from the Qt resources, which needs the QApplication made in main.
    // Failing that, the style target fails.
    QFile own(":/styles/style.Quarn2D.css");
    if (!own.open(QIODevice::ReadOnly))
        return false;
    const std::string sheet = own.readAll().toStdString();
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // Twenty variables v0 to v19, then references to them, forty stray closing parentheses and a
    // closing brace.
    std::string manyVariables = "Variables{";
    for (int i = 0; i < 20; ++i)
        manyVariables += "v" + std::to_string(i) + ":" + std::to_string(i) + ";";
    manyVariables += "}" + repeat("$(v1)$(v12)", 4) + repeat(")", 40) + "}";
    const struct
    {
        const char* name;
        std::string text;
    } seeds[] = {
        {"style-editor.css", sheet},
        {"style-chain.css",
         "Variables { a: $(b); b: #123456; c: $(a)$(a); }\nQLabel { color: $(a); border: $(c); }\n"
         "Variables { b: 2px; a: $(; }\n/* $(a) */ QFrame { x: $(a); y: $(nowhere); } // $(b)\n"},
        {"style-unclosed.css", "Variables { a: 1 }\n/* open\nQLabel { color: $(a; }\n"},
        {"style-parentheses.css", "Variables{" + repeat(")", 50) + ":x;}" + repeat(")", 50)},
        {"style-self.css", repeat("Variables{a:$(a);}", 8) + repeat("x}", 20)},
        {"style-variables.css", manyVariables},
    };
    for (const auto& seed : seeds)
        if (!writeSeed(folder, seed.name, seed.text))
            return false;
    // As large as the reader takes: ordinary rules that use the variables,
    // in a comment, so that the seed reads fast and one mutation lets them in.
    std::string large = sheet + "/*\n";
    const size_t end = size_t(StyleHandler::kMaxFileSize) - 3;
    for (int n = 0;; ++n) {
        const std::string rule = "QLabel#Name" + std::to_string(n) + " { color: $(color); border-radius: $(radius); }\n";
        // Whole rules are appended only while they fit, then resize pads with spaces up to end. A
        // sheet already longer than end is cut there.
        if (large.size() + rule.size() > end)
            break;
        large += rule;
    }
    large.resize(end, ' ');
    return writeSeed(folder, "style-largest.css", large + "\n*/");
}

// The layout files the main window writes: as built, and after a user moved
// and floated its tool bars and docks. Each also as the geometry file alone,
// the only one whose bytes the harness lets reach Qt.
bool windowStateSeeds(const fs::path& folder)
{
    // A state file followed by the literal "QuarnGeometry.bin" and the geometry bytes. When
    // geometry is non-empty, a second file holds the marker and geometry alone.
    auto seed = [&folder](const std::string& name, const QByteArray& state, const QByteArray& geometry) {
        return writeSeed(folder, name, (state + "QuarnGeometry.bin" + geometry).toStdString()) &&
               (geometry.isEmpty() ||
                writeSeed(folder, name + "-geometry", ("QuarnGeometry.bin" + geometry).toStdString()));
    };
    DialogMain window;
    // Pending events run first, so the saved state follows the window as it is built.
    QApplication::processEvents();
    if (!seed("window-built-in", window.saveState(0), window.saveGeometry()))
        return false;
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>();
    const QList<QToolBar*> bars = window.findChildren<QToolBar*>();
    // The rearrangement below needs three docks and two tool bars; fewer ends the target with
    // false.
    if (docks.size() < 3 || bars.size() < 2)
        return false;
    // Two docks are tabbed together, a third floats, one bar moves left and the other goes to the
    // bottom after a break, and the last bar is hidden.
    window.tabifyDockWidget(docks[0], docks[1]);
    docks[2]->setFloating(true);
    window.addToolBar(Qt::LeftToolBarArea, bars[0]);
    window.addToolBarBreak(Qt::BottomToolBarArea);
    window.addToolBar(Qt::BottomToolBarArea, bars[1]);
    bars.last()->hide();
    window.move(40, 30);
    window.resize(900, 640);
    QApplication::processEvents();
    if (!seed("window-moved", window.saveState(0), window.saveGeometry()))
        return false;
    window.showMaximized();
    QApplication::processEvents();
    // The last seed passes empty geometry, so only one file is written, ending in the marker.
    return seed("window-maximized", window.saveState(0), window.saveGeometry()) &&
           seed("window-state-only", window.saveState(0), QByteArray());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeFuzzSeeds <corpus folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    // The editor's main window, as a start without layout files builds it,
    // in a throw-away HOME: the account's own layout files stay out.
    QuarnFuzz::isolateProcess();
    // The offscreen platform is set before QApplication is made, so no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CmdLine::instance().clear();
    Quarn::registerOptions(CmdLine::instance());
    // Only argv[0] is parsed, so the corpus folder argument is never read as an option.
    CmdLine::instance().parse(1, argv);
    QApplication application(argc, argv);
    Quarn::setLocales();
    // Each target's name is the sub-folder its maker fills.
    const struct
    {
        const char* target;
        bool (*make)(const fs::path&);
    } makers[] = {{"FormulaFuzz", formulaSeeds}, {"UdpDatagramFuzz", udpSeeds}, {"PngFuzz", pngSeeds},
                  {"ViewFileFuzz", viewFileSeeds}, {"DataSourceFileFuzz", dataSourceSeeds},
                  {"OldViewFuzz", oldViewSeeds}, {"SettingsFileFuzz", settingsSeeds},
                  {"StyleSheetFuzz", styleSheetSeeds}, {"WindowStateFuzz", windowStateSeeds}};
    for (const auto& m : makers) {
        std::error_code error;
        // The error code keeps create_directories from throwing, and the check below reports the
        // failure instead.
        fs::create_directories(root / m.target, error);
        // The first failing target ends the run with 1, and later targets get no seeds.
        if (error || !m.make(root / m.target)) {
            std::fprintf(stderr, "MakeFuzzSeeds: seeds of %s not written\n", m.target);
            return 1;
        }
    }
    return 0;
}

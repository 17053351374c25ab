// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSources.h"
#include "Foundation/Directory.h"
#include "Model/Ellipse.h"
#include "Resources/FontContainer.h"
#include "Model/Group.h"
#include "Resources/ImageContainer.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Foundation/StandardLocations.h"
#include "Resources/TempFontFolder.h"
#include "Model/Text.h"
#include "View/View.h"
#include "View/ViewLoader.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "support/PolygonSupport.h"
#include "support/TestHome.h"
#include "support/ViewXmlText.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Quarn2D;
using QuarnTest::normalisedXml;
using QuarnTest::workDir;
using QuarnTest::zipEntry;

namespace {

// The temporary font folder is ours: HOME is the program's own folder.
const bool kName = [] {
    // Runs during static initialisation of this file, before gtest starts any test, so every
    // StandardLocations path asked for later in the process, the temporary font path included, is
    // formed after the name is set; kName itself is never read.
    StandardLocations::setApplicationName("Quarn2DViewFileTest");
    return true;
}();

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string, which
// ViewXmlIsByteForByteTheStoredCopy turns into a failure and the other tests compare against their
// expected text.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream truncates the file, writes, and closes at the end of the statement, so the
// bytes are on disk before the next call; a failed open writes nothing and reports nothing.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Uses lstat, so a symbolic link counts as not regular even when it names a regular file;
// CraftedFontEntriesInstallOnlyPlainFiles relies on this to tell a planted link from a file the
// loader wrote.
bool isRegularFile(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// A stored (uncompressed) archive, so that tests can patch its headers.
void writeZip(const std::string& path, const Entries& entries)
{
    ::unlink(path.c_str());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // An ASSERT in this helper returns from writeZip only; the calling test keeps running with the
    // failure recorded.
    ASSERT_NE(archive, nullptr);
    for (const auto& entry : entries) {
        // A name ending in '/' becomes a directory entry with no data, as the font test's "Fonts/"
        // does; the entry's second member is ignored.
        if (!entry.first.empty() && entry.first.back() == '/') {
            ASSERT_GE(zip_dir_add(archive, entry.first.c_str(), 0), 0) << entry.first;
            continue;
        }
        // libzip reads the buffer only when zip_close writes the archive, so the entry strings
        // must stay alive until the end of this function, which holds because the caller owns
        // them; freep 0 leaves them to the caller.
        zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << entry.first << ": " << zip_strerror(archive);
        // Compression is chosen per entry after it is added, through the index zip_file_add
        // returned; with ZIP_CM_STORE the entry's bytes appear unchanged in the file, so
        // CraftedEntriesAreRefusedWithoutHarm finds both size fields at fixed offsets.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // zip_close is where the archive is actually written; a non-zero result means no usable file
    // at path.
    ASSERT_EQ(zip_close(archive), 0);
}

// Lists entry names in the archive's own order, which the round-trip and image tests compare
// exactly; a file libzip cannot open gives an empty list, and zip_discard closes without writing
// anything.
std::vector<std::string> zipNames(const std::string& path)
{
    std::vector<std::string> names;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.push_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    zip_discard(archive);
    return names;
}

// Wraps a View body in the declaration and Quarn2D root that the loader reads; the default version
// is the one OldTextsTakeTheLineColourAsFill finds in a current save, so bodies written through
// here are read as a current file, not as one below 4.0.9.
std::string viewXml(const std::string& body, const std::string& version = "4.0.17")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quarn2D version=\"" + version + "\"><View>" + body +
           "</View></Quarn2D>\n";
}

void registerFonts()
{
    // The function-local static runs the lambda once per process, so ../fonts/ (relative to the
    // working directory) and the temporary font folder are added and scanned only at the first
    // call; each test that needs the shipped font calls this first, whatever order gtest runs them
    // in.
    static const bool done = [] {
        FontContainer& store = FontContainer::instance();
        store.addPath("../fonts/");
        store.addPath(StandardLocations::tempFontPath());
        store.scanFonts();
        return true;
    }();
    (void)done;
}

unsigned addImage(unsigned char seed, unsigned id = 0)
{
    // Four by four pixels of four bytes each, 64 bytes; byte i is seed + 7 * i modulo 256, so byte
    // 0 equals the seed and the image tests tell images apart by it, for example seed 30 gives
    // data()[0] == 30.
    std::vector<unsigned char> pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(seed + i * 7);
    // Id 0 lets the store choose; any other id is asked for through the Image itself, and the
    // return value is the id the store actually used, which callers assert equals the request.
    if (id == 0)
        return ImageContainer::instance().add(pixels.data(), 4, 4);
    SmartPtr<Image> image(new Image);
    image->setData(pixels.data(), 4, 4);
    image->setId(id);
    return ImageContainer::instance().add(image);
}

void setTexture(Object& object, unsigned imageId)
{
    // Reads, changes and writes back the whole fill record, so the fill's other fields stay as
    // they were; the offset and scale are values that a reader dropping or swapping texture fields
    // would change in the compared View.xml.
    PropertyFill fill = object.propertyFill();
    PropertyTexture texture = fill.texture();
    texture.imageId = imageId;
    texture.offsetX = 0.25;
    texture.scaleX = 2.5;
    fill.setTexture(texture);
    object.setPropertyFill(fill);
}

// Builds a table of count entries whose every field depends on its index: for count 3 the
// thresholds are 0, 1.5 and 3, visible is false, true, false, red is 0, 10, 20 and the values are
// 0.5, 1.5, 2.5, with min -2.5 and max 12.5.
ActionThreshold thresholds(int count)
{
    ActionThreshold t;
    t.min = -2.5;
    t.max = 12.5;
    // A table read without Thresholds holds one entry, as ActionReaderDefaultsAndNesting expects
    // of a new table; clearing first makes the size exactly count.
    t.values.clear();
    for (int i = 0; i < count; ++i) {
        ThresholdValue v;
        v.threshold = 1.5 * i;
        v.visible = i % 2 == 1;
        v.color = Color(10.0f * i, 20, 30, 255);
        v.value = 0.5 + i;
        t.values.push_back(v);
    }
    return t;
}

// An action of the type whose own record differs from every default.
SmartPtr<Action> makeAction(EActionType type)
{
    // Every parameter record is filled whatever the type, so one action carries values for all
    // records; expectSameAction later compares only those the type owns, so the other records may
    // come back different without failing.
    SmartPtr<Action> a(new Action);
    a->setType(type);
    ActionParameter p;
    p.variable = "Pump.speed";
    p.input1 = -1.5;
    p.input2 = 250;
    p.output1 = 0.125;
    p.output2 = 360;
    p.limit = true;
    a->setActionParameter(p);
    a->setActionParameterRotate({1.5, -2.5, 3.25, 1, 2});
    a->setActionParameterTranslate({1, 3});
    a->setActionParameterTranslateNode({1, 1, 7});
    a->setActionParameterScale({0.5, 0.75, -1.25, 3});
    a->setActionParameterFill({2});
    ActionParameterVisible visible;
    visible.type = 0;
    visible.value = 4;
    visible.thresholds = thresholds(3);
    a->setActionParameterVisible(visible);
    ActionParameterColor color;
    color.type = 2;
    color.id = 1;
    color.color1 = Color(1, 2, 3, 4);
    color.color2 = Color(200, 100, 50, 25);
    color.component = 3;
    color.thresholds = thresholds(2);
    a->setActionParameterColor(color);
    ActionParameterLineWidth width;
    width.type = 1;
    width.thresholds = thresholds(4);
    a->setActionParameterLineWidth(width);
    a->setActionParameterLineStyle({thresholds(2)});
    a->setActionParameterFillStyle({thresholds(3)});
    a->setActionParameterSegment({1});
    // A printf-style format with the double format flag; buildStoredView replaces this record on
    // its labels with string-format texts.
    a->setActionParameterText({"%5.2f bar", TextFormatDouble});
    ActionParameterMouse mouse;
    mouse.mouseButton = MouseButtonRight;
    mouse.mouseAction = MouseHoverEnter;
    mouse.mouseSetMode = 0;
    mouse.mouseIncMode = 2;
    mouse.loopMin = -5;
    mouse.loopMax = 15.5;
    mouse.incValue = 0.25;
    mouse.activeInvisible = false;
    a->setActionParameterMouse(mouse);
    return a;
}

// Compares the bounds and sizes, then per entry the threshold and the one member the owning record
// uses, chosen by field: "visible" compares visibility, "color" colours, and any other value the
// numeric value.
void expectSameTable(const ActionThreshold& a, const ActionThreshold& b, const char* field)
{
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    // A size mismatch returns from this helper at once, so the loop never indexes past the shorter
    // table; the caller goes on with its other checks.
    ASSERT_EQ(a.values.size(), b.values.size());
    for (size_t i = 0; i < a.values.size(); ++i) {
        EXPECT_EQ(a.values[i].threshold, b.values[i].threshold) << i;
        if (std::string(field) == "visible")
            EXPECT_EQ(a.values[i].visible, b.values[i].visible) << i;
        else if (std::string(field) == "color")
            EXPECT_TRUE(a.values[i].color == b.values[i].color) << i;
        else
            EXPECT_EQ(a.values[i].value, b.values[i].value) << i;
    }
}

// The common record and the record of the action's own type, the only ones the file keeps.
void expectSameAction(const Action& a, const Action& b)
{
    // A type mismatch stops here, so no record of one type is compared with another's;
    // SCOPED_TRACE in the callers names the action.
    ASSERT_EQ(a.type(), b.type());
    const ActionParameter p = a.actionParameter(), q = b.actionParameter();
    EXPECT_EQ(p.variable, q.variable);
    EXPECT_EQ(p.input1, q.input1);
    EXPECT_EQ(p.input2, q.input2);
    EXPECT_EQ(p.output1, q.output1);
    EXPECT_EQ(p.output2, q.output2);
    EXPECT_EQ(p.limit, q.limit);
    // The case picks the record the type owns; both colour types share the colour record, and a
    // type without a case of its own is checked by its common record alone.
    switch (a.type()) {
    case ActionRotate: {
        const auto r = a.actionParameterRotate(), s = b.actionParameterRotate();
        EXPECT_EQ(r.cx, s.cx);
        EXPECT_EQ(r.cy, s.cy);
        EXPECT_EQ(r.cz, s.cz);
        EXPECT_EQ(r.axis, s.axis);
        EXPECT_EQ(r.type, s.type);
        break;
    }
    case ActionTranslate:
        EXPECT_EQ(a.actionParameterTranslate().axis, b.actionParameterTranslate().axis);
        EXPECT_EQ(a.actionParameterTranslate().type, b.actionParameterTranslate().type);
        break;
    case ActionTranslateNode:
        EXPECT_EQ(a.actionParameterTranslateNode().axis, b.actionParameterTranslateNode().axis);
        EXPECT_EQ(a.actionParameterTranslateNode().type, b.actionParameterTranslateNode().type);
        EXPECT_EQ(a.actionParameterTranslateNode().node, b.actionParameterTranslateNode().node);
        break;
    case ActionScale: {
        const auto r = a.actionParameterScale(), s = b.actionParameterScale();
        EXPECT_EQ(r.cx, s.cx);
        EXPECT_EQ(r.cy, s.cy);
        EXPECT_EQ(r.cz, s.cz);
        EXPECT_EQ(r.axis, s.axis);
        break;
    }
    case ActionFill:
        EXPECT_EQ(a.actionParameterFill().type, b.actionParameterFill().type);
        break;
    case ActionVisible:
        EXPECT_EQ(a.actionParameterVisible().type, b.actionParameterVisible().type);
        EXPECT_EQ(a.actionParameterVisible().value, b.actionParameterVisible().value);
        expectSameTable(a.actionParameterVisible().thresholds, b.actionParameterVisible().thresholds, "visible");
        break;
    case ActionFillColor:
    case ActionLineColor: {
        const auto r = a.actionParameterColor(), s = b.actionParameterColor();
        EXPECT_EQ(r.type, s.type);
        EXPECT_EQ(r.id, s.id);
        EXPECT_TRUE(r.color1 == s.color1);
        EXPECT_TRUE(r.color2 == s.color2);
        EXPECT_EQ(r.component, s.component);
        expectSameTable(r.thresholds, s.thresholds, "color");
        break;
    }
    case ActionLineWidth:
        EXPECT_EQ(a.actionParameterLineWidth().type, b.actionParameterLineWidth().type);
        expectSameTable(a.actionParameterLineWidth().thresholds, b.actionParameterLineWidth().thresholds, "value");
        break;
    case ActionLineStyle:
        expectSameTable(a.actionParameterLineStyle().thresholds, b.actionParameterLineStyle().thresholds, "value");
        break;
    case ActionFillStyle:
        expectSameTable(a.actionParameterFillStyle().thresholds, b.actionParameterFillStyle().thresholds, "value");
        break;
    case ActionSegment:
        EXPECT_EQ(a.actionParameterSegment().segment, b.actionParameterSegment().segment);
        break;
    case ActionText:
        EXPECT_EQ(a.actionParameterText().text, b.actionParameterText().text);
        break;
    case ActionMouseInput: {
        const auto r = a.actionParameterMouse(), s = b.actionParameterMouse();
        EXPECT_EQ(r.mouseButton, s.mouseButton);
        EXPECT_EQ(r.mouseAction, s.mouseAction);
        EXPECT_EQ(r.mouseSetMode, s.mouseSetMode);
        EXPECT_EQ(r.mouseIncMode, s.mouseIncMode);
        EXPECT_EQ(r.loopMin, s.loopMin);
        EXPECT_EQ(r.loopMax, s.loopMax);
        EXPECT_EQ(r.incValue, s.incValue);
        EXPECT_EQ(r.activeInvisible, s.activeInvisible);
        break;
    }
    default:
        break;
    }
}

// Settings are looked up by the ids listed in a's type information, so a setting only b knows is
// not checked; variables are matched by position, each with the per-variable settings a's
// information lists.
void expectSameSource(DataSource& a, DataSource& b)
{
    EXPECT_EQ(a.info()->id, b.info()->id);
    EXPECT_EQ(a.info()->userName, b.info()->userName);
    EXPECT_EQ(a.enabled(), b.enabled());
    for (const DsProperty& d : a.info()->properties) {
        EXPECT_EQ(a.dsProperty(d.id()).text, b.dsProperty(d.id()).text) << d.name();
        EXPECT_EQ(a.dsProperty(d.id()).number, b.dsProperty(d.id()).number) << d.name();
    }
    ASSERT_EQ(a.variables().size(), b.variables().size());
    for (size_t i = 0; i < a.variables().size(); ++i) {
        DsVariable& v = a.variables()[i];
        DsVariable& w = b.variables()[i];
        EXPECT_EQ(v.name(), w.name());
        EXPECT_EQ(v.dsDefault().text, w.dsDefault().text);
        EXPECT_EQ(v.dsDefault().number, w.dsDefault().number);
        EXPECT_EQ(v.output(), w.output());
        for (const DsProperty& d : a.info()->parameterProperties) {
            EXPECT_EQ(v.dsProperty(d.id()).text, w.dsProperty(d.id()).text) << v.name() << " " << d.name();
            EXPECT_EQ(v.dsProperty(d.id()).number, w.dsProperty(d.id()).number) << v.name() << " " << d.name();
        }
    }
}

// A source of a registered type with a changed setting and two variables
// whose per-variable values are set.
SmartPtr<DataSource> makeSource(int typeId, const std::string& name)
{
    // Gives null for a type id DataSources does not create, leaving the check to the caller, as
    // buildRichView's ASSERT does.
    SmartPtr<DataSource> s = DataSources::instance().createDataSource(typeId);
    if (s.isNull())
        return s;
    s->info()->userName = name;
    // Enabled only for even ids: of the rich view's 1, 4, 5 and 6, sources 4 and 6 are enabled and
    // 1 and 5 are not, so a reader that drops the flag shows in the comparison.
    s->setEnabled(typeId % 2 == 0);
    if (!s->info()->properties.empty())
        s->setDsProperty(s->info()->properties.front().id(), DsValue{"1234", 1234});
    for (int i = 0; i < 2; ++i) {
        DsVariable v;
        // For name "Src4" the variables are Src4Var0 with default number 2.5 and output Src4.Var1,
        // and Src4Var1 with default 5.0 and no output; their per-variable settings get 3.0 and
        // 4.0.
        v.setName(name + "Var" + std::to_string(i));
        v.setDefault(DsValue{"2.5", 2.5 * (i + 1)});
        v.setOutput(i == 0 ? name + ".Var1" : "");
        s->addVariable(v);
        for (const DsProperty& d : s->info()->parameterProperties)
            s->variables().back().setDsProperty(d.id(), DsValue{"3", 3.0 + i});
    }
    return s;
}

// A 40 by 20.5 rectangle with corner radii 2.5 and 1.25, moved to (x, y); the fractional sizes
// make a reader that rounds show in the compared text.
SmartPtr<Object> makeRectangle(double x, double y)
{
    SmartPtr<Object> r(new Rectangle);
    PropertyRectangle record = r->propertyRectangle();
    record.width = 40;
    record.height = 20.5;
    record.radiusX = 2.5;
    record.radiusY = 1.25;
    r->setPropertyRectangle(record);
    r->moveTo(x, y);
    return r;
}

// The kinds rebuild their geometry lazily and a group measures its children
// by the geometry of their last rebuild; loading rebuilds every object, so
// the original is rebuilt the same way before it is grouped.
void rebuild(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        // An ellipse is rebuilt through its outer vertex list and every other kind through its
        // selection vertex list; only the call's side effect is wanted, the returned list is
        // dropped.
        if (Ellipse* ellipse = dynamic_cast<Ellipse*>(object.get()))
            ellipse->outerVertexList();
        else
            object->selectionVertexList();
        // Recursion rebuilds the children of nested groups too, to any depth.
        rebuild(object->objects());
    }
}

// A view with every object kind, nested groups, every action kind with
// thresholds, transformations, helper lines, workspace settings, every
// built-in source, one image used twice and a text in a shipped font.
void buildRichView(View& view, unsigned imageId)
{
    // Every workspace field gets a value the round trip can check, negative and fractional
    // positions included; RichViewSavesAndLoadsBackEqual spot-checks x, the snap space and the
    // grid type.
    Workspace& w = view.data()->mWorkspace;
    w.setX(12.5);
    w.setY(-7.25);
    w.setWidth(640);
    w.setHeight(480);
    w.setBackgroundColor(Color(10, 20, 30, 40));
    w.setGridSpace(25);
    w.setSubGrids(4);
    w.setGridColor1(Color(1, 2, 3, 255));
    w.setGridColor2(Color(4, 5, 6, 128));
    w.setGridSizeThickness1(3);
    w.setGridSizeThickness2(2);
    w.setGridType(Workspace::EGridPoints);
    w.setAlignGrid(true);
    w.setAlignHelper(true);
    w.setAlignObject(true);
    w.setSnapSpace(2.5);
    // Two helper lines, one of each direction; the loaded view must keep both in this order, the
    // vertical one at -40 last.
    view.data()->mHelpers.emplace_back(Helper::EHorizontal, 12.5f);
    view.data()->mHelpers.emplace_back(Helper::EVertical, -40.0f);
    // Source type ids 1, 4, 5 and 6, each built by makeSource; an ASSERT failure returns from
    // buildRichView and leaves a partly built view.
    for (int id : {1, 4, 5, 6}) {
        SmartPtr<DataSource> s = makeSource(id, "Src" + std::to_string(id));
        ASSERT_FALSE(s.isNull()) << id;
        view.dataSources().append(s);
    }

    SmartPtr<Object> textured = makeRectangle(10, 20);
    setTexture(*textured, imageId);
    textured->setVisibleEnabled(false);
    // Loops over the action types from ActionRotate to ActionTranslateNode as consecutive enum
    // values; RichViewSavesAndLoadsBackEqual expects 14 actions, so the range holds 14 types.
    for (int type = ActionRotate; type <= ActionTranslateNode; ++type)
        textured->actions().append(makeAction(static_cast<EActionType>(type)));
    // Two transformations in a set order; the loaded object must keep it, the scale last with
    // value 2.5 and axis 1.
    SmartPtr<Transformation> rotate(new Transformation);
    rotate->setType(TransformationRotate);
    rotate->setValue(30);
    rotate->setTransformationParameterRotate({1});
    SmartPtr<Transformation> scale(new Transformation);
    scale->setType(TransformationScale);
    scale->setValue(2.5);
    scale->setTransformationParameterScale({1});
    textured->transformations().append(rotate);
    textured->transformations().append(scale);
    view.objects().append(textured);

    SmartPtr<Object> ellipse(new Ellipse);
    PropertyEllipse e = ellipse->propertyEllipse();
    e.width = 50;
    e.height = 30;
    e.widthInner = 10;
    e.heightInner = 5;
    e.a1 = 45;
    e.a2 = 270;
    ellipse->setPropertyEllipse(e);
    ellipse->moveTo(-30, 15);
    // Editing disabled here and visibility disabled on the textured rectangle put both object
    // flags into the file as false.
    ellipse->setEditEnabled(false);
    ellipse->actions().append(makeAction(ActionSegment));

    SmartPtr<Object> text(new Text);
    PropertyText t = text->propertyText();
    t.text = "Pressure";
    t.family = "DejaVu Sans Mono";
    t.style = PropertyText::StyleRegular;
    t.pointSize = 24;
    t.alignment = 9;
    t.underline = true;
    t.spacing = 2;
    text->setPropertyText(t);
    text->moveTo(100, -50);
    text->actions().append(makeAction(ActionText));

    SmartPtr<Object> polygon(new Polygon);
    QuarnTest::setPoints(static_cast<Polygon&>(*polygon),
                         {QuarnTest::point(0, 0), QuarnTest::point(40, 0), QuarnTest::point(40, 30, 0, {5, 5}, {-5, 2.5f})},
                         true, PropertyFill::FillSolid);
    polygon->moveTo(200, 100);
    polygon->actions().append(makeAction(ActionTranslateNode));

    SmartPtr<Object> inner(new Group);
    // The text joins the inner group, so the only object in the shipped font sits two group levels
    // down and its font still has to reach the archive's Fonts entries.
    inner->objects().append(text);
    inner->objects().append(makeRectangle(60, 70));
    setTexture(*inner->objects().back(), imageId);
    // The inner children are rebuilt before the scale is attached and before recalcGroup measures
    // them, matching what loading does to every object.
    rebuild(inner->objects());
    // A factor exact in binary keeps the outer group's box exact.
    SmartPtr<Transformation> half(new Transformation);
    half->setType(TransformationScale);
    half->setValue(0.5);
    inner->transformations().append(half);
    static_cast<Group&>(*inner).recalcGroup();

    SmartPtr<Object> outer(new Group);
    outer->objects().append(ellipse);
    outer->objects().append(inner);
    outer->objects().append(polygon);
    outer->actions().append(makeAction(ActionVisible));
    // rebuild reaches the inner group's children again through recursion; the outer group is
    // measured only once all three children are in place.
    rebuild(outer->objects());
    static_cast<Group&>(*outer).recalcGroup();
    // The top level now holds the textured rectangle and this group; the text below makes three,
    // the count the round-trip test asserts.
    view.objects().append(outer);

    // Not in the store: drawn with the fallback font, which must not travel as "Arial".
    SmartPtr<Object> arial(new Text);
    PropertyText a = arial->propertyText();
    a.family = "Arial";
    arial->setPropertyText(a);
    view.objects().append(arial);
}

// Texts that an attribute must escape: markup characters, both quotes,
// UTF-8, control characters and ampersands that look like references.
const std::vector<std::string>& awkwardTexts()
{
    // Five texts built once and kept for the process, so every caller indexes the same list in the
    // same order.
    static const std::vector<std::string> texts = {
        "Tank & <Pump> \"A\" 'B' a>b",
        "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\xa0",
        "tab\tline\nreturn\rbell\x07unit\x1f del\x7f",
        "&amp; &lt; &# &x &#; &#x41; &#x 100%",
        "'only single quotes'",
    };
    return texts;
}

// The rich view with an image id of its own, so that View.xml does not
// depend on the tests run before, and objects named and labelled with the
// awkward texts.
void buildStoredView(View& view)
{
    const unsigned imageId = addImage(201, 7001);
    ASSERT_EQ(imageId, 7001u);
    buildRichView(view, imageId);
    const std::vector<std::string>& texts = awkwardTexts();
    // Label i carries text i as its text, text i + 1 as its name and text i + 2 as its action's
    // text, all modulo 5; label 4, for example, has text 4, name 0 and action text 1.
    for (size_t i = 0; i < texts.size(); ++i) {
        SmartPtr<Object> label(new Text);
        PropertyText t = label->propertyText();
        t.text = texts[i];
        t.family = "DejaVu Sans Mono";
        label->setPropertyText(t);
        PropertyObject o = label->propertyObject();
        o.name = texts[(i + 1) % texts.size()];
        label->setPropertyObject(o);
        label->moveTo(10.0 * i, -20.0 * i);
        SmartPtr<Action> action = makeAction(ActionText);
        action->setActionParameterText({texts[(i + 2) % texts.size()], TextFormatString});
        label->actions().append(action);
        view.objects().append(label);
    }
    // The first source's user name takes the first awkward text, so a data-source attribute is
    // escaped too; the variable names makeSource built from the old name stay as they were.
    view.dataSources().first()->info()->userName = texts[0];
}

// View.xml with the save's date and path blanked: the only bytes that
// differ between two saves of the same view.
std::string withoutDateAndName(std::string xml)
{
    // Searches only the first "<View " start tag and the '>' that closes it, then empties the
    // value of each listed attribute found before that '>'; for example date="X" becomes date="".
    const size_t tag = xml.find("<View ");
    const size_t end = xml.find('>', tag);
    for (const char* attribute : {" date=\"", " name=\""}) {
        const size_t start = xml.find(attribute, tag);
        // A missing tag or attribute, or one found only after the tag closes, returns a marker
        // text instead, so the comparison that follows fails with a readable message and erase
        // never runs on npos.
        if (tag == std::string::npos || start == std::string::npos || start > end)
            return "(no " + std::string(attribute) + " in the View tag)";
        const size_t from = start + std::strlen(attribute);
        const size_t to = xml.find('"', from);
        // Erases only the characters between the quotes, keeping the attribute itself so both
        // copies still line up byte for byte.
        xml.erase(from, to - from);
    }
    return xml;
}

// Default object names count up per process: only their kind is compared.
std::string withoutNameNumbers(const std::string& xml)
{
    // Turns a default name such as "Rectangle 12" into "Rectangle #"; names of any other form,
    // like the awkward texts used as names, are left as they are.
    static const std::regex numbered("name=\"(Rectangle|Ellipse|Polygon|Text|Group) [0-9]+\"");
    return std::regex_replace(xml, numbered, "name=\"$1 #\"");
}

} // namespace

TEST(ViewFileTest, RichViewSavesAndLoadsBackEqual)
{
    // The rich view embeds the shipped font only if the store knows it, so the fonts are
    // registered and the family checked before anything else.
    registerFonts();
    ASSERT_NE(FontContainer::instance().styles("DejaVu Sans Mono"), 0) << "DejaVu Sans Mono not found in ../fonts/";
    const unsigned imageId = addImage(17);
    ASSERT_NE(imageId, 0u);
    View view;
    buildRichView(view, imageId);
    // Marked edited so that the checks after the save show the save cleared the flag and took path
    // as the view's name.
    view.setEdited(true);
    const std::string path = workDir() + "/rich.q2d";
    ASSERT_TRUE(view.saveView(path, false));
    EXPECT_EQ(view.getName(), path);
    EXPECT_FALSE(view.edited());

    // %04u pads the id to at least four digits: id 17 gives Images/Image0017.png.
    char image[32];
    std::snprintf(image, sizeof image, "Images/Image%04u.png", imageId);
    // Exactly three entries in this order: the image used by two objects is stored once, and only
    // the shipped font is embedded, since the other text's family is not in the store.
    EXPECT_EQ(zipNames(path), (std::vector<std::string>{"View.xml", image, "Fonts/DejaVuSansMono.ttf"}));

    View loaded;
    ASSERT_TRUE(loaded.loadView(path));
    EXPECT_EQ(loaded.getName(), path);
    // Three top-level objects: the textured rectangle, the outer group and the text whose family
    // the store lacks; group children are not counted here.
    ASSERT_EQ(loaded.objects().size(), 3u);
    // Saving the loaded view again and comparing its View.xml with the first save's checks every
    // stored field at once: a field lost on load would be missing from the second text.
    const std::string copy = workDir() + "/rich-again.q2d";
    ASSERT_TRUE(loaded.saveView(copy, false));
    // Every field the file stores, compared through the file itself.
    EXPECT_EQ(normalisedXml(zipEntry(copy, "View.xml")), normalisedXml(zipEntry(path, "View.xml")));

    // Spot checks that a writer and reader mixing up two fields would fail.
    SmartPtr<Object> first = loaded.objects().first();
    SmartPtr<Object> original = view.objects().first();
    // One action per type from buildRichView's loop; the loop below pairs loaded and built actions
    // by position.
    ASSERT_EQ(first->actions().size(), 14u);
    auto a = original->actions().begin();
    for (SmartPtr<Action>& action : first->actions()) {
        SCOPED_TRACE(action->name());
        expectSameAction(**a, *action);
        ++a;
    }
    ASSERT_EQ(first->transformations().size(), 2u);
    EXPECT_EQ(first->transformations().back()->type(), TransformationScale);
    EXPECT_EQ(first->transformations().back()->value(), 2.5);
    EXPECT_EQ(first->transformations().back()->transformationParameterScale().axis, 1);
    EXPECT_FALSE(first->visibleEnabled());
    EXPECT_EQ(first->propertyFill().texture().imageId, imageId);
    const Workspace& w = loaded.data()->mWorkspace;
    EXPECT_EQ(w.x(), 12.5);
    EXPECT_EQ(w.snapSpace(), 2.5);
    EXPECT_EQ(w.gridType(), Workspace::EGridPoints);
    ASSERT_EQ(loaded.data()->mHelpers.size(), 2u);
    EXPECT_EQ(loaded.data()->mHelpers.back().type, Helper::EVertical);
    EXPECT_EQ(loaded.data()->mHelpers.back().position, -40.0f);
    // All four sources come back in the saved order, compared in pairs with expectSameSource.
    ASSERT_EQ(loaded.dataSources().size(), 4u);
    auto s = view.dataSources().begin();
    for (SmartPtr<DataSource>& source : loaded.dataSources()) {
        SCOPED_TRACE(source->info()->userName);
        expectSameSource(**s, *source);
        ++s;
    }
    // Loading extracted the embedded font into the temporary font folder as a plain file, not a
    // link.
    EXPECT_TRUE(isRegularFile(StandardLocations::tempFontPath() + "DejaVuSansMono.ttf"));
}

// The stored copy was written by the tree-building writer of an earlier
// release; every later writer must print the same bytes. QUARN_WRITE_FIXTURES
// set rewrites the copy (only ever from a writer known to be right).
TEST(ViewFileTest, ViewXmlIsByteForByteTheStoredCopy)
{
    // Registered as in the rich test, so this save sees the same font store whichever test ran
    // before it.
    registerFonts();
    View view;
    buildStoredView(view);
    const std::string path = workDir() + "/stored.q2d";
    ASSERT_TRUE(view.saveView(path, false));
    // Date and path are blanked before the copy can be written, so the stored file never holds
    // them.
    std::string xml = withoutDateAndName(zipEntry(path, "View.xml"));
    // Entries stay deflated, whatever the level, so every zip reader opens them.
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(archive, "View.xml", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    zip_discard(archive);
    // QUARN_TEST_DATA_DIR is joined without a separator, so it must end in one.
    const std::string copy = std::string(QUARN_TEST_DATA_DIR) + "StoredView.xml";
    // With QUARN_WRITE_FIXTURES set, the copy is rewritten before it is read, so the comparison
    // below then passes against itself.
    if (std::getenv("QUARN_WRITE_FIXTURES")) {
        writeBytes(copy, xml);
        std::printf("note: %s rewritten\n", copy.c_str());
    }
    // Name numbers are removed only after the copy is written, so the stored file keeps the
    // numbers one run produced while both sides compare as "Kind #".
    xml = withoutNameNumbers(xml);
    const std::string stored = withoutNameNumbers(readBytes(copy));
    // An empty text here means the copy could not be read, since readBytes gives an empty string
    // for a missing file.
    ASSERT_FALSE(stored.empty()) << copy;
    EXPECT_EQ(xml.size(), stored.size());
    // The first difference, not two multi-kilobyte texts.
    const auto diff = std::mismatch(xml.begin(), xml.end(), stored.begin(), stored.end());
    // The two-range std::mismatch stops at the shorter text, so at is never past either end; the
    // message shows up to 80 bytes before that point and 80 after, starting at 0 when at is below
    // 80.
    const size_t at = size_t(diff.first - xml.begin());
    EXPECT_TRUE(diff.first == xml.end() && diff.second == stored.end())
        << "first difference at byte " << at << ":\nsaved:  " << xml.substr(at > 80 ? at - 80 : 0, 160)
        << "\nstored: " << stored.substr(at > 80 ? at - 80 : 0, 160);
}

TEST(ViewFileTest, TextsNeedingEscapesComeBackThroughLoad)
{
    registerFonts();
    View view;
    buildStoredView(view);
    const std::string path = workDir() + "/awkward.q2d";
    ASSERT_TRUE(view.saveView(path, false));
    View loaded;
    ASSERT_TRUE(loaded.loadView(path));
    const std::vector<std::string>& texts = awkwardTexts();
    // The three rich-view objects come first, then one label per awkward text, five in all, so
    // eight objects are expected.
    ASSERT_EQ(loaded.objects().size(), 3 + texts.size());
    auto object = loaded.objects().begin();
    // Skips the three rich-view objects to reach the first label.
    std::advance(object, 3);
    for (size_t i = 0; i < texts.size(); ++i, ++object) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ((*object)->propertyText().text, texts[i]);
        EXPECT_EQ((*object)->propertyObject().name, texts[(i + 1) % texts.size()]);
        ASSERT_EQ((*object)->actions().size(), 1u);
        EXPECT_EQ((*object)->actions().first()->actionParameterText().text, texts[(i + 2) % texts.size()]);
    }
    ASSERT_FALSE(loaded.dataSources().empty());
    EXPECT_EQ(loaded.dataSources().first()->info()->userName, texts[0]);
}

TEST(ViewFileTest, ActionElementsReadBackEveryKind)
{
    // Each type goes through saveActions and loadActions on one in-memory element with no archive
    // or file, so a failure points at the action writer or reader alone.
    for (int type = ActionRotate; type <= ActionTranslateNode; ++type) {
        SmartPtr<Action> action = makeAction(static_cast<EActionType>(type));
        SCOPED_TRACE(action->name());
        Rectangle source;
        source.actions().append(action);
        XmlDocument document;
        XmlElement root("Rectangle");
        document.appendElement(root);
        ViewLoader loader;
        loader.saveActions(root, source);
        Rectangle target;
        loader.loadActions(&root, &target);
        ASSERT_EQ(target.actions().size(), 1u);
        // The built action is the reference, so records the type does not own may differ without
        // failing.
        expectSameAction(*action, *target.actions().first());
    }
}

TEST(ViewFileTest, ActionReaderDefaultsAndNesting)
{
    // The XML holds a bare mouse action, an action inside an inner Actions element, a visible
    // table with partly missing attributes and a line-width record without a table, each read for
    // its defaults.
    XmlDocument document;
    ASSERT_TRUE(document.readFromBuffer(
        "<Rectangle><Actions>"
        "<Action type=\"13\"><Mouse mouseAction=\"11\"/></Action>"
        "<Actions><Action type=\"7\" variable=\"S.v\"><FillColor type=\"1\" color1=\"#ff0000ff\"/></Action></Actions>"
        "<Action type=\"5\"><Visible type=\"0\"><Thresholds min=\"1\" max=\"9\">"
        "<Threshold th=\"1\" visible=\"true\"/><Threshold th=\"2\"/><Threshold th=\"3\" visible=\"true\"/>"
        "</Thresholds></Visible></Action>"
        "<Action type=\"8\"><LineWidth type=\"1\"/></Action>"
        "</Actions></Rectangle>"));
    XmlElement root = document.root();
    Rectangle object;
    ViewLoader().loadActions(&root, &object);
    // Four actions: the nested one is read in its place in the file, second, not after the others.
    ASSERT_EQ(object.actions().size(), 4u);
    auto it = object.actions().begin();

    // Dereferences the current action and then moves the iterator on, so the blocks below read the
    // actions in file order.
    const Action& mouse = **it++;
    EXPECT_EQ(mouse.actionParameter().variable, "");
    EXPECT_EQ(mouse.actionParameter().input2, 0.0);
    const ActionParameterMouse m = mouse.actionParameterMouse();
    EXPECT_EQ(m.mouseAction, MouseHoverEnter);
    // The absent attributes read as left button, zero modes, limits and increment, and a false
    // activeInvisible; the common record has an empty variable and zero input.
    EXPECT_EQ(m.mouseButton, MouseButtonLeft);
    EXPECT_EQ(m.mouseSetMode, 0);
    EXPECT_EQ(m.mouseIncMode, 0);
    EXPECT_EQ(m.loopMin, 0.0);
    EXPECT_EQ(m.loopMax, 0.0);
    EXPECT_EQ(m.incValue, 0.0);
    EXPECT_FALSE(m.activeInvisible);

    // Found inside nested "Actions"; a "FillColor" child fills the one colour record.
    const Action& color = **it++;
    EXPECT_EQ(color.type(), ActionLineColor);
    EXPECT_EQ(color.actionParameter().variable, "S.v");
    EXPECT_EQ(color.actionParameterColor().type, 1);
    // The expected Color(0, 0, 255, 255) for the text #ff0000ff pins the component order the
    // reader gives a colour attribute; color2, absent, reads as Color(1, 1, 1, 1).
    EXPECT_TRUE(color.actionParameterColor().color1 == Color(0, 0, 255, 255));
    EXPECT_TRUE(color.actionParameterColor().color2 == Color(1, 1, 1, 1));

    const Action& visible = **it++;
    const ActionThreshold& t = visible.actionParameterVisible().thresholds;
    EXPECT_EQ(t.min, 1.0);
    EXPECT_EQ(t.max, 9.0);
    ASSERT_EQ(t.values.size(), 3u);
    // A Threshold without a visible attribute reads false, and its absent colour and value read
    // Color(1, 1, 1, 1) and 0.
    EXPECT_TRUE(t.values[0].visible);
    EXPECT_FALSE(t.values[1].visible);
    EXPECT_TRUE(t.values[2].visible);
    EXPECT_EQ(t.values[1].threshold, 2.0);
    EXPECT_TRUE(t.values[1].color == Color(1, 1, 1, 1));
    EXPECT_EQ(t.values[1].value, 0.0);

    // No "Thresholds": the single default entry of a new table.
    const ActionThreshold& lw = (*it)->actionParameterLineWidth().thresholds;
    EXPECT_EQ((*it)->actionParameterLineWidth().type, 1);
    ASSERT_EQ(lw.values.size(), 1u);
    EXPECT_EQ(lw.min, 0.0);
    // The default table spans 0 to 1.
    EXPECT_EQ(lw.max, 1.0);
}

TEST(ViewFileTest, TransformationElements)
{
    Rectangle source;
    // The lambda uses a document of its own, so this empty check leaves nothing in the document
    // used below; an invalid firstElement means neither call added a child.
    EXPECT_EQ([&] {
        XmlDocument document;
        XmlElement root("Rectangle");
        document.appendElement(root);
        ViewLoader loader;
        loader.saveTransformations(root, source);
        loader.saveActions(root, source);
        return root.firstElement().valid();
    }(), false) << "an object without transformations and actions writes neither element";

    SmartPtr<Transformation> scale(new Transformation);
    scale->setType(TransformationScale);
    scale->setValue(2.5);
    scale->setTransformationParameterScale({1});
    source.transformations().append(scale);
    XmlDocument document;
    XmlElement root("Rectangle");
    document.appendElement(root);
    ViewLoader loader;
    loader.saveTransformations(root, source);
    std::string text;
    // print writes root and its children into text, pinning the attribute order, the number format
    // and the space before "/>" that the writer produces.
    document.print(root, text);
    EXPECT_NE(text.find("<Transformation type=\"2\" value=\"2.5\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Scale axis=\"1\" />"), std::string::npos) << text;

    Rectangle target;
    // The same element is read back with the loader that wrote it.
    loader.loadTransformations(&root, &target);
    ASSERT_EQ(target.transformations().size(), 1u);
    EXPECT_EQ(target.transformations().first()->type(), TransformationScale);
    EXPECT_EQ(target.transformations().first()->value(), 2.5);
    EXPECT_EQ(target.transformations().first()->transformationParameterScale().axis, 1);
}

TEST(ViewFileTest, ReadersStopAtTheirDepthLimit)
{
    // Built in memory: the parser itself refuses documents this deep.
    XmlDocument document;
    // Each pass appends an Actions element below parent and an empty Transformations element below
    // that Actions, then descends into the Actions, so Actions elements nest kMaxDepth + 50 deep.
    XmlElement root("Rectangle");
    document.appendElement(root);
    XmlElement parent = root;
    for (int depth = 0; depth < ViewLoader::kMaxDepth + 50; ++depth) {
        // An Action and a Transformation go in twice: ten Actions levels down, within the limit,
        // and kMaxDepth + 40 levels down, beyond it; each carries its depth as type so the one
        // that is read can be told apart.
        if (depth == 10 || depth == ViewLoader::kMaxDepth + 40) {
            XmlElement action("Action");
            action.setAttributeInt("type", depth);
            parent.appendElement(action);
            XmlElement transformation("Transformation");
            transformation.setAttributeInt("type", depth);
            parent.appendElement(transformation);
        }
        XmlElement actions("Actions");
        parent.appendElement(actions);
        XmlElement transformations("Transformations");
        actions.appendElement(transformations);
        parent = actions;
    }
    Rectangle object;
    ViewLoader loader;
    loader.loadActions(&root, &object);
    // Only the shallow action is read, type 10; the deep one is skipped without failing the read.
    ASSERT_EQ(object.actions().size(), 1u);
    EXPECT_EQ(object.actions().first()->type(), 10);
    loader.loadTransformations(&root, &object);
    // The Transformation elements were placed in Actions elements, not in the empty
    // Transformations ones, so none is read.
    EXPECT_EQ(object.transformations().size(), 0u) << "transformations sit one level deeper, below each Actions";
}

TEST(ViewFileTest, VersionIds)
{
    const struct
    {
        const char* text;
        int id;
    } cases[] = {{"4.0.17", 4000017}, {"4.0.8", 4000008}, {" 4.+1x.2rc", 4001002}, {"4.0", -1},
                 {"a.b.c", -1},      {"", -1},            {"4..1", -1},         {"-1.0.0", 0}};
    // A three-part version gives major * 1000000 + minor * 1000 + patch, so 4.0.17 is 4000017; the
    // third case shows a part may carry a leading space or plus sign and trailing non-digits,
    // while fewer parts, non-numbers and empty parts give -1, and a negative major gives 0 rather
    // than -1000000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ViewLoader::versionId(c.text), c.id);
    }
}

TEST(ViewFileTest, OldTextsTakeTheLineColourAsFill)
{
    // A text with a solid line, a fill colour that differs from the line colour and a line-colour
    // action, so each of the three conversions shows on its own.
    View view;
    SmartPtr<Object> text(new Text);
    PropertyLine line = text->propertyLine();
    line.setLineType(PropertyLine::LineSolid);
    line.setColor(Color(0, 0, 255, 255));
    text->setPropertyLine(line);
    PropertyFill fill = text->propertyFill();
    fill.setColor(Color(0, 255, 0, 255));
    text->setPropertyFill(fill);
    text->actions().append(makeAction(ActionLineColor));
    view.objects().append(text);
    const std::string saved = workDir() + "/oldtext.q2d";
    ASSERT_TRUE(view.saveView(saved, false));
    const std::string xml = zipEntry(saved, "View.xml");
    // The current save carries this version attribute; each case replaces its first occurrence
    // with an older, newer, missing or unreadable one.
    const std::string current = " version=\"4.0.17\"";
    ASSERT_NE(xml.find(current), std::string::npos);

    const struct
    {
        const char* name;
        const char* version;
        bool converted;
    } cases[] = {{"4.0.8", " version=\"4.0.8\"", true},  {"3.9.99", " version=\"3.9.99\"", true},
                 {"4.0.9", " version=\"4.0.9\"", false}, {"missing", "", false},
                 {"malformed", " version=\"four\"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string patched = xml;
        patched.replace(patched.find(current), current.size(), c.version);
        const std::string path = workDir() + "/oldtext-" + c.name + ".q2d";
        // Only View.xml is written back, in a stored archive; the view needs no images or fonts.
        writeZip(path, {{"View.xml", patched}});
        View loaded;
        ASSERT_TRUE(loaded.loadView(path));
        ASSERT_EQ(loaded.objects().size(), 1u);
        Object& t = *loaded.objects().first();
        // Files of 4.0.8 and 3.9.99 are converted: the line is removed, the fill takes the line
        // colour and the line-colour action becomes a fill-colour action; 4.0.9, a missing version
        // and an unreadable one load unchanged.
        EXPECT_EQ(t.propertyLine().lineType(), c.converted ? PropertyLine::LineNone : PropertyLine::LineSolid);
        EXPECT_TRUE(t.propertyFill().color() == (c.converted ? Color(0, 0, 255, 255) : Color(0, 255, 0, 255)));
        EXPECT_EQ(t.actions().first()->type(), c.converted ? ActionFillColor : ActionLineColor);
    }
}

TEST(ViewFileTest, FailedSavesKeepThePreviousFileTheNameAndTheEditedFlag)
{
    // Three obstacles in one folder: a plain file used as a parent, a directory named like a view
    // file, and a previous file whose bytes must survive.
    const std::string dir = workDir() + "/failing";
    mkdir(dir.c_str(), 0755);
    writeBytes(dir + "/plain", "not a folder");
    mkdir((dir + "/folder.q2d").c_str(), 0755);
    const std::string previous = dir + "/previous.q2d";
    writeBytes(previous, "the previous file");

    View view;
    // Fifty rectangles make the archive outgrow the 512-byte file-size limit of the last case.
    for (int i = 0; i < 50; ++i)
        view.objects().append(makeRectangle(i, i));
    const struct
    {
        const char* name;
        std::string path;
        bool sizeLimit;
    } cases[] = {{"parent missing", dir + "/missing/v.q2d", false},
                 {"parent is a file", dir + "/plain/v.q2d", false},
                 {"target is a directory", dir + "/folder.q2d", false},
                 {"write fails part-way", previous, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.setName("before.q2d");
        view.setEdited(true);
        bool saved = true;
        if (c.sizeLimit) {
            // Root ignores permissions but not the file-size limit.
            struct rlimit old;
            getrlimit(RLIMIT_FSIZE, &old);
            // Past RLIMIT_FSIZE, the default action of SIGXFSZ ends the process; ignoring it makes
            // the write fail with EFBIG instead, and both the limit and the handler are restored
            // right after the save.
            void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = old;
            // Only the soft limit is lowered, so restoring the old value afterwards needs no
            // privilege.
            small.rlim_cur = 512;
            setrlimit(RLIMIT_FSIZE, &small);
            saved = view.saveView(c.path, false);
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        } else {
            saved = view.saveView(c.path, false);
        }
        EXPECT_FALSE(saved);
        // Each failed save leaves the name set before it and the edited flag on.
        EXPECT_EQ(view.getName(), "before.q2d");
        EXPECT_TRUE(view.edited());
    }
    // The partly written archive never replaced the previous file.
    EXPECT_EQ(readBytes(previous), "the previous file");
    struct stat st;
    ASSERT_EQ(stat((dir + "/folder.q2d").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // No temporary file is left beside any target.
    EXPECT_EQ(Directory(dir).entryList(false).size(), 3u);
    EXPECT_TRUE(Directory(dir + "/folder.q2d").entryList(false).empty());

    // A backup keeps the name and the edited flag; a successful save through
    // a link replaces the file the link names.
    ASSERT_TRUE(view.saveView(previous, true));
    // A backup save writes the file but, unlike a normal save, changes neither the name nor the
    // edited flag.
    EXPECT_EQ(view.getName(), "before.q2d");
    EXPECT_TRUE(view.edited());
    EXPECT_EQ(zipNames(previous).front(), "View.xml");
    const std::string link = dir + "/link.q2d";
    ASSERT_EQ(symlink(previous.c_str(), link.c_str()), 0);
    // The target gets mode 0640 before the save through the link, so the checks after it show the
    // replaced file kept that mode while the link itself stayed a link.
    chmod(previous.c_str(), 0640);
    ASSERT_TRUE(view.saveView(link, false));
    struct stat lst;
    ASSERT_EQ(lstat(link.c_str(), &lst), 0);
    EXPECT_TRUE(S_ISLNK(lst.st_mode));
    ASSERT_EQ(stat(previous.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The view takes the link's path as its name, not the path the link names.
    EXPECT_EQ(view.getName(), link);
    EXPECT_FALSE(view.edited());
}

TEST(ViewFileTest, ARunningViewSavesItsDesignAndKeepsRunning)
{
    // A rectangle, an ellipse inside a group and a polygon, each with an action, cover a line
    // record, an ellipse record and polygon points at two depths.
    View view;
    SmartPtr<Object> rectangle = makeRectangle(0, 0);
    rectangle->actions().append(makeAction(ActionLineWidth));
    SmartPtr<Object> ellipse(new Ellipse);
    ellipse->actions().append(makeAction(ActionSegment));
    SmartPtr<Object> polygon(new Polygon);
    QuarnTest::setPoints(static_cast<Polygon&>(*polygon), {QuarnTest::point(0, 0), QuarnTest::point(10, 0)});
    polygon->actions().append(makeAction(ActionTranslateNode));
    // The ellipse sits in a group: the copy is restored at every depth.
    SmartPtr<Object> group(new Group);
    group->objects().append(ellipse);
    view.objects().append(rectangle);
    view.objects().append(group);
    view.objects().append(polygon);

    auto setWidth = [](Object& object, double width) {
        PropertyLine line = object.propertyLine();
        line.setLineWidth(width);
        line.setChangedProp(PropertyLine::ChangedLineWidth);
        object.setPropertyLine(line);
    };
    // Design values set before the run starts: width 3, and a1 30 and a2 120 on the ellipse.
    setWidth(*rectangle, 3);
    PropertyEllipse angles = ellipse->propertyEllipse();
    angles.a1 = 30;
    angles.a2 = 120;
    angles.setChangedProp(PropertyEllipse::ChangedA1 | PropertyEllipse::ChangedA2);
    ellipse->setPropertyEllipse(angles);

    // Starts run mode; the values set after it stand for a frame's output, not the design.
    view.startView();
    // What the renderer writes into the objects during a frame.
    setWidth(*rectangle, 11);
    angles.a1 = 75;
    angles.a2 = 300;
    ellipse->setPropertyEllipse(angles);
    PropertyPolygon nodes = polygon->propertyPolygon();
    // Moves point 1 to y 42 in the live list; pointsSaved keeps the design y, read next so the
    // loaded file can be compared with it.
    nodes.points[1].position.y = 42.0f;
    polygon->setPropertyPolygon(nodes);
    const float designedY = polygon->propertyPolygon().pointsSaved[1].position.y;

    const std::string path = workDir() + "/running.q2d";
    const std::string backup = workDir() + "/running-backup.q2d";
    view.setEdited(true);
    // The backup is written first and the normal save second, so the edited flag checked
    // afterwards is the one the normal save cleared.
    ASSERT_TRUE(view.saveView(backup, true));
    ASSERT_TRUE(view.saveView(path, false));

    // The run goes on with its own values.
    EXPECT_TRUE(view.runMode());
    // Neither save stopped the run or put design values back into the live objects.
    EXPECT_EQ(rectangle->propertyLine().lineWidth(), 11.0);
    EXPECT_EQ(ellipse->propertyEllipse().a1, 75.0);
    EXPECT_EQ(polygon->propertyPolygon().points[1].position.y, 42.0f);
    EXPECT_FALSE(view.edited());

    for (const std::string& file : {path, backup}) {
        SCOPED_TRACE(file);
        // Both files must have the same View.xml as the normal save; for path the comparison is
        // with itself, for the backup it shows the two saves wrote the same design.
        ASSERT_EQ(normalisedXml(zipEntry(file, "View.xml")), normalisedXml(zipEntry(path, "View.xml")));
        View loaded;
        ASSERT_TRUE(loaded.loadView(file));
        ASSERT_EQ(loaded.objects().size(), 3u);
        auto it = loaded.objects().begin();
        // The file holds the design values 3, 30 and 120 and the saved y, not the run's 11, 75,
        // 300 and 42.
        EXPECT_EQ((*it)->propertyLine().lineWidth(), 3.0);
        ++it;
        ASSERT_EQ((*it)->objects().size(), 1u);
        EXPECT_EQ((*it)->objects().first()->propertyEllipse().a1, 30.0);
        EXPECT_EQ((*it)->objects().first()->propertyEllipse().a2, 120.0);
        ++it;
        ASSERT_EQ((*it)->propertyPolygon().points.size(), 2u);
        EXPECT_EQ((*it)->propertyPolygon().points[1].position.y, designedY);
    }
}

// A polygon pasted during a run was never saved by the run start: neither the
// save nor the stop may put back an empty point list over its points.
TEST(ViewFileTest, AnObjectPastedDuringARunKeepsItsPoints)
{
    View view;
    SmartPtr<Object> polygon(new Polygon);
    QuarnTest::setPoints(static_cast<Polygon&>(*polygon),
                         {QuarnTest::point(0, 0), QuarnTest::point(10, 0), QuarnTest::point(5, 8)});
    view.objects().append(polygon);
    // Copying happens before startView and pasting after it, which gives the view one object that
    // startView never saw.
    view.selectObject(polygon, true);
    view.copySelectedObjects(nullptr);
    view.startView();
    view.pasteSelectedObjects();
    ASSERT_EQ(view.objects().size(), 2u);

    const std::string path = workDir() + "/pasted.q2d";
    ASSERT_TRUE(view.saveView(path, false));
    View loaded;
    ASSERT_TRUE(loaded.loadView(path));
    ASSERT_EQ(loaded.objects().size(), 2u);
    // Both polygons, the first and the pasted one, load with their three points.
    for (const SmartPtr<Object>& object : loaded.objects())
        EXPECT_EQ(object->propertyPolygon().points.size(), 3u);

    // After stopView the live objects still hold three points each.
    view.stopView();
    for (const SmartPtr<Object>& object : view.objects())
        EXPECT_EQ(object->propertyPolygon().points.size(), 3u);
}

TEST(ViewFileTest, LoadingByTheOutlineRules)
{
    const std::string good = workDir() + "/outline.q2d";
    // One file with edge values: width 5 and height 0, two helpers, a known and an unknown source
    // type, and an unknown object kind between two known ones.
    writeZip(good, {{"View.xml", viewXml("<Editor width=\"5\" height=\"0\"/>"
                                         "<Helpers><Helper type=\"2\" pos=\"4\"/><Helper type=\"1\" pos=\"7.5\"/></Helpers>"
                                         "<DataSource id=\"5\" userName=\"Int\"/>"
                                         "<DataSource id=\"99999\" userName=\"Unknown\"/>"
                                         "<Geometry><Rectangle/><Unknown/><Ellipse/></Geometry>")}});
    View view;
    // A helper already in the view; after the load only the file's helpers may remain.
    view.data()->mHelpers.emplace_back(Helper::EHorizontal, 1.0f);
    ASSERT_TRUE(view.loadView(good));
    // Both the width of 5 and the height of 0 come back as 10.
    EXPECT_EQ(view.data()->mWorkspace.width(), 10.0);
    EXPECT_EQ(view.data()->mWorkspace.height(), 10.0);
    // Of the file's two helpers only the one with type 1 loads, as a vertical line at 7.5; the
    // other and the helper added before are gone.
    ASSERT_EQ(view.data()->mHelpers.size(), 1u);
    EXPECT_EQ(view.data()->mHelpers.front().type, Helper::EVertical);
    EXPECT_EQ(view.data()->mHelpers.front().position, 7.5f);
    // The Unknown element is skipped, leaving the rectangle and the ellipse.
    EXPECT_EQ(view.objects().size(), 2u);
    // The source of unknown type 99999 is skipped; the other, without an enabled attribute, loads
    // enabled.
    ASSERT_EQ(view.dataSources().size(), 1u);
    EXPECT_TRUE(view.dataSources().first()->enabled());
    // A second load replaces the objects and adds its sources to the first ones.
    ASSERT_TRUE(view.loadView(good));
    EXPECT_EQ(view.objects().size(), 2u);
    EXPECT_EQ(view.dataSources().size(), 2u);

    // Objects of several geometries come in file order, an empty geometry between them.
    const std::string parts = workDir() + "/parts.q2d";
    // An empty Geometry and a commented-out Text lie between the objects; this load replaces the
    // two earlier objects with these three and adds no source.
    writeZip(parts, {{"View.xml", viewXml("<Geometry><Rectangle/></Geometry><Geometry/>"
                                          "<Geometry><!-- <Text/> --><Ellipse/><Polygon/></Geometry>")}});
    ASSERT_TRUE(view.loadView(parts));
    std::vector<int> kinds;
    for (const SmartPtr<Object>& object : view.objects())
        kinds.push_back(object->type());
    EXPECT_EQ(kinds, (std::vector<int>{ObjectRectangle, ObjectEllipse, ObjectPolygon}));

    // A copy of the good archive under an upper-case suffix, expected to fail: the view file's
    // suffix check is case-sensitive.
    const std::string copy = workDir() + "/outline.Q2D";
    writeBytes(copy, readBytes(good));
    writeZip(workDir() + "/noxml.q2d", {{"Other.xml", "<a/>"}});
    // Unclosed elements, so the XML does not parse.
    writeZip(workDir() + "/broken.q2d", {{"View.xml", "<Quarn2D><View><Geometry><Rectangle/>"}});
    // A broken object late in the file: not even the sources before it are taken.
    writeZip(workDir() + "/badobject.q2d",
             {{"View.xml", viewXml("<DataSource id=\"5\" userName=\"Int\"/><Geometry><Rectangle/>"
                                   "<Ellipse></Rectangle></Geometry>")}});
    writeZip(workDir() + "/empty.q2d", {{"View.xml", ""}});
    // A .q file holding six plain bytes.
    writeBytes(workDir() + "/old.q", "binary");
    writeBytes(workDir() + "/garbage.q2d", std::string(3000, 'x'));
    const std::string archive = readBytes(good);
    // The first half of a valid archive, cut off before the central directory at its end.
    writeBytes(workDir() + "/truncated.q2d", archive.substr(0, archive.size() / 2));
    const char* failing[] = {"outline.Q2D", "noxml.q2d", "broken.q2d", "badobject.q2d", "empty.q2d",
                             "old.q", "garbage.q2d", "truncated.q2d", "missing.q2d"};
    // Sources already in the view; every failed load must leave their count alone while clearing
    // the objects and still taking the path as the name.
    const size_t sources = view.dataSources().size();
    for (const char* name : failing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(view.loadView(workDir() + "/" + name));
        EXPECT_TRUE(view.objects().empty());
        EXPECT_EQ(view.dataSources().size(), sources);
        EXPECT_EQ(view.getName(), workDir() + "/" + name);
    }
}

TEST(ViewFileTest, MissingPathsAndFoldersFailBeforeTheReaders)
{
    // A directory and a plain file give the cases: paths under a missing name or under a file, and
    // directories named like view files.
    const std::string dir = workDir() + "/absent";
    std::filesystem::create_directories(dir + "/folder.q2d");
    std::filesystem::create_directories(dir + "/folder.q");
    writeBytes(dir + "/plain.q2d", "not an archive");
    const struct
    {
        const char* name;
        const char* says;
    } cases[] = {
        {"missing.q2d", "does not exist"},
        {"missing.q", "does not exist"},
        {"missing.txt", "does not exist"},
        {"plain.q2d/inner.q2d", "does not exist"},
        {"folder.q2d", "is a folder"},
        {"folder.q", "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View view;
        view.objects().append(SmartPtr<Object>(new Rectangle));
        // An undo entry made before the load; the failed load must leave none.
        view.registerUndo("before");
        const std::string path = dir + "/" + c.name;
        // Both streams are captured: stdout must hold exactly the one line naming path and reason,
        // and stderr must stay empty.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(view.loadView(path));
        const std::string err = testing::internal::GetCapturedStderr();
        // For a missing path, whatever its suffix, and for a path below a plain file the reason is
        // "does not exist"; for a directory it is "is a folder".
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "View::loadView: " + path + " " + c.says + ", the view stays empty\n");
        EXPECT_EQ(err, "");
        EXPECT_TRUE(view.objects().empty());
        EXPECT_EQ(view.undoCount(), 0u);
        EXPECT_EQ(view.getName(), path);
    }
}

// Found by fuzzing: a grid type outside the enum was cast into it.
TEST(ViewFileTest, UnknownGridTypesLoadAsPoints)
{
    // Only 1 loads as lines; 0 and every value outside the enum, negative and the largest int
    // included, load as points.
    const struct
    {
        const char* attribute;
        Workspace::EGridType type;
    } cases[] = {{"1", Workspace::EGridLines}, {"0", Workspace::EGridPoints}, {"12", Workspace::EGridPoints},
                 {"-1", Workspace::EGridPoints}, {"2147483647", Workspace::EGridPoints}};
    const std::string path = workDir() + "/grid.q2d";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Each case overwrites the same archive, so no case reads another's file.
        writeZip(path, {{"View.xml", viewXml(std::string("<Editor gridType=\"") + c.attribute + "\"/>")}});
        View view;
        ASSERT_TRUE(view.loadView(path));
        EXPECT_EQ(view.data()->mWorkspace.gridType(), c.type);
        // What was loaded saves and loads again unchanged.
        ASSERT_TRUE(view.saveView(path, true));
        // The backup save over the file just read is then read again by a fresh view.
        View back;
        ASSERT_TRUE(back.loadView(path));
        EXPECT_EQ(back.data()->mWorkspace.gridType(), c.type);
    }
}

TEST(ViewFileTest, ImagesAreRenumberedByOneWholeMap)
{
    // Images 3 and 4 of the file meet a store that holds another image
    // under 3: one at a time, 3 -> 4 and then 4 -> 5 would merge both textures.
    ImageContainer& store = ImageContainer::instance();
    // The store is shared by the whole process, so it is cleared first to make ids 3 and 4 free
    // for this test.
    store.clear();
    // Seeds 30 and 40 make byte 0 of each image its mark, checked after the load.
    ASSERT_EQ(addImage(30, 3), 3u);
    ASSERT_EQ(addImage(40, 4), 4u);
    View view;
    SmartPtr<Object> group(new Group);
    group->objects().append(makeRectangle(0, 0));
    // Image 3 is used inside a group and image 4 at the top level, so the renumbering has to reach
    // both depths.
    setTexture(*group->objects().first(), 3);
    view.objects().append(group);
    SmartPtr<Object> polygon(new Polygon);
    QuarnTest::setPoints(static_cast<Polygon&>(*polygon),
                         {QuarnTest::point(0, 0), QuarnTest::point(40, 0), QuarnTest::point(40, 30)}, true,
                         PropertyFill::FillSolid);
    setTexture(*polygon, 4);
    view.objects().append(polygon);
    const std::string path = workDir() + "/images.q2d";
    ASSERT_TRUE(view.saveView(path, false));

    // A new store holding a different image, seed 99, under id 3.
    store.clear();
    ASSERT_EQ(addImage(99, 3), 3u);
    View loaded;
    ASSERT_TRUE(loaded.loadView(path));
    ASSERT_EQ(loaded.objects().size(), 2u);
    const unsigned first = loaded.objects().first()->objects().first()->propertyFill().texture().imageId;
    const unsigned second = loaded.objects().back()->propertyFill().texture().imageId;
    // Each texture gets an id that is neither 3 nor the other's, byte 0 shows each still points at
    // its own pixels, and the image already under 3 is untouched.
    EXPECT_NE(first, 3u);
    EXPECT_NE(first, second);
    ASSERT_FALSE(store.getImage(first).isNull());
    ASSERT_FALSE(store.getImage(second).isNull());
    EXPECT_EQ(store.getImage(first)->data()[0], 30);
    EXPECT_EQ(store.getImage(second)->data()[0], 40);
    EXPECT_EQ(store.getImage(3)->data()[0], 99);

    // The single renumbering reaches into groups and leaves other ids alone.
    loaded.replaceImageId(first, 77);
    // One id is replaced across the view: the nested rectangle's texture becomes 77 and the
    // polygon's keeps its id.
    EXPECT_EQ(loaded.objects().first()->objects().first()->propertyFill().texture().imageId, 77u);
    EXPECT_EQ(loaded.objects().back()->propertyFill().texture().imageId, second);
}

namespace {

// Pixels that the encoder refuses, as a libpng failure would.
class UnencodableImage : public Image
{
public:
    // Refuses every encoding without touching the buffer, so any save that tries to store this
    // image meets a failed encode.
    bool saveToPngBuffer(std::vector<char>&) const override { return false; }
};

// Collects texture ids depth first, each object before its children; the broken-image view gives
// {3, 0, 4, 4}, where 0 is the group's own fill.
std::vector<unsigned> textureIds(PtrList<Object>& list)
{
    std::vector<unsigned> ids;
    for (SmartPtr<Object>& object : list) {
        ids.push_back(object->propertyFill().texture().imageId);
        for (unsigned id : textureIds(object->objects()))
            ids.push_back(id);
    }
    return ids;
}

// Lines of the output that begin with prefix.
int linesStartingWith(const std::string& output, const std::string& prefix)
{
    // A line shorter than prefix compares unequal and does not count; each matching line adds 1
    // through the bool.
    int n = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
}

} // namespace

TEST(ViewFileTest, ABrokenImageEntryLoadsSavesAndReloads)
{
    ImageContainer& store = ImageContainer::instance();
    store.clear();
    std::vector<unsigned char> pixels(4 * 4 * 4);
    // Byte i is i * 5 + 1, so the pixels read back can be compared with these.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 5 + 1);
    Image good;
    ASSERT_TRUE(good.setData(pixels.data(), 4, 4));
    std::vector<char> png;
    // Encoded through Image so the entry is a PNG the loader can read; the same bytes are expected
    // unchanged in every later save.
    ASSERT_TRUE(good.saveToPngBuffer(png));
    const std::string goodPng(png.begin(), png.end());

    // Image 4 is a few bytes that are not a PNG; a group holds one of its users.
    const std::string geometry = "<Geometry>"
                                 "<Rectangle><FillStyle imageId=\"3\"/></Rectangle>"
                                 "<Group><Ellipse><FillStyle imageId=\"4\"/></Ellipse></Group>"
                                 "<Rectangle><FillStyle imageId=\"4\"/></Rectangle>"
                                 "</Geometry>";
    const std::string original = workDir() + "/broken-image.q2d";
    writeZip(original, {{"View.xml", viewXml(geometry)},
                        {"Images/Image0003.png", goodPng},
                        {"Images/Image0004.png", "not a PNG"}});
    View view;
    ASSERT_TRUE(view.loadView(original));
    const std::vector<unsigned> ids{3, 0, 4, 4};
    ASSERT_EQ(textureIds(view.objects()), ids);
    // The undecodable entry still gives an image under id 4, holding no bytes, so its users keep
    // their id.
    ASSERT_FALSE(store.getImage(4).isNull());
    EXPECT_EQ(store.getImage(4)->byteCount(), 0u);

    const std::string saved = workDir() + "/broken-image-saved.q2d";
    const std::string savedAgain = workDir() + "/broken-image-saved-again.q2d";
    // Two passes: the second saves a view loaded from the first save, so the rule also holds for a
    // view that already came from a file with the image left out.
    for (const std::string& path : {saved, savedAgain}) {
        SCOPED_TRACE(path);
        view.setEdited(true);
        testing::internal::CaptureStdout();
        const bool ok = view.saveView(path, false);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << output;
        EXPECT_FALSE(view.edited());
        // One save line only, saying image 4 was left out of this path; the save still succeeds
        // and clears the edited flag.
        EXPECT_EQ(linesStartingWith(output, "ViewLoader::save:"), 1) << output;
        EXPECT_NE(output.find("ViewLoader::save: image 4 holds no pixels, left out of <" + path + ">\n"),
                  std::string::npos)
            << output;
        // Only View.xml and image 3 are stored, and image 3's bytes equal the encoded PNG.
        EXPECT_EQ(zipNames(path), (std::vector<std::string>{"View.xml", "Images/Image0003.png"}));
        EXPECT_EQ(zipEntry(path, "Images/Image0003.png"), goodPng);

        // The reload stores the empty image under the same id again.
        View back;
        ASSERT_TRUE(back.loadView(path));
        // Each save's View.xml matches the first save's, so the ids of the empty image's users
        // survive both saves.
        EXPECT_EQ(normalisedXml(zipEntry(path, "View.xml")), normalisedXml(zipEntry(saved, "View.xml")));
        EXPECT_EQ(textureIds(back.objects()), ids);
        ASSERT_FALSE(store.getImage(3).isNull());
        ASSERT_EQ(store.getImage(3)->byteCount(), pixels.size());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), store.getImage(3)->data()));
        EXPECT_EQ(store.getImage(4)->byteCount(), 0u);
        // Reloads the view from the file just saved, so the next pass saves from that state; the
        // result is not checked here.
        view.loadView(path);
    }
}

TEST(ViewFileTest, AnImageWithPixelsThatCannotBeEncodedFailsTheSave)
{
    // Two pixels of four bytes each, a 2 by 1 image.
    const unsigned char pixels[8] = {1, 2, 3, 255, 4, 5, 6, 255};
    SmartPtr<Image> image(new UnencodableImage);
    ASSERT_TRUE(image->setData(pixels, 2, 1));
    const unsigned id = ImageContainer::instance().add(image);
    ASSERT_NE(id, 0u);
    View view;
    view.objects().append(makeRectangle(0, 0));
    setTexture(*view.objects().first(), id);
    view.setName("before.q2d");
    view.setEdited(true);

    const std::string previous = workDir() + "/unencodable.q2d";
    writeBytes(previous, "the previous file");
    testing::internal::CaptureStdout();
    // The save fails with a line naming the image id and the target, and the previous file keeps
    // its bytes.
    EXPECT_FALSE(view.saveView(previous, false));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ViewLoader::save: image " + std::to_string(id) + " cannot be stored, <" + previous +
                          "> not written\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(readBytes(previous), "the previous file");
    EXPECT_EQ(view.getName(), "before.q2d");
    EXPECT_TRUE(view.edited());
    // A backup save of the same view fails as well and leaves the file as it was.
    EXPECT_FALSE(view.saveView(previous, true));
    EXPECT_EQ(readBytes(previous), "the previous file");
}

TEST(ViewFileTest, DataSourceExchangeFile)
{
    // Type 4 is expected to exist; the source is disabled and has setting 2 changed and one
    // variable with an output and per-variable setting 0.
    SmartPtr<DataSource> source = DataSources::instance().createDataSource(4);
    ASSERT_FALSE(source.isNull());
    source->info()->userName = "Pump";
    source->setEnabled(false);
    source->setDsProperty(2, DsValue{"10", 10});
    DsVariable speed;
    speed.setName("speed");
    speed.setOutput("Other.value");
    speed.setDsProperty(0, DsValue{"1", 1});
    source->variables().push_back(speed);
    const std::string path = workDir() + "/pump.xml";
    View view;
    ASSERT_TRUE(view.exportDataSource(path, *source));
    const std::string text = readBytes(path);
    // The checks pin the root element, the attribute order of DataSource with enabled written as
    // "false", and the form of a Property element.
    EXPECT_NE(text.find("<Quarn2D-Datasource version="), std::string::npos) << text;
    EXPECT_NE(text.find("<DataSource id=\"4\" userName=\"Pump\" enabled=\"false\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Property id=\"2\" svalue=\"10\" dvalue=\"10\" />"), std::string::npos) << text;
    SmartPtr<DataSource> imported = view.importDataSource(path);
    ASSERT_FALSE(imported.isNull());
    expectSameSource(*source, *imported);
    EXPECT_EQ(imported->variables().back().dsProperty(0).text, "1");

    // The last "DataSource" decides, an unknown type included; the reader
    // defaults of a bare element.
    const struct
    {
        const char* name;
        const char* body;
        bool found;
    } cases[] = {{"second unknown", "<DataSource id=\"5\"/><DataSource id=\"99999\"/>", false},
                 {"second known", "<DataSource id=\"99999\"/><DataSource id=\"5\" userName=\"B\"/>", true},
                 {"defaults", "<DataSource id=\"5\"><Variable name=\"v\"/></DataSource>", true}};
    // When the last DataSource element is of an unknown type the import gives null even though a
    // known one precedes it; a known last element is imported and, without an enabled attribute,
    // is enabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, std::string("<?xml version=\"1.0\"?><Quarn2D-Datasource>") + c.body + "</Quarn2D-Datasource>");
        SmartPtr<DataSource> s = view.importDataSource(path);
        ASSERT_EQ(!s.isNull(), c.found);
        if (!s.isNull()) {
            EXPECT_TRUE(s->enabled());
        }
    }
    // After the loop the file holds the defaults case, the last one written: its variable v has no
    // default attribute and reads back with empty text and 0.
    SmartPtr<DataSource> bare = view.importDataSource(path);
    ASSERT_FALSE(bare->variables().empty());
    EXPECT_EQ(bare->variables().back().dsDefault().text, "");
    EXPECT_EQ(bare->variables().back().dsDefault().number, 0.0);
    // An unclosed element and a missing file both give null.
    writeBytes(path, "<Quarn2D-Datasource><DataSource");
    EXPECT_TRUE(view.importDataSource(path).isNull());
    EXPECT_TRUE(view.importDataSource(workDir() + "/none.xml").isNull());
}

// Setting numbers read back as the same bits, through the exchange file and
// through a view file: a shared-memory key above a million came back rounded
// to six digits and named another segment. Numbers six digits hold exactly
// keep the text they had.
TEST(ViewFileTest, DataSourceNumbersSaveAndLoadBackExactly)
{
    const struct
    {
        const char* name;
        double value;
        const char* text;
    } cases[] = {
        {"shared-memory key", 1376229121.0, "1376229121"},
        {"largest key", 4294967295.0, "4294967295"},
        {"port", 65535, "65535"},
        {"size above a million", 1048577, "1048577"},
        {"a million", 1e6, "1000000"},
        {"negative whole number", -2147483648.0, "-2147483648"},
        {"largest whole number of its own", 9007199254740992.0, "9007199254740992"},
        {"whole number beyond it", 123456789012345678.0, "123456789012345680"},
        {"many digits", 0.1234567, "0.1234567"},
        {"a third", 1.0 / 3.0, "0.3333333333333333"},
        {"fraction above six digits", 123456.789, "123456.789"},
        {"largest double", 1.7976931348623157e308, "1.7976931348623157e+308"},
        {"smallest normal", 2.2250738585072014e-308, "2.2250738585072014e-308"},
        // Exact in six digits: the text of earlier files.
        {"half", 2.5, "2.5"},
        {"a tenth", 0.1, "0.1"},
        {"small", 1e-07, "1e-07"},
        {"six-digit whole number", 100000, "100000"},
        {"large power of ten", 1e20, "1e+20"},
        {"negative zero", -0.0, "-0"},
        {"smallest subnormal", 4.9406564584124654e-324, "4.94066e-324"},
        {"infinity", std::numeric_limits<double>::infinity(), "inf"},
    };
    // memcmp tells -0 from 0 and compares infinity by its bits, where == would take -0 and 0 as
    // equal.
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Every number of a source holds the value: its settings, a variable's
    // default and its per-variable settings.
    const auto makeUdp = [](const std::string& name, double value) {
        SmartPtr<DataSource> s = DataSources::instance().createDataSource(4);
        s->info()->userName = name;
        for (const DsProperty& d : s->info()->properties)
            s->setDsProperty(d.id(), DsValue{DataSource::numberText(value), value});
        DsVariable v;
        v.setName("v");
        v.setDefault(DsValue{"d", value});
        for (const DsProperty& d : s->info()->parameterProperties)
            v.setDsProperty(d.id(), DsValue{"p", value});
        s->variables().push_back(v);
        return s;
    };
    const auto expectValues = [&](DataSource& s, double value) {
        for (const DsProperty& d : s.info()->properties)
            EXPECT_TRUE(sameBits(s.dsProperty(d.id()).number, value))
                << d.name() << ": " << s.dsProperty(d.id()).number;
        ASSERT_EQ(s.variables().size(), 1u);
        DsVariable& v = s.variables().front();
        EXPECT_TRUE(sameBits(v.dsDefault().number, value)) << v.dsDefault().number;
        for (const DsProperty& d : s.info()->parameterProperties)
            EXPECT_TRUE(sameBits(v.dsProperty(d.id()).number, value))
                << d.name() << ": " << v.dsProperty(d.id()).number;
    };

    View view;
    View saved;
    const std::string exchange = workDir() + "/numbers.xml";
    // The subnormal case keeps six digits: 4.94066e-324 already reads back as the one smallest
    // subnormal, so a longer text would change nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<DataSource> source = makeUdp(c.name, c.value);
        ASSERT_FALSE(source.isNull());
        ASSERT_TRUE(view.exportDataSource(exchange, *source));
        // Three settings, the default and three per-variable settings.
        const std::string text = readBytes(exchange);
        // Collects the number attributes in file order; seven are expected, all equal to the
        // case's text.
        static const std::regex numberAttribute("(dvalue|defaultd)=\"([^\"]*)\"");
        std::vector<std::string> numbers;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), numberAttribute); m != std::sregex_iterator(); ++m)
            numbers.push_back((*m)[2]);
        // For the shared-memory key each of the seven reads 1376229121; for 1.0 / 3.0 it is the 16
        // digits 0.3333333333333333, enough to read back the same bits; for 0.1 the short text 0.1
        // is enough.
        EXPECT_EQ(numbers, std::vector<std::string>(7, c.text));
        SmartPtr<DataSource> imported = view.importDataSource(exchange);
        ASSERT_FALSE(imported.isNull());
        expectValues(*imported, c.value);
        // The same sources go into one view, saved once after the loop, so the view file is
        // checked for all cases together.
        saved.dataSources().append(source);
    }

    const std::string path = workDir() + "/numbers.q2d";
    ASSERT_TRUE(saved.saveView(path, true));
    View loaded;
    ASSERT_TRUE(loaded.loadView(path));
    ASSERT_EQ(loaded.dataSources().size(), std::size(cases));
    // Sources load in case order, checked by user name and then by bits.
    const auto* c = std::begin(cases);
    for (SmartPtr<DataSource>& source : loaded.dataSources()) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(source->info()->userName, c->name);
        expectValues(*source, c->value);
        ++c;
    }
}

// Found by fuzzing: a file of another program with a Latin-1 name imported
// with raw bytes, and the export of that source read back as another source.
TEST(ViewFileTest, ExchangeFileInLatin1ExportsWhatWasImported)
{
    const std::string path = workDir() + "/latin1.xml";
    writeBytes(path, "<Quarn2D-Datasource><DataSource id=\"5\" userName=\"Pumpe \xce\" enabled=\"false\">"
                     "<Variable name=\"Drehzahl \xb5\" defaults=\"\xb0\" output=\"x\"/></DataSource></Quarn2D-Datasource>");
    View view;
    SmartPtr<DataSource> imported = view.importDataSource(path);
    ASSERT_FALSE(imported.isNull());
    // Each high byte of the names, not UTF-8 on its own, comes back as a two-byte UTF-8 sequence,
    // as the expected names show; enabled="false" is still read.
    EXPECT_EQ(imported->info()->userName, "Pumpe \xc3\x8e");
    EXPECT_FALSE(imported->enabled());
    ASSERT_FALSE(imported->variables().empty());
    EXPECT_EQ(imported->variables().back().name(), "Drehzahl \xc2\xb5");

    const std::string again = workDir() + "/latin1-again.xml";
    // The export of what was imported must import as the same source, so the converted bytes are
    // written in a form the reader takes back unchanged.
    ASSERT_TRUE(view.exportDataSource(again, *imported));
    SmartPtr<DataSource> back = view.importDataSource(again);
    ASSERT_FALSE(back.isNull());
    expectSameSource(*imported, *back);
}

// A reference to a lone surrogate decodes to bytes that are no UTF-8: saved
// raw, they read back as other characters, so the value changed at every save.
TEST(ViewFileTest, CharacterReferencesSaveAndLoadBackUnchanged)
{
    // read is the byte sequence the reader yields for the lone-surrogate reference below; the test
    // pins it and expects it unchanged from then on.
    const std::string read = "\xc3\xad\xc2\xa0\xc2\x80";
    const std::string exchange = workDir() + "/surrogate.xml";
    writeBytes(exchange, "<Quarn2D-Datasource><DataSource id=\"5\" userName=\"&#xD800;\"/></Quarn2D-Datasource>");
    View view;
    SmartPtr<DataSource> imported = view.importDataSource(exchange);
    ASSERT_FALSE(imported.isNull());
    EXPECT_EQ(imported->info()->userName, read);
    ASSERT_TRUE(view.exportDataSource(exchange, *imported));
    const std::string exported = readBytes(exchange);
    SmartPtr<DataSource> back = view.importDataSource(exchange);
    ASSERT_FALSE(back.isNull());
    ASSERT_TRUE(view.exportDataSource(exchange, *back));
    // The second export equals the first: after one import the text is stable.
    EXPECT_EQ(readBytes(exchange), exported);

    // The font store is filled before the view file's text object loads.
    registerFonts();
    const std::string path = workDir() + "/surrogate.q2d";
    // The same reference in a source name, a variable name, a text and an object name.
    writeZip(path, {{"View.xml", viewXml("<DataSource id=\"5\" userName=\"&#xD800;\"><Variable name=\"&#xD800;\"/>"
                                         "</DataSource><Geometry><Text><Text text=\"&#xD800;\" pointSize=\"12\"/>"
                                         "<Object name=\"&#xD800;\"/></Text></Geometry>")}});
    // Saved twice, the file holds the same text apart from the save's date.
    std::string saved;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        View loaded;
        ASSERT_TRUE(loaded.loadView(path));
        ASSERT_EQ(loaded.objects().size(), 1u);
        EXPECT_EQ(loaded.objects().first()->propertyText().text, read);
        EXPECT_EQ(loaded.objects().first()->propertyObject().name, read);
        ASSERT_EQ(loaded.dataSources().size(), 1u);
        EXPECT_EQ(loaded.dataSources().first()->info()->userName, read);
        ASSERT_FALSE(loaded.dataSources().first()->variables().empty());
        EXPECT_EQ(loaded.dataSources().first()->variables().front().name(), read);
        ASSERT_TRUE(loaded.saveView(path, false));
        // Only the date attribute is blanked; the name attribute holds the same path at every
        // pass.
        const std::string text =
            std::regex_replace(zipEntry(path, "View.xml"), std::regex("date=\"[^\"]*\""), "date=\"\"");
        // The first pass has nothing to compare with; the second must write the text the first
        // wrote.
        if (pass == 1) {
            EXPECT_EQ(text, saved);
        }
        saved = text;
    }
}

namespace {

const std::string& shippedFont()
{
    // Read once per process from ../fonts relative to the working directory; empty if absent,
    // which each font test asserts against first.
    static const std::string bytes = readBytes("../fonts/DejaVuSansMono.ttf");
    return bytes;
}

// Sizes of the files of the folder, by name.
std::map<std::string, uintmax_t> fileSizes(const std::string& folder)
{
    // Regular files only, skipping the folder's record files, so the maps compare the font files
    // alone.
    std::map<std::string, uintmax_t> sizes;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && !TempFontFolder::isRecord(e.path().filename().string()))
            sizes[e.path().filename().string()] = e.file_size();
    return sizes;
}

// A deflated archive whose entries may share their bytes, as a zip bomb's do.
void writeDeflatedZip(const std::string& path, const std::vector<std::pair<std::string, const std::string*>>& entries)
{
    ::unlink(path.c_str());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& entry : entries) {
        // Entries point at shared strings that libzip reads at zip_close, while they are still
        // alive in the caller; level 1 still shrinks long zero runs far enough for the size check
        // in FontEntriesExtractNoMoreThanTheTotal.
        zip_source_t* source = zip_source_buffer(archive, entry.second->data(), entry.second->size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << entry.first << ": " << zip_strerror(archive);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

void emptyFolder(const std::string& folder)
{
    // Removes every entry but the record files, so the folder starts with no fonts while
    // TempFontFolder's own records stay.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (!TempFontFolder::isRecord(e.path().filename().string()))
            std::filesystem::remove_all(e.path());
}

// Two objects each font test counts after loading, to show that refused font entries do not stop
// the view from loading.
const char* const kTwoObjects = "<Geometry><Rectangle/><Text/></Geometry>";

} // namespace

TEST(ViewFileTest, CraftedFontEntriesInstallOnlyPlainFiles)
{
    registerFonts();
    ASSERT_FALSE(shippedFont().empty());
    const std::string fonts = StandardLocations::tempFontPath();
    const std::string victim = workDir() + "/victim";
    writeBytes(victim, "victim");
    ::unlink((fonts + "planted.ttf").c_str());
    // A link under the name a font entry will use, pointing at victim outside the folder.
    ASSERT_EQ(symlink(victim.c_str(), (fonts + "planted.ttf").c_str()), 0);
    // A directory entry, dot names, a name with a backslash and the planted name, then
    // kMaxFontEntries + 6 ordinary fonts, more than the cap allows.
    Entries entries{{"View.xml", viewXml("")}, {"Fonts/", ""}, {"Fonts/..", "dots"}, {"Fonts/.", "dot"},
                    {"Fonts/a\\b.ttf", shippedFont()}, {"Fonts/planted.ttf", shippedFont()}};
    for (int i = 0; i < ViewLoader::kMaxFontEntries + 6; ++i)
        entries.push_back({"Fonts/many" + std::to_string(i) + ".ttf", shippedFont()});
    const std::string path = workDir() + "/fonts.q2d";
    writeZip(path, entries);

    View view;
    // The view loads even though entries are refused.
    EXPECT_TRUE(view.loadView(path));
    // Writing planted.ttf replaced the link with a regular file holding the font and did not write
    // through it into victim.
    EXPECT_EQ(readBytes(victim), "victim");
    EXPECT_TRUE(isRegularFile(fonts + "planted.ttf"));
    EXPECT_EQ(readBytes(fonts + "planted.ttf"), shippedFont());
    // The backslash name installs nothing under that name.
    EXPECT_FALSE(isRegularFile(fonts + "a\\b.ttf"));
    EXPECT_FALSE(isRegularFile(StandardLocations::dataPath() + "/.."));
    int many = 0;
    for (int i = 0; i < ViewLoader::kMaxFontEntries + 6; ++i)
        many += isRegularFile(fonts + "many" + std::to_string(i) + ".ttf");
    EXPECT_EQ(many, ViewLoader::kMaxFontEntries - 1) << "the planted font counts towards the cap";
}

// Font entries whose bytes sum far past the total: real fonts padded with
// zeros (a face still opens over them) and zeros alone.
TEST(ViewFileTest, FontEntriesExtractNoMoreThanTheTotal)
{
    registerFonts();
    ASSERT_FALSE(shippedFont().empty());
    const std::string fonts = StandardLocations::tempFontPath();
    // 24 MiB per entry: 24 << 20 bytes.
    const size_t entryBytes = size_t(24) << 20;
    std::string padded = shippedFont();
    padded.resize(entryBytes, '\0');
    const std::string zeros(entryBytes, '\0');
    const std::string xml = viewXml(kTwoObjects);
    const int paddedCount = 4;
    const int zeroCount = 8;
    // Four padded entries exceed the total, so kMaxFontTotalBytes is below 96 MiB; the eight zero
    // entries, 192 MiB, then exceed it on their own, which is why no padded font installs when
    // they come first.
    ASSERT_GT(paddedCount * entryBytes, ViewLoader::kMaxFontTotalBytes);
    // Whole padded entries that fit in the total, rounded down; the first case expects exactly
    // that many installed.
    const size_t fitting = ViewLoader::kMaxFontTotalBytes / entryBytes;
    // Entries that turn out to be no font were inflated all the same: they
    // count, or a view could inflate any amount before its fonts.
    const struct
    {
        const char* name;
        bool zerosFirst;
        size_t installed;
    } cases[] = {
        {"fonts first", false, fitting},
        {"entries that are no font first", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolder(fonts);
        std::vector<std::pair<std::string, const std::string*>> entries{{"View.xml", &xml}};
        std::vector<std::pair<std::string, const std::string*>> zeroEntries;
        for (int i = 0; i < paddedCount; ++i)
            entries.push_back({"Fonts/padded" + std::to_string(i) + ".ttf", &padded});
        for (int i = 0; i < zeroCount; ++i)
            zeroEntries.push_back({"Fonts/zeros" + std::to_string(i) + ".ttf", &zeros});
        // The zero entries go right after View.xml or after all the padded ones, depending on the
        // case.
        entries.insert(c.zerosFirst ? entries.begin() + 1 : entries.end(), zeroEntries.begin(), zeroEntries.end());
        const std::string path = workDir() + "/bomb.q2d";
        writeDeflatedZip(path, entries);
        // Twelve 24 MiB entries, 288 MiB inflated, must deflate to under 1% of that, about 2.9
        // MiB, so the archive is small while its contents are not.
        ASSERT_LT(std::filesystem::file_size(path), (paddedCount + zeroCount) * entryBytes / 100);

        View view;
        EXPECT_TRUE(view.loadView(path));
        EXPECT_EQ(view.objects().size(), 2u);
        const std::map<std::string, uintmax_t> written = fileSizes(fonts);
        uintmax_t total = 0;
        for (const auto& file : written)
            total += file.second;
        // Whatever the order, the installed bytes stay within the total.
        EXPECT_LE(total, ViewLoader::kMaxFontTotalBytes);
        // What fits is installed, in archive order.
        std::map<std::string, uintmax_t> expected;
        // Only padded0 up to padded(fitting - 1), each at full size; the zeros files never appear,
        // being no fonts.
        for (size_t i = 0; i < c.installed; ++i)
            expected["padded" + std::to_string(i) + ".ttf"] = entryBytes;
        EXPECT_EQ(written, expected);
    }
}

TEST(ViewFileTest, FontEntriesTheStoreCannotUseAreNotKept)
{
    registerFonts();
    ASSERT_FALSE(shippedFont().empty());
    const std::string fonts = StandardLocations::tempFontPath();
    emptyFolder(fonts);
    // Zeros, plain text, an empty entry, the first 12 bytes of a real font, then the real font
    // under a .otf name, with no suffix and with an upper-case .TTF suffix.
    const std::string zeros(65536, '\0');
    const std::string text = "font bytes";
    const std::string empty;
    const std::string head = shippedFont().substr(0, 12);
    const std::string xml = viewXml(kTwoObjects);
    writeDeflatedZip(workDir() + "/notFonts.q2d", {{"View.xml", &xml},
                                                    {"Fonts/zeros.ttf", &zeros},
                                                    {"Fonts/text.ttf", &text},
                                                    {"Fonts/empty.ttf", &empty},
                                                    {"Fonts/head.ttf", &head},
                                                    {"Fonts/open.otf", &shippedFont()},
                                                    {"Fonts/noSuffix", &shippedFont()},
                                                    {"Fonts/kept.TTF", &shippedFont()}});

    View view;
    EXPECT_TRUE(view.loadView(workDir() + "/notFonts.q2d"));
    EXPECT_EQ(view.objects().size(), 2u);
    // Only kept.TTF remains: the suffix check on font entries ignores case, unlike the view file's
    // own, while unreadable bytes and other names are removed.
    EXPECT_EQ(fileSizes(fonts), (std::map<std::string, uintmax_t>{{"kept.TTF", shippedFont().size()}}));
}

// A file a view extracted stays while this program runs (it may save the
// font into a view again) and goes when the program ends.
TEST(ViewFileTest, ExtractedFontsLastAsLongAsTheProgram)
{
    registerFonts();
    ASSERT_FALSE(shippedFont().empty());
    const std::string fonts = StandardLocations::tempFontPath();
    emptyFolder(fonts);
    const std::string xml = viewXml(kTwoObjects);
    // An archive with one real font, extracted by this program's load.
    writeDeflatedZip(workDir() + "/mine.q2d", {{"View.xml", &xml}, {"Fonts/mine.ttf", &shippedFont()}});
    View view;
    ASSERT_TRUE(view.loadView(workDir() + "/mine.q2d"));
    // As an ended program leaves it.
    writeBytes(fonts + "leftOver.ttf", shippedFont());

    // Another program starting now.
    TempFontFolder other(fonts);
    // A second TempFontFolder on the same folder starts as another program would: it removes
    // leftOver.ttf, claimed by no one, and keeps mine.ttf, which this running program holds.
    other.start();
    EXPECT_TRUE(isRegularFile(fonts + "mine.ttf"));
    EXPECT_FALSE(isRegularFile(fonts + "leftOver.ttf")) << "claimed by no running program";
    // Releasing the other instance leaves this program's file in place.
    other.release();
    EXPECT_TRUE(isRegularFile(fonts + "mine.ttf"));

    // What this program's end does.
    TempFontFolder::instance().release();
    // After this program's own release its extracted font is gone and no font file remains in the
    // folder.
    EXPECT_FALSE(isRegularFile(fonts + "mine.ttf"));
    EXPECT_TRUE(fileSizes(fonts).empty());
}

namespace {

// Bitwise CRC-32 as a PNG chunk carries it: start at all ones, fold in each byte low bit first,
// complement at the end; 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise,
// choosing whether to apply the polynomial without a branch.
uint32_t crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(uint32_t v)
{
    // Four bytes, most significant first, the order of PNG lengths and dimensions.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

void putLittleEndian(std::string& bytes, size_t at, uint32_t v)
{
    // Zip header integers are little-endian; writes four bytes in place at at, which must leave
    // room for them.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(v >> (8 * i));
}

} // namespace

TEST(ViewFileTest, CraftedEntriesAreRefusedWithoutHarm)
{
    // A PNG that declares 100,000 x 100,000 pixels.
    const std::string ihdr = "IHDR" + bigEndian(100000) + bigEndian(100000) + std::string("\x08\x06\0\0\0", 5);
    // Signature, length 13, the chunk and its CRC: the length counts the data after the four-byte
    // type, 4 + 4 + 5 bytes, and the CRC covers type and data, both held in ihdr.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr + bigEndian(crc32(ihdr));
    const std::string rectangle = "<Geometry><Rectangle><FillStyle imageId=\"5\"/></Rectangle></Geometry>";
    const std::string pngPath = workDir() + "/bigpng.q2d";
    writeZip(pngPath, {{"View.xml", viewXml(rectangle)}, {"Images/Image0005.png", png}});
    View view;
    ASSERT_TRUE(view.loadView(pngPath));
    ASSERT_EQ(view.objects().size(), 1u);
    SmartPtr<Image> image = ImageContainer::instance().getImage(view.objects().first()->propertyFill().texture().imageId);
    ASSERT_FALSE(image.isNull());
    // The image under the rectangle's id exists but has width 0.
    EXPECT_EQ(image->width(), 0);

    // An id no writer produces (ids are stored as int) loads no image and
    // leaves the store's numbering alone.
    const std::string negativePath = workDir() + "/negative.q2d";
    writeZip(negativePath, {{"View.xml", viewXml("<Geometry><Rectangle><FillStyle imageId=\"-1\"/></Rectangle></Geometry>")}});
    ASSERT_TRUE(view.loadView(negativePath));
    // A store that still hands out a non-zero id shows the -1 left its numbering alone.
    EXPECT_NE(addImage(123), 0u);

    // 100,000 nested elements never reach the parser.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<Group>";
    for (int i = 0; i < 100000; ++i)
        deep += "</Group>";
    const std::string deepPath = workDir() + "/deep.q2d";
    writeZip(deepPath, {{"View.xml", viewXml("<Geometry>" + deep + "</Geometry>")}});
    // The load fails and leaves no objects.
    EXPECT_FALSE(view.loadView(deepPath));
    EXPECT_TRUE(view.objects().empty());

    // A "View.xml" whose headers declare nearly 4 GB is not read.
    const std::string hugePath = workDir() + "/huge.q2d";
    writeZip(hugePath, {{"View.xml", viewXml(rectangle)}});
    std::string bytes = readBytes(hugePath);
    // A stored archive starts with a local header whose offset 22 is the uncompressed size; offset
    // 24 of the central directory entry is the same field there. Both are set to 0xFFFFFFF0 while
    // the compressed sizes and the data stay as written.
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    putLittleEndian(bytes, 22, 0xFFFFFFF0u);
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    putLittleEndian(bytes, central + 24, 0xFFFFFFF0u);
    writeBytes(hugePath, bytes);
    // The declared size alone makes the load fail, with no objects taken.
    EXPECT_FALSE(view.loadView(hugePath));
    EXPECT_TRUE(view.objects().empty());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What a loaded view answers: every accessor as after an explicit rebuild,
// whichever accessor is asked first, and the same file when saved again.
#include "support/EveryKindView.h"
#include "support/TestHome.h"
#include "support/ViewXmlText.h"

#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "View/View.h"
#include "View/ViewLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

namespace {

// Each test loads a view archive and compares what its objects answer against a reference: the
// stored file itself, or the same load followed by an explicit rebuildAsLoaded. loadStored first
// sets every Text box in the stored file to 1 by 1, so only a fresh measurement can give back the
// stored sizes. accessors() turns each answer into doubles, collect gathers them per object in
// pre-order, and expectSameAnswers compares them exactly. Both sides must therefore walk the same
// tree in the same order. kStored is a plain concatenation, so QUARN_TEST_FIXTURE_DIR must end in
// a separator.
const std::string kStored = std::string(QUARN_TEST_FIXTURE_DIR) + "EveryKindView.xml";

std::string scratch(const std::string& name)
{
    // Scratch files go in the shared work folder. Every caller in this file deletes its file after
    // reading it, so names can be reused.
    return workDir() + "/" + name;
}

std::string savedXml(View& view, const std::string& name)
{
    const std::string path = scratch(name);
    // Every save in this file passes false. A failed save returns a marker text instead of an
    // empty one, so the later comparison fails and shows that text.
    if (!view.saveView(path, false))
        return "(not saved)";
    // The saved file is an archive, and only its View.xml entry is compared; the archive is
    // removed before returning.
    const std::string text = zipEntry(path, "View.xml");
    std::remove(path.c_str());
    return text;
}

// The stored texts' boxes made wrong: loading measures them again, so
// neither the answers nor a save may show the stored ones.
std::string withWrongTextBoxes(const std::string& xml)
{
    // Example: <Text text="A" x="0" width="12.5" height="8" becomes <Text text="A" x="0" width="1"
    // height="1". [^>]* cannot cross the end of a tag, so a match needs width followed directly by
    // height within one Text tag.
    static const std::regex box("(<Text text=[^>]*) width=\"[^\"]*\" height=\"[^\"]*\"");
    return std::regex_replace(xml, box, "$1 width=\"1\" height=\"1\"");
}

bool loadStored(View& view)
{
    const std::string xml = withWrongTextBoxes(readTextFile(kStored));
    // If nothing was replaced, which includes an empty or missing stored file, the load is refused
    // so that no test can pass on the stored boxes.
    if (xml == readTextFile(kStored))
        return false;
    const std::string path = scratch("stored.q2d");
    // Short-circuiting skips writing an empty text and loading an archive that was never written.
    // The archive is deleted whether or not the load succeeded.
    const bool ok = !xml.empty() && writeViewArchive(path, xml) && view.loadView(path);
    std::remove(path.c_str());
    return ok;
}

// Every answer of one object, by accessor name; floats compared exactly.
using Answers = std::vector<std::pair<std::string, std::vector<double>>>;

// The first 11 floats of each vertex's storage are copied raw and widened to double. Widening is
// exact, so two lists match only when every component is bit-for-bit equal.
void addVertices(std::vector<double>& out, const std::vector<glmx::vertex3>& list)
{
    for (const glmx::vertex3& v : list) {
        float f[11];
        std::memcpy(f, &v, sizeof f);
        out.insert(out.end(), f, f + 11);
    }
}

std::vector<double> vertices(const std::vector<glmx::vertex3>& list)
{
    std::vector<double> out;
    addVertices(out, list);
    return out;
}

// The object is saved under a Geometry element, and the written document is returned as one number
// per character, so the save accessor compares XML text exactly. The unique_ptr deletes the
// returned element when the function ends, after the text is written.
std::vector<double> savedElement(Object& object)
{
    XmlDocument document;
    XmlElement parent("Geometry");
    document.appendElement(parent);
    std::unique_ptr<XmlElement> element(object.save(&parent));
    std::string text;
    document.writeToBuffer(text);
    return std::vector<double>(text.begin(), text.end());
}

using Accessor = std::pair<const char*, std::function<std::vector<double>(Object&)>>;

// Every reader of a loaded object's geometry, each giving its answer as numbers.
const std::vector<Accessor>& accessors()
{
    // The list is built once. Its order fixes where each answer sits in Answers and the order in
    // which the tests try each accessor as the first one asked.
    static const std::vector<Accessor> list = {
        {"x and y", [](Object& o) { return std::vector<double>{o.x(), o.y()}; }},
        {"width", [](Object& o) { return std::vector<double>{o.width()}; }},
        {"height", [](Object& o) { return std::vector<double>{o.height()}; }},
        {"box edges", [](Object& o) { return std::vector<double>{o.xMin(), o.xMax(), o.yMin(), o.yMax()}; }},
        {"propertyObject", [](Object& o) {
             // This gives 21 numbers: position, width and height, then the 4 by 4 matrix column by
             // column.
             const PropertyObject place = o.propertyObject();
             std::vector<double> record{place.x, place.y, place.z, place.width, place.height};
             for (int c = 0; c < 4; ++c)
                 for (int r = 0; r < 4; ++r)
                     record.push_back(place.matrix[c][r]);
             return record;
         }},
        {"propertyText", [](Object& o) {
             const PropertyText text = o.propertyText();
             return std::vector<double>{text.width, text.height};
         }},
        {"editNodes", [](Object& o) {
             std::vector<double> nodes;
             for (const EditNode& n : o.editNodes())
                 nodes.insert(nodes.end(), {double(n.id), double(n.type), double(n.pointType), double(n.visible),
                                            double(n.selected), n.anchor.x, n.anchor.y, n.position.x, n.position.y,
                                            n.position.w});
             return nodes;
         }},
        {"segments", [](Object& o) {
             std::vector<double> segments;
             for (const PropertyPolygon::Segment& s : o.segments()) {
                 // Each segment's point count goes before its points, so segments of 2 and 3
                 // points do not flatten the same as segments of 3 and 2.
                 segments.push_back(double(s.points.size()));
                 for (const glm::vec2& p : s.points)
                     segments.insert(segments.end(), {p.x, p.y});
             }
             return segments;
         }},
        {"selectionVertexList", [](Object& o) { return vertices(o.selectionVertexList()); }},
        {"kind lists", [](Object& o) {
             std::vector<double> own;
             // The first cast that matches picks which lists are read. An object of any other kind
             // answers an empty vector.
             if (Rectangle* r = dynamic_cast<Rectangle*>(&o)) {
                 addVertices(own, r->innerVertexList());
                 addVertices(own, r->outlineTriangles());
             } else if (Ellipse* e = dynamic_cast<Ellipse*>(&o)) {
                 addVertices(own, e->outerVertexList());
                 addVertices(own, e->outlineTriangleStrip());
                 addVertices(own, e->triangleStrip());
             } else if (Polygon* p = dynamic_cast<Polygon*>(&o)) {
                 addVertices(own, p->outerVertexList());
                 addVertices(own, p->maskVertexList());
                 addVertices(own, p->outlineTriangles());
                 for (const OpenGL::Tesselator::TessObject& t : p->tessPolygon().objects)
                     addVertices(own, t.vertices);
             }
             return own;
         }},
        {"pickRun", [](Object& o) {
             std::vector<double> run;
             // Each of the four points gives the pickRun result and its three outputs. The outputs
             // start at 0, so one that is left untouched reads 0.
             for (const glm::vec2 at : {glm::vec2(0, 0), glm::vec2(12, 7), glm::vec2(-21, -9), glm::vec2(27, 16)}) {
                 double fx = 0.0, fy = 0.0, angle = 0.0;
                 run.push_back(o.pickRun(at.x, at.y, fx, fy, angle));
                 run.insert(run.end(), {fx, fy, angle});
             }
             return run;
         }},
        {"pick", [](Object& o) {
             // Points of the drawing around the object's place in the file.
             std::vector<double> hits;
             for (const glm::vec2 at : {glm::vec2(-55, 60), glm::vec2(50, 65), glm::vec2(-60, -5), glm::vec2(55, -5),
                                        glm::vec2(0, -85), glm::vec2(-60, -80), glm::vec2(0, 30), glm::vec2(20, -45)})
                 hits.push_back(o.pick(at.x, at.y));
             return hits;
         }},
        {"save", [](Object& o) { return savedElement(o); }},
    };
    return list;
}

// The answers in the order of accessors(), the one named first asked first.
Answers answers(Object& object, const std::string& first = "")
{
    // The first loop runs only the accessor named by first; the second loop runs the rest in list
    // order. Each result is stored at its list index, so the layout does not depend on which
    // accessor was asked first. An empty or unknown name matches nothing, so every accessor runs
    // in list order.
    Answers a(accessors().size());
    for (size_t k = 0; k < accessors().size(); ++k)
        if (first == accessors()[k].first)
            a[k] = {accessors()[k].first, accessors()[k].second(object)};
    for (size_t k = 0; k < accessors().size(); ++k)
        if (first != accessors()[k].first)
            a[k] = {accessors()[k].first, accessors()[k].second(object)};
    return a;
}

// Groups before their children, or after them.
void collect(PtrList<Object>& list, std::vector<Answers>& out, const std::string& first = "",
             bool childrenFirst = false)
{
    // With childrenFirst, a group's subtree is asked before the group but stored after it, so out
    // keeps the pre-order layout. For a group G with child C, C is asked first, but G comes first
    // in out. The flag is passed down, so nested groups work the same way.
    for (SmartPtr<Object>& object : list) {
        if (childrenFirst) {
            std::vector<Answers> children;
            collect(object->objects(), children, first, true);
            out.push_back(answers(*object, first));
            out.insert(out.end(), children.begin(), children.end());
        } else {
            out.push_back(answers(*object, first));
            collect(object->objects(), out, first);
        }
    }
}

void expectSameAnswers(const std::vector<Answers>& got, const std::vector<Answers>& want)
{
    // A failed ASSERT_EQ returns only from this helper, so the test itself goes on. Each mismatch
    // reports the object index and the accessor name.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size());
        for (size_t k = 0; k < got[i].size(); ++k)
            EXPECT_EQ(got[i][k].second, want[i][k].second) << "object " << i << ", " << want[i][k].first;
    }
}

} // namespace

TEST(ViewLoadTest, SavingTheStoredViewWritesItBackUnchanged)
{
    // In every test of this file, fonts are registered before any view is built or loaded.
    registerShippedFonts();
    const std::string stored = readTextFile(kStored);
    View built;
    buildEveryKindView(built);
    ASSERT_TRUE(built.saveView(scratch("built.q2d"), false));
    View reloaded;
    ASSERT_TRUE(reloaded.loadView(scratch("built.q2d")));
    const std::string again = savedXml(reloaded, "again.q2d");
    std::remove(scratch("built.q2d").c_str());
    // When no stored copy exists, the text this build saves is written to the current directory
    // and the test fails, leaving that file to inspect.
    if (stored.empty()) {
        // Beside the test program, where it outlives the test's folder.
        const std::string actual = "EveryKindView.xml";
        std::ofstream(actual, std::ios::binary) << again;
        FAIL() << "no stored copy at " << kStored << "; this build writes " << actual;
    }
    EXPECT_EQ(normalisedXml(again), normalisedXml(stored)) << "built, saved, loaded and saved again";

    View loaded;
    ASSERT_TRUE(loadStored(loaded));
    // The loaded text boxes were all 1 by 1, so equal saved text requires that loading measured
    // the texts again.
    EXPECT_EQ(normalisedXml(savedXml(loaded, "resaved.q2d")), normalisedXml(stored)) << "loaded and saved";
}

TEST(ViewLoadTest, EveryAccessorAnswersAsAfterAnExplicitRebuild)
{
    registerShippedFonts();
    View reference;
    ASSERT_TRUE(loadStored(reference));
    // The reference is rebuilt before anything reads it, and want then holds 11 objects in
    // pre-order, nested children included.
    rebuildAsLoaded(reference.objects());
    std::vector<Answers> want;
    collect(reference.objects(), want);
    ASSERT_EQ(want.size(), 11u);

    // Whichever accessor reaches a loaded object first answers as the rebuilt one.
    for (const Accessor& first : accessors()) {
        SCOPED_TRACE(first.first);
        View loaded;
        // Each accessor gets a fresh load, so none of the view's objects has been read before that
        // accessor is asked first.
        ASSERT_TRUE(loadStored(loaded));
        std::vector<Answers> got;
        collect(loaded.objects(), got, first.first);
        expectSameAnswers(got, want);
    }

    // A group asked for its children before anything else, and measured after them.
    View loaded;
    ASSERT_TRUE(loadStored(loaded));
    std::vector<Answers> got;
    // Here children are asked before their group, and width is asked first. The stored layout is
    // still pre-order, as in wantChildrenFirst.
    collect(loaded.objects(), got, "width", true);
    std::vector<Answers> wantChildrenFirst;
    collect(reference.objects(), wantChildrenFirst, "", true);
    SCOPED_TRACE("children first");
    expectSameAnswers(got, wantChildrenFirst);
}

TEST(ViewLoadTest, CopiesAndEditsOfALoadedObjectStartFromItsLoadedGeometry)
{
    registerShippedFonts();
    View reference;
    ASSERT_TRUE(loadStored(reference));
    rebuildAsLoaded(reference.objects());

    // A copy taken before any accessor, and edits that read or replace what
    // the rebuild writes: the box, the matrix and the transformations.
    const std::pair<const char*, std::function<SmartPtr<Object>(Object&)>> edits[] = {
        {"clone", [](Object& o) { return SmartPtr<Object>(o.clone()); }},
        {"move", [](Object& o) { o.move(3, -2); return SmartPtr<Object>(); }},
        {"box from the record", [](Object& o) {
             PropertyObject place = o.propertyObject();
             place.width = 7;
             place.setChangedProp(PropertyObject::ChangedWidth);
             o.setPropertyObject(place);
             return SmartPtr<Object>();
         }},
        {"identity matrix", [](Object& o) { o.setIdentityMatrix(); return SmartPtr<Object>(); }},
        {"transformation added", [](Object& o) {
             o.transformations().append(transformation(TransformationScale, 2, 0));
             return SmartPtr<Object>();
         }},
        {"scale", [](Object& o) { o.scale(1.5, 0.5); return SmartPtr<Object>(); }},
    };
    // want holds only the top-level objects, matched by position with the fresh view's top level.
    // Children are reached only through their group's answers.
    std::vector<SmartPtr<Object>> want;
    for (SmartPtr<Object>& object : reference.objects())
        want.push_back(object);
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.first);
        View fresh;
        ASSERT_TRUE(loadStored(fresh));
        size_t i = 0;
        for (SmartPtr<Object>& object : fresh.objects()) {
            // Nothing may read the object before the edit does.
            SCOPED_TRACE("object " + std::to_string(i));
            SmartPtr<Object> copy = edit.second(*object);
            // The edit is applied to a clone of the rebuilt object, so the reference stays
            // unedited for the next edit.
            SmartPtr<Object> expected(want[i]->clone());
            const SmartPtr<Object> expectedCopy = edit.second(*expected);
            // A null result means the object was edited in place, so the object itself is asked.
            // Each side is a one-element list, so failures say object 0, and the trace gives the
            // real index.
            std::vector<Answers> got{answers(copy.isNull() ? *object : *copy)};
            std::vector<Answers> wanted{answers(expectedCopy.isNull() ? *expected : *expectedCopy)};
            expectSameAnswers(got, wanted);
            ++i;
        }
    }
}

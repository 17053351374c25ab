// SPDX-License-Identifier: GPL-3.0-or-later
// The embedding interface without an OpenGL context: loading, variables,
// base colour, mouse codes and the matrix calls.
#include "DataSource/DataSourceInt.h"
#include "Embedding/QuarnView.h"
#include "Embedding/QuarnViewImpl.h"
#include "View/View.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace Quarn2D;

namespace {

using QuarnTest::workDir;

// A view with one internal variable "level" in the source "Data", on the
// workspace (-100, -50) 200 x 100 with a blue-green background.
std::string variablesView()
{
    // The file is built once per work directory and reused whenever it already exists, so later
    // tests load the saved copy and never rebuild it.
    const std::string path = workDir() + "/variables.q2d";
    if (access(path.c_str(), F_OK) == 0)
        return path;
    View view;
    // The raw pointer is kept only to configure the source before it is wrapped in a SmartPtr and
    // appended to the view's data sources.
    DataSourceInt* source = new DataSourceInt;
    source->info()->userName = "Data";
    DsVariable variable;
    variable.setName("level");
    // The default carries both its text and its number; the tests expect getVar to report 4.0 once
    // the view is started.
    variable.setDefault(DsValue{"4.000000", 4.0});
    source->addVariable(variable);
    view.dataSources().append(SmartPtr<DataSource>(source));
    Workspace& workspace = view.data()->mWorkspace;
    workspace.setX(-100);
    workspace.setY(-50);
    workspace.setWidth(200);
    workspace.setHeight(100);
    // Components are bytes, so 51 and 102 out of 255 come back from getBackgroundColor as 0.2 and
    // 0.4.
    workspace.setBackgroundColor(Color(0, 51, 102, 255));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(view.saveView(path, false));
    return path;
}

// w is 1 so that any translation in the matrix moves the point.
glm::vec4 apply(const glm::mat4& m, float x, float y, float z)
{
    return m * glm::vec4(x, y, z, 1.0f);
}

// Only x, y and z are compared; w is ignored.
void expectNear(const glm::vec4& got, float x, float y, float z)
{
    EXPECT_NEAR(got.x, x, 1e-5f);
    EXPECT_NEAR(got.y, y, 1e-5f);
    EXPECT_NEAR(got.z, z, 1e-5f);
}

// glm indexes column first, so m[c][r] is column c, row r, and the message names the failing cell.
void expectMatrix(const glm::mat4& got, const glm::mat4& expected)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(got[c][r], expected[c][r], 1e-6f) << "column " << c << " row " << r;
}

} // namespace

TEST(QuarnViewTest, VariablesAreUnknownBeforeTheStart)
{
    QuarnView view;
    ASSERT_TRUE(view.load(variablesView()));
    // Every starting value is non-zero or non-empty, so the checks below prove that a failed
    // getVar still overwrites its output with 0, false, 0 or "0".
    double number = 9.0;
    bool flag = true;
    int whole = 9;
    std::string text = "x";
    // Before startView every access fails, whether it uses the bare name or the source-qualified
    // "Data.level".
    EXPECT_FALSE(view.setVar("level", 1.0));
    EXPECT_FALSE(view.getVar("level", number));
    EXPECT_FALSE(view.getVar("level", flag));
    EXPECT_FALSE(view.getVar("level", whole));
    EXPECT_FALSE(view.getVar("Data.level", text));
    EXPECT_EQ(number, 0.0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(text, "0");
}

TEST(QuarnViewTest, SetVarStoresTextAndNumber)
{
    QuarnView view;
    ASSERT_TRUE(view.load(variablesView()));
    ASSERT_TRUE(view.startView());
    double number = 0.0;
    std::string text;
    ASSERT_TRUE(view.getVar("Data.level", number));
    EXPECT_EQ(number, 4.0) << "the default after the start";

    // Each case holds a writer, the text and the number that getVar should then return. The writer
    // is a capture-less lambda, so it converts to a function pointer.
    struct Case
    {
        const char* name;
        bool (*write)(QuarnView&);
        const char* text;
        double number;
    };
    const Case cases[] = {
        {"double", [](QuarnView& v) { return v.setVar("level", 2.5); }, "2.500000", 2.5},
        {"true", [](QuarnView& v) { return v.setVar("level", true); }, "1.000000", 1.0},
        {"false", [](QuarnView& v) { return v.setVar("Data.level", false); }, "0.000000", 0.0},
        {"int", [](QuarnView& v) { return v.setVar("level", -7); }, "-7.000000", -7.0},
        {"string", [](QuarnView& v) { return v.setVar("level", std::string("abc")); }, "abc", 0.0},
        {"string with a leading number", [](QuarnView& v) { return v.setVar("level", std::string("12.5kg")); },
         "12.5kg", 12.5},
        {"character pointer", [](QuarnView& v) { return v.setVar("level", "3"); }, "3", 3.0},
    };
    // The cases run in order on one started view, so the value left by the last case ("3") is what
    // the null-pointer check below expects to survive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers are stored as text with six decimals and bools as 1 or 0. A string keeps its
        // text, and its number is the leading numeric part: 12.5 for "12.5kg" and 0 for "abc".
        EXPECT_TRUE(c.write(view));
        EXPECT_TRUE(view.getVar("level", text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(view.getVar("Data.level", number));
        EXPECT_EQ(number, c.number);
    }

    // A null text writes nothing and throws nothing.
    EXPECT_FALSE(view.setVar("level", static_cast<const char*>(nullptr)));
    EXPECT_TRUE(view.getVar("level", text));
    EXPECT_EQ(text, "3");
    // An unknown name fails even after the start.
    EXPECT_FALSE(view.setVar("missing", 1.0));
    EXPECT_TRUE(view.stopView());
}

TEST(QuarnViewTest, GetVarRoundsSaturatesAndCompares)
{
    QuarnView view;
    ASSERT_TRUE(view.load(variablesView()));
    view.startView();
    struct Case
    {
        double stored;
        int whole;
        bool flag;
    };
    // Integers round half away from zero (2.5 to 3, -2.5 to -3) and saturate at INT_MAX or
    // INT_MIN, with NaN giving 0. The flag is true only above 0.5, so 0.5 gives false and 0.51
    // gives true.
    const Case cases[] = {
        {2.5, 3, true},         {-2.5, -3, false},       {2.49, 2, true},   {0.5, 1, false},
        {0.51, 1, true},        {1e12, INT_MAX, true},   {-1e12, INT_MIN, false},
        {2147483647.4, INT_MAX, true}, {std::nan(""), 0, false}, {HUGE_VAL, INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(view.setVar("level", c.stored));
        // -1 and the negated flag are values the expected results never take, so an output left
        // unwritten would fail the check.
        int whole = -1;
        bool flag = !c.flag;
        EXPECT_TRUE(view.getVar("level", whole));
        EXPECT_EQ(whole, c.whole);
        EXPECT_TRUE(view.getVar("level", flag));
        EXPECT_EQ(flag, c.flag);
    }
}

TEST(QuarnViewTest, WorkspaceAndBackgroundOfTheLoadedView)
{
    QuarnView view;
    // With nothing loaded, width reports 300.
    EXPECT_EQ(view.width(), 300.0) << "an empty view has the default workspace";
    ASSERT_TRUE(view.load(variablesView()));
    EXPECT_EQ(view.xPos(), -100.0);
    EXPECT_EQ(view.yPos(), -50.0);
    EXPECT_EQ(view.width(), 200.0);
    EXPECT_EQ(view.height(), 100.0);
    double r = -1, g = -1, b = -1, a = -1;
    view.getBackgroundColor(r, g, b, a);
    EXPECT_DOUBLE_EQ(r, 0.0);
    EXPECT_DOUBLE_EQ(g, 0.2);
    EXPECT_DOUBLE_EQ(b, 0.4);
    EXPECT_DOUBLE_EQ(a, 1.0);
}

TEST(QuarnViewTest, LoadFailures)
{
    QuarnView view;
    ASSERT_TRUE(view.load(variablesView()));
    const unsigned char bytes[4] = {'P', 'K', 3, 4};
    // Loading from memory is refused whatever the bytes are.
    EXPECT_FALSE(view.load(bytes, sizeof bytes)) << "views are not read from memory";
    // A failed load leaves the earlier view in place, including its 200-unit width.
    EXPECT_EQ(view.width(), 200.0) << "the view stays as it was";
    EXPECT_FALSE(view.load(nullptr, 0));
    EXPECT_FALSE(view.load(workDir() + "/missing.q2d"));
}

TEST(QuarnViewTest, BaseColorIsTruncatedAndClamped)
{
    // The implementation class is used directly so the engine's base colour can be read.
    QuarnViewImpl impl;
    // Components from 0 to 1 are scaled by 255 and truncated: 0.5 gives 127.5, which is stored as
    // 127.
    impl.setBaseColor(1, 0.5, 0, 1);
    EXPECT_EQ(impl.engine().baseColor(), Color(255, 127, 0, 255));
    // Out-of-range values clamp (2.0 to 255, -1.0 to 0) and NaN becomes 0. 0.999 gives 254.745,
    // which is truncated to 254.
    impl.setBaseColor(2.0, -1.0, std::nan(""), 0.999);
    EXPECT_EQ(impl.engine().baseColor(), Color(255, 0, 0, 254));
}

TEST(QuarnViewTest, MouseCodesReachTheViewNumbering)
{
    struct Case
    {
        int given;
        int button;
        int action;
    };
    // Given codes 1 to 3 map to view buttons 0 to 2, and only codes 0 to 2 have an action (0, 1
    // and 7). Anything else, including 4 and -1, yields -1.
    const Case cases[] = {{0, -1, 0}, {1, 0, 1}, {2, 1, 7}, {3, 2, -1}, {4, -1, -1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(QuarnViewImpl::viewButton(c.given), c.button);
        EXPECT_EQ(QuarnViewImpl::viewAction(c.given), c.action);
    }
}

TEST(QuarnViewTest, ModelViewCallsMultiplyOnTheRight)
{
    QuarnViewImpl impl;
    // A new instance starts in mode 5888, in which the calls below act on the model-view stack,
    // and each stack holds one identity matrix.
    EXPECT_EQ(impl.matrixMode(), 5888);
    ASSERT_EQ(impl.modelViewStack().size(), 1u);
    ASSERT_EQ(impl.projectionStack().size(), 1u);
    expectMatrix(impl.currentMatrix(), glm::mat4(1.0f));

    // The last call applies to coordinates first.
    impl.glTranslatef(1, 2, 3);
    // Each call multiplies the current matrix on the right. (1,0,0) is first scaled to (2,0,0) and
    // then moved by (1,2,3) to (3,2,3).
    impl.glScalef(2, 2, 2);
    expectNear(apply(impl.currentMatrix(), 1, 0, 0), 3, 2, 3);
    impl.glLoadIdentity();
    // The axis (0,0,2) is used only for its direction, so this is a 90-degree turn about z that
    // takes (1,0,0) to (0,1,0).
    impl.glRotatef(90, 0, 0, 2);
    expectNear(apply(impl.currentMatrix(), 1, 0, 0), 0, 1, 0);
    // A zero axis leaves the matrix as it was.
    impl.glRotatef(45, 0, 0, 0);
    expectNear(apply(impl.currentMatrix(), 1, 0, 0), 0, 1, 0);

    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    // The shift acts on the point before the rotation: the origin goes to (5,0,0), then to
    // (0,5,0).
    impl.glMultMatrixf(glm::value_ptr(shift));
    expectNear(apply(impl.currentMatrix(), 0, 0, 0), 0, 5, 0);
    // Loading replaces the matrix, so only the shift remains.
    impl.glLoadMatrixf(glm::value_ptr(shift));
    expectNear(apply(impl.currentMatrix(), 0, 0, 0), 5, 0, 0);
    // Null pointers are ignored by both load and multiply.
    impl.glLoadMatrixf(nullptr);
    impl.glMultMatrixf(nullptr);
    expectNear(apply(impl.currentMatrix(), 0, 0, 0), 5, 0, 0);

    // Push copies the top matrix. The scale lands on the copy and pop discards it, leaving the
    // shift that maps (1,0,0) to (6,0,0).
    impl.glPushMatrix();
    impl.glScalef(3, 3, 3);
    EXPECT_EQ(impl.modelViewStack().size(), 2u);
    impl.glPopMatrix();
    expectNear(apply(impl.currentMatrix(), 1, 0, 0), 6, 0, 0);
    // A pop with only one entry left does nothing.
    impl.glPopMatrix();
    EXPECT_EQ(impl.modelViewStack().size(), 1u) << "the last entry stays";
    // None of the model-view calls touched the projection stack.
    expectMatrix(impl.projectionStack().back(), glm::mat4(1.0f));
}

TEST(QuarnViewTest, OrthoReplacesTheProjection)
{
    QuarnViewImpl impl;
    impl.glMatrixMode(5889);
    // Both this translation and the first ortho box are discarded, because glOrtho loads the
    // projection rather than multiplying it.
    impl.glTranslatef(7, 7, 7);
    impl.glOrtho(0, 400, 0, 200, -1, 1);
    impl.glOrtho(-100, 100, -50, 50, -10000, 10000);
    // For this symmetric box the translation column is zero. The diagonal is 2/(right-left),
    // 2/(top-bottom) and -2/(far-near), which gives 2/200, 2/100 and -2/20000.
    glm::mat4 expected(0.0f);
    expected[0][0] = 2.0f / 200.0f;
    expected[1][1] = 2.0f / 100.0f;
    expected[2][2] = -2.0f / 20000.0f;
    expected[3][3] = 1.0f;
    expectMatrix(impl.currentMatrix(), expected);
    expectMatrix(impl.projectionStack().back(), expected);
    // The model-view stack stays the identity.
    expectMatrix(impl.modelViewStack().back(), glm::mat4(1.0f));

    // Any mode other than the model-view one selects the projection stack.
    impl.glMatrixMode(1234);
    impl.glOrtho(10, 30, 20, 40, 0, 1);
    // The box corners map to -1 and 1 in x and y. The near plane z=0 maps to -1, and z=-1 (the far
    // plane 1, negated) maps to 1.
    expectNear(apply(impl.projectionStack().back(), 10, 20, 0), -1, -1, -1);
    expectNear(apply(impl.projectionStack().back(), 30, 40, -1), 1, 1, 1);
    // An empty box (a window of no width) keeps the matrix.
    const glm::mat4 before = impl.projectionStack().back();
    // Zero width, zero height and zero depth are each refused in turn.
    impl.glOrtho(10, 10, 20, 40, 0, 1);
    impl.glOrtho(10, 30, 20, 20, 0, 1);
    impl.glOrtho(10, 30, 20, 40, 1, 1);
    expectMatrix(impl.projectionStack().back(), before);
    // glLoadIdentity acts on whichever stack the mode selects, here the projection.
    impl.glLoadIdentity();
    expectMatrix(impl.projectionStack().back(), glm::mat4(1.0f));
    impl.glMatrixMode(5888);
    // Back in model-view mode, scaling leaves the projection alone.
    impl.glScalef(2, 2, 2);
    expectMatrix(impl.projectionStack().back(), glm::mat4(1.0f));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Actions and group masks of a running view, read back from a framebuffer.
#include "GlCallCounter.h"
#include "GlTestContext.h"
#include "support/PolygonSupport.h"
#include "support/RenderEngineFixture.h"

#include "Model/Ellipse.h"
#include "Resources/FontContainer.h"
#include "Model/Group.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlMask.h"
#include "OpenGL/MatrixStack.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Render/RenderEngine.h"
#include "Model/Text.h"
#include "View/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;
using namespace QuarnTest;

namespace {

// Expected colour of the white triangle and the text, always compared through pixelNear with a
// tolerance and never exactly.
constexpr uint32_t kWhite = 0xffffffff;

// Edits a copy of the object's record and writes it back, with ChangedMask set on the copy so the
// write carries which field changed. The same pointer is returned, so the call can sit inside
// group({...}) and take a rectangle(...) as its argument.
SmartPtr<Object> asMask(SmartPtr<Object> object)
{
    PropertyObject record = object->propertyObject();
    record.mask = true;
    record.setChangedProp(PropertyObject::ChangedMask);
    object->setPropertyObject(record);
    return object;
}

// A colour action picking from thresholds 0 red, 10 green, 20 blue.
SmartPtr<Action> colourSteps(EActionType type)
{
    // Entry 0 keeps its default threshold. With the value 15 the tests expect green, since 15
    // passes the threshold 10 but not 20.
    SmartPtr<Action> a = action(type);
    ActionParameterColor p;
    p.thresholds.values.resize(3);
    p.thresholds.values[0].color = Color(255, 0, 0);
    p.thresholds.values[1].threshold = 10;
    p.thresholds.values[1].color = Color(0, 255, 0);
    p.thresholds.values[2].threshold = 20;
    p.thresholds.values[2].color = Color(0, 0, 255);
    a->setActionParameterColor(p);
    return a;
}

// Tests every pixel of the kSize by kSize picture. The count is used to compare areas, such as a
// half disc against the full one, and to show a colour is absent when it is 0.
int count(QuarnTest::GlFramebuffer& fb, const std::function<bool(uint32_t)>& test)
{
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            n += test(fb.pixel(x, y)) ? 1 : 0;
    return n;
}

// Adds one variable that every action reads, a helper that puts view and engine into run mode, and
// pixel probes given in view coordinates.
class RenderEngineActionsGlTest : public QuarnTest::RenderEngineFixture
{
protected:
    void TearDown() override
    {
        // The mask tests end with the view still running, so it is stopped here before the base
        // fixture tears down.
        if (view.runMode())
            view.stopView();
        RenderEngineFixture::TearDown();
    }

    // Starts the view and binds every action to the fixture's variable.
    void run(double value)
    {
        view.startView();
        bind(view.objects());
        // Every bound action reads this one number, so all actions of a test are driven by the
        // same value.
        variable.value().number = value;
        engine->setView(&view);
        engine->startView();
    }
    // Recurses into each object's children, so a group's own actions and the actions of shapes
    // nested inside it all read the fixture's variable.
    void bind(PtrList<Object>& list)
    {
        for (SmartPtr<Object>& object : list) {
            for (SmartPtr<Action>& a : object->actions())
                a->setVariable(&variable);
            bind(object->objects());
        }
    }

    // The pixel under a view point at zoom 1 with the centre at the origin.
    uint32_t at(double x, double y) { return fb->pixel(int(kSize / 2 + x), int(kSize / 2 + y)); }

    // Each probe pairs a view point with the expected colour. pixelNear allows a tolerance of 8,
    // and a failure names the point and the pixel read, in hex.
    void expectPixels(const std::vector<std::pair<glm::vec2, uint32_t>>& probes)
    {
        for (const auto& probe : probes) {
            const uint32_t p = at(probe.first.x, probe.first.y);
            EXPECT_TRUE(pixelNear(p, probe.second, 8))
                << "at " << probe.first.x << ", " << probe.first.y << ": " << hex(p);
        }
    }

    // Shared by every action bound through bind; its number is written only by run.
    DsVariable variable;
};

// Each case puts one action on a red 100 by 20 bar at the origin, which spans -50..50 across and
// -10..10 down. The case runs the action with its value and probes the result, then stops the view
// and checks the bar is drawn as before.
TEST_F(RenderEngineActionsGlTest, ActionsMoveTurnScaleFillAndRecolourABar)
{
    struct Case
    {
        const char* name;
        std::function<SmartPtr<Action>()> make;
        double value;
        std::vector<std::pair<glm::vec2, uint32_t>> probes;
    };
    // Worked probes: moved by 30 the bar spans -20..80, so 77 and -17 are red and -23 and 83 are
    // not. Doubled, it spans -100..100 by -20..20, so 97 and ±18 are red and 22 is not. Turned by
    // 90 it covers (0, ±40) and leaves (±40, 0). Filled to 0.5 it keeps -50..0, split by the
    // probes at -3 and 3.
    const std::vector<Case> cases = {
        {"rotation to 90 makes it vertical", [] { return action(ActionRotate); }, 90,
         {{{0, 40}, kRed}, {{0, -40}, kRed}, {{40, 0}, kBackground}, {{-40, 0}, kBackground}}},
        {"translation of 30 shifts it right", [] { return action(ActionTranslate); }, 30,
         {{{77, 0}, kRed}, {{-17, 0}, kRed}, {{-23, 0}, kBackground}, {{83, 0}, kBackground}}},
        {"scale 2 on both axes doubles it",
         [] {
             SmartPtr<Action> a = action(ActionScale);
             ActionParameterScale p;
             // The case name gives axis 3 as both axes; the non-GL test shows that an axis outside
             // 0..3 collapses the object instead.
             p.axis = 3;
             a->setActionParameterScale(p);
             return a;
         },
         2,
         {{{97, 0}, kRed}, {{0, 18}, kRed}, {{0, -18}, kRed}, {{0, 22}, kBackground}}},
        {"fill level 0.5 keeps the left half",
         [] {
             SmartPtr<Action> a = action(ActionFill);
             ActionParameter mapping;
             // Only the limit flag is set on the mapping. With it, the value 0.5 gives the left
             // half, per the probes at -3 and 3.
             mapping.limit = true;
             a->setActionParameter(mapping);
             return a;
         },
         0.5, {{{-45, 0}, kRed}, {{-3, 0}, kRed}, {{3, 0}, kBackground}, {{45, 0}, kBackground}}},
        {"fill colour thresholds with 15 give green", [] { return colourSteps(ActionFillColor); }, 15,
         {{{0, 0}, kGreen}, {{45, 5}, kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied each round so that only this case's bar is drawn.
        view.objects().clear();
        SmartPtr<Object> bar = rectangle(100, 20, 0, 0, Color(255, 0, 0));
        bar->actions().append(c.make());
        view.objects().append(bar);
        // Each case gets a new engine, so nothing from the previous case's run carries over.
        engine = std::make_unique<RenderEngine>();
        run(c.value);
        frame();
        expectPixels(c.probes);
        view.stopView();

        // Stopped, the bar is back as drawn.
        frame();
        // (0, 15) is 5 past the top edge of the bar and would turn red if a rotation or doubling
        // stayed. (45, 0) would be lost after a fill, and (-45, 0) after a move.
        expectPixels({{{45, 0}, kRed}, {{-45, 0}, kRed}, {{0, 15}, kBackground}});
    }
}

// Three shapes change their geometry with the value 10: the outline's width, the disc's second
// angle and the triangle's apex. The same probes must hold on two running frames, and stopping
// restores the first picture.
TEST_F(RenderEngineActionsGlTest, GeometryActionsChangeTheDrawingWhileRunning)
{
    // A wide outline whose width follows the value.
    SmartPtr<Object> framed = rectangle(40, 40, -50, 50, Color(0, 0, 0));
    PropertyLine line = framed->propertyLine();
    line.setLineType(PropertyLine::LineSolid);
    line.setColor(Color(0, 255, 0));
    line.setLineWidth(2);
    framed->setPropertyLine(line);
    SmartPtr<Action> width = action(ActionLineWidth);
    ActionParameterLineWidth lw;
    // With type 1 the non-GL test expects the width to equal the value, so it is 10 here.
    lw.type = 1;
    width->setActionParameterLineWidth(lw);
    framed->actions().append(width);

    // A full disc whose second angle follows the value, mapped 0..10 onto 0..180.
    Ellipse* e = new Ellipse;
    PropertyEllipse geometry = e->propertyEllipse();
    geometry.width = 60;
    geometry.height = 60;
    e->setPropertyEllipse(geometry);
    PropertyLine noLine = e->propertyLine();
    noLine.setLineType(PropertyLine::LineNone);
    e->setPropertyLine(noLine);
    PropertyFill blue = e->propertyFill();
    blue.setColor(Color(0, 0, 255));
    e->setPropertyFill(blue);
    e->moveTo(50, 50);
    SmartPtr<Object> disc(e);
    SmartPtr<Action> segment = action(ActionSegment);
    ActionParameter halfTurn;
    halfTurn.input2 = 10;
    halfTurn.output2 = 180;
    segment->setActionParameter(halfTurn);
    ActionParameterSegment s;
    // Segment 1 drives the second angle, a2, as the non-GL test checks. The mapping turns the
    // value 10 into 180, half the disc.
    s.segment = 1;
    segment->setActionParameterSegment(s);
    disc->actions().append(segment);

    // A filled triangle whose apex moves right by the value.
    Polygon* p = new Polygon;
    // After the move to (0, -50) the base lies at y = -70 and the apex at (0, -30), so y = -45 is
    // 15 below the apex.
    QuarnTest::setPoints(*p, {QuarnTest::point(-20, -20), QuarnTest::point(0, 20), QuarnTest::point(20, -20)}, true,
                         PropertyFill::FillSolid);
    PropertyFill white = p->propertyFill();
    white.setColor(Color(255, 255, 255));
    p->setPropertyFill(white);
    p->setPropertyLine(noLine);
    p->moveTo(0, -50);
    SmartPtr<Object> triangle(p);
    SmartPtr<Action> node = action(ActionTranslateNode);
    ActionParameterTranslateNode n;
    // Node 1 is the apex, the middle one of the three points.
    n.node = 1;
    node->setActionParameterTranslateNode(n);
    triangle->actions().append(node);
    // An index beyond the points changes nothing.
    SmartPtr<Action> beyond = action(ActionTranslateNode);
    // n is reused, so this action differs from the first only in the node.
    n.node = 3;
    beyond->setActionParameterTranslateNode(n);
    triangle->actions().append(beyond);

    for (const SmartPtr<Object>& o : {framed, disc, triangle})
        view.objects().append(o);
    const auto isBlue = [](uint32_t c) { return pixelNear(c, kBlue, 8); };

    // 15 below the apex the triangle spans -7.5..7.5; with the apex 10 to
    // the right it spans -1.25..13.75.
    frame();
    // The disc's area before running is the reference for the half disc drawn at 180 degrees.
    const int fullDisc = count(*fb, isBlue);
    // At rest, -5 lies inside the triangle's span of -7.5..7.5 and 10 lies outside it.
    const std::vector<std::pair<glm::vec2, uint32_t>> stopped = {
        {{-50 + 20 - 4, 50}, kBackground}, {{-5, -45}, kWhite}, {{10, -45}, kBackground}};
    expectPixels(stopped);

    run(10);
    for (int i = 0; i < 2; ++i) {
        // The second frame moves the apex from the saved point again, not further on.
        SCOPED_TRACE("frame " + std::to_string(i));
        frame();
        // While running, -5 falls outside -1.25..13.75, 10 is inside and 16 is beyond. The wider
        // outline turns -34 green.
        expectPixels({{{-50 + 20 - 4, 50}, kGreen}, {{-5, -45}, kBackground}, {{10, -45}, kWhite},
                      {{16, -45}, kBackground}});
        // The allowed error is a twentieth of the full disc, 5 percent either way.
        EXPECT_NEAR(count(*fb, isBlue), fullDisc / 2, fullDisc / 20);
    }

    // Stopping restores the width, the angle and the apex, so the probes taken at rest hold again.
    view.stopView();
    frame();
    expectPixels(stopped);
}

// The group's threshold action with the value 15 turns its shapes green, whether rectangle,
// ellipse or polygon. A child's own action overrides it, the text keeps its white fill, and
// stopping brings every shape back to white.
TEST_F(RenderEngineActionsGlTest, GroupColourActionsReachDescendantShapesButNotTexts)
{
    // Fonts are registered and scanned before the Text below asks for its family.
    FontContainer::instance().addPath("../fonts/");
    FontContainer::instance().scanFonts();

    const Color white(255, 255, 255);
    // Each child is probed at its centre: rectangle (-60, 50), ellipse (0, 50), square polygon
    // (60, 50) and own rectangle (-60, -10). The text sits at (40, -50).
    SmartPtr<Object> r = rectangle(30, 30, -60, 50, white);
    Ellipse* e = new Ellipse;
    PropertyEllipse geometry = e->propertyEllipse();
    geometry.width = 30;
    geometry.height = 30;
    e->setPropertyEllipse(geometry);
    PropertyLine noLine = e->propertyLine();
    noLine.setLineType(PropertyLine::LineNone);
    e->setPropertyLine(noLine);
    e->moveTo(0, 50);
    SmartPtr<Object> ellipse(e);
    // This white fill, with ChangedColor set, is taken from the ellipse and then also written to
    // the polygon and the text.
    PropertyFill whiteFill = e->propertyFill();
    whiteFill.setColor(white);
    whiteFill.setChangedProp(PropertyFill::ChangedColor);
    e->setPropertyFill(whiteFill);
    Polygon* p = new Polygon;
    QuarnTest::setPoints(*p, {QuarnTest::point(-15, -15), QuarnTest::point(-15, 15), QuarnTest::point(15, 15),
                              QuarnTest::point(15, -15)},
                         true, PropertyFill::FillSolid);
    p->moveTo(60, 50);
    p->setPropertyFill(whiteFill);
    SmartPtr<Object> polygon(p);
    // This child's own action, evaluated after the inherited colour, wins.
    SmartPtr<Object> own = rectangle(30, 30, -60, -10, white);
    SmartPtr<Action> ownColour = action(ActionFillColor);
    ActionParameterColor blue;
    // Both colours are blue, so the child comes out blue whichever one type 1 picks.
    blue.type = 1;
    blue.color1 = Color(0, 0, 255);
    blue.color2 = Color(0, 0, 255);
    ownColour->setActionParameterColor(blue);
    own->actions().append(ownColour);

    Text* t = new Text;
    PropertyText record = t->propertyText();
    record.text = "I";
    record.family = "DejaVu Sans";
    // The large size leaves enough white pixels for the running count of more than 50.
    record.pointSize = 80;
    t->setPropertyText(record);
    PropertyLine textLine = t->propertyLine();
    textLine.setLineType(PropertyLine::LineNone);
    t->setPropertyLine(textLine);
    t->setPropertyFill(whiteFill);
    t->moveTo(40, -50);
    SmartPtr<Object> text(t);

    SmartPtr<Object> g = group({r, ellipse, polygon, own, text});
    // This is the only action reaching the ellipse, the white rectangle and the polygon; with 15
    // they are expected green.
    g->actions().append(colourSteps(ActionFillColor));
    view.objects().append(g);

    run(15);
    frame();
    expectPixels({{{-60, 50}, kGreen}, {{0, 50}, kGreen}, {{60, 50}, kGreen}, {{-60, -10}, kBlue}});
    // The tolerance of 30 is wider than the probes' 8. More than 50 pixels near white show the
    // text kept its own fill.
    EXPECT_GT(count(*fb, [](uint32_t p) { return pixelNear(p, kWhite, 30); }), 50) << "the text stays white";

    view.stopView();
    frame();
    expectPixels({{{-60, 50}, kWhite}, {{0, 50}, kWhite}, {{60, 50}, kWhite}, {{-60, -10}, kWhite}});
}

// The mask spans -60..0 by -50..50, and the content spans -60..60 by -40..40. While running only
// the overlap is blue. (-30, 45) lies inside the mask but above the content, so it stays
// background because the mask is never drawn.
TEST_F(RenderEngineActionsGlTest, MaskShowsGroupContentOnlyInsideWhileRunning)
{
    // The mask (red, never drawn itself) covers the left half of the blue rectangle.
    SmartPtr<Object> mask = asMask(rectangle(60, 100, -30, 0, Color(255, 0, 0)));
    SmartPtr<Object> content = rectangle(120, 80, 0, 0, Color(0, 0, 255));
    view.objects().append(group({mask, content}));
    // Outside any masked group nothing is clipped.
    view.objects().append(rectangle(20, 20, 0, 70, Color(0, 255, 0)));

    frame();
    expectPixels({{{-40, 0}, kBlue}, {{40, 0}, kBlue}, {{0, 70}, kGreen}});
    const auto orange = [](uint32_t p) { return pixelNear(p, 0xffff8000, 40); };
    EXPECT_GT(count(*fb, orange), 40) << "the mask shows as its dashed outline";

    // The value is unused here, as no object in this view has an action.
    run(0);
    frame();
    expectPixels({{{-40, 0}, kBlue}, {{-5, 30}, kBlue}, {{5, 0}, kBackground}, {{40, 0}, kBackground},
                  {{-30, 45}, kBackground}, {{0, 70}, kGreen}});
    EXPECT_EQ(count(*fb, orange), 0);
    EXPECT_EQ(count(*fb, [](uint32_t p) { return pixelNear(p, kRed, 40); }), 0) << "no mask is drawn";
    // The running frame must have created the engine's mask texture, so its name is not 0.
    EXPECT_NE(engine->mask().texture(), 0u);
}

// A mask group with no children gives no shape. While running, the whole 100 by 100 content
// disappears, at its centre and near its corner alike.
TEST_F(RenderEngineActionsGlTest, MaskWithoutShapeHidesTheWholeGroupWhileRunning)
{
    SmartPtr<Object> shapeless = asMask(group({}));
    view.objects().append(group({shapeless, rectangle(100, 100, 0, 0, Color(0, 0, 255))}));
    frame();
    expectPixels({{{0, 0}, kBlue}});
    run(0);
    frame();
    expectPixels({{{0, 0}, kBackground}, {{40, 40}, kBackground}});
}

TEST_F(RenderEngineActionsGlTest, NestedMasksClipToBothLevelsAndSiblingGroupsStartAfresh)
{
    // Outer mask: the left half; inner mask: the lower half. The blue content
    // of the inner group may only show in the lower left quarter.
    SmartPtr<Object> outerMask = asMask(rectangle(100, 200, -50, 0, Color(255, 0, 0)));
    SmartPtr<Object> innerMask = asMask(rectangle(200, 100, 0, -50, Color(255, 0, 0)));
    SmartPtr<Object> content = rectangle(160, 160, 0, 0, Color(0, 0, 255));
    // Extents: the outer mask spans -100..0 by -100..100, the inner mask -100..100 by -100..0 and
    // the content -80..80 both ways. The outer content spans -90..90 by 85..95, the sibling mask
    // 50..70 by 50..70 and the sibling content -100..100 by -100..-80.
    SmartPtr<Object> inner = group({innerMask, content});
    // Outer-level content needs the outer mask only.
    SmartPtr<Object> outerContent = rectangle(180, 10, 0, 90, Color(0, 255, 0));
    view.objects().append(group({outerMask, inner, outerContent}));
    // A later masked group must not see the first group's masks.
    SmartPtr<Object> siblingMask = asMask(rectangle(20, 20, 60, 60, Color(255, 0, 0)));
    SmartPtr<Object> siblingContent = rectangle(200, 20, 0, -90, Color(255, 255, 255));
    view.objects().append(group({siblingMask, siblingContent}));

    run(0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        frame();
        // (-40, -90) lies inside both masks of the first group but outside the sibling's own mask.
        // A white pixel there would mean the first group's masks carried over. Both frames must
        // give the same pixels.
        expectPixels({{{-40, -40}, kBlue},
                      {{40, -40}, kBackground},
                      {{-40, 40}, kBackground},
                      {{40, 40}, kBackground},
                      {{-40, 90}, kGreen},
                      {{40, 90}, kBackground},
                      {{-40, -90}, kBackground},
                      {{60, -90}, kBackground}});
    }
}

// Whether the calls make a float texture of the size and clear it before
// the first mask shape is drawn into it.
void expectClearedBeforeDrawn(const std::vector<std::string>& calls, int width, int height)
{
    // Prefix of the expected texture call up to the comma after the height: target, level 0, the
    // one-channel float format GL_R32F, then width and height, each written as a decimal number.
    const std::string texture = "glTexImage2D(" + std::to_string(GL_TEXTURE_2D) + ", 0, " + std::to_string(GL_R32F) +
                                ", " + std::to_string(width) + ", " + std::to_string(height) + ",";
    const std::string clear = "glClear(" + std::to_string(GL_COLOR_BUFFER_BIT) + ")";
    // calls.size() stands for "not found". Only the first matching texture call counts, and the
    // clear and the draw are searched only after it, so a clear made before the texture exists
    // does not count.
    size_t created = calls.size(), cleared = calls.size(), drawn = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (created == calls.size() && calls[i].compare(0, texture.size(), texture) == 0)
            created = i;
        else if (created < i && cleared == calls.size() && calls[i] == clear)
            cleared = i;
        else if (created < i && drawn == calls.size() && calls[i].compare(0, 13, "glDrawArrays(") == 0)
            drawn = i;
    }
    // ASSERT returns from this helper only; the calling test goes on with the failure recorded.
    ASSERT_LT(created, calls.size()) << "no " << width << " x " << height << " float texture made";
    ASSERT_LT(cleared, calls.size()) << "the new texture is never cleared";
    ASSERT_LT(drawn, calls.size());
    EXPECT_LT(cleared, drawn) << "the first mask shape is added onto an uncleared texture";
}

// The mask's red texels, row after row from the bottom.
std::vector<float> texels(const GlMask& mask)
{
    // The size is multiplied in size_t. glGetTexImage reads level 0's red channel as floats into
    // the buffer, and the binding is reset to 0 afterwards.
    std::vector<float> out(size_t(mask.width()) * size_t(mask.height()));
    glBindTexture(GL_TEXTURE_2D, mask.texture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_FLOAT, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

TEST_F(RenderEngineActionsGlTest, MaskCountsCoverageFromAClearedTexture)
{
    constexpr int kMask = 50;
    GlMask mask;
    mask.setViewPort(kMask, kMask, 1.0);
    // The left half of the window, in clip coordinates.
    auto vertex = [](float x, float y) {
        glmx::vertex3 v;
        v.vertex = glm::vec3(x, y, 0.0f);
        return v;
    };
    // Outline 7 is a quad over x -1..0, the left half of the window. Outline 8 has only two
    // vertices.
    mask.addOutline(7, {vertex(-1, -1), vertex(-1, 1), vertex(0, 1), vertex(0, -1)});
    mask.addOutline(8, {vertex(-1, -1), vertex(1, 1)});
    EXPECT_EQ(mask.objectInfo(8), nullptr) << "two vertices make no shape";

    // The GL viewport matches the mask's 50 by 50.
    glViewport(0, 0, kMask, kMask);
    MatrixLoadIdent();
    {
        QuarnTest::GlCallCounter calls;
        mask.render(8);
        // Neither the shapeless id 8 nor the unknown id -1 may issue a single GL call.
        mask.render(-1);
        EXPECT_TRUE(calls.calls().empty()) << "ids without shapes draw nothing";
        // The first render of a real shape creates the texture, which must be cleared before the
        // shape is drawn into it.
        mask.render(7);
        expectClearedBeforeDrawn(calls.calls(), kMask, kMask);
    }
    // A second render adds to the first with no clear in between, so the left-half texel holds 2
    // and the right-half one stays 0.
    mask.render(7);
    std::vector<float> counts = texels(mask);
    // Index 50 / 2 * 50 + 5 = 1255 is row 25, column 5, inside the left half; the next probe's
    // column 45 lies in the right half.
    EXPECT_FLOAT_EQ(counts[size_t(kMask / 2 * kMask + 5)], 2.0f) << "two draws of one shape";
    EXPECT_FLOAT_EQ(counts[size_t(kMask / 2 * kMask + kMask - 5)], 0.0f);

    // clearTexture sets the counts back to 0.
    mask.clearTexture();
    counts = texels(mask);
    EXPECT_FLOAT_EQ(counts[size_t(kMask / 2 * kMask + 5)], 0.0f);

    // A new device size makes a new texture, cleared as well.
    mask.setViewPort(kMask / 2, kMask / 2, 2.0);
    EXPECT_TRUE(mask.initialised()) << "the same device size keeps the texture";
    mask.setViewPort(kMask, kMask / 2, 1.0);
    EXPECT_FALSE(mask.initialised());
    {
        QuarnTest::GlCallCounter calls;
        mask.render(7);
        // The new texture must be 50 by 25 and cleared before the shape is drawn.
        expectClearedBeforeDrawn(calls.calls(), kMask, kMask / 2);
    }
    counts = texels(mask);
    // Index 50 / 4 * 50 + 5 = 605 is row 12, column 5 of the 25-row texture. One render since the
    // clear gives 1.
    EXPECT_FLOAT_EQ(counts[size_t(kMask / 4 * kMask + 5)], 1.0f) << "the shapes reach the new buffer";
    fb->bind();
}

// Through the engine, a masked group makes a mask texture the size of the frame, cleared before
// the mask shape is drawn. A frame of half the size makes a half-size texture, also cleared.
TEST_F(RenderEngineActionsGlTest, FrameDrawsMasksOntoAClearedTexture)
{
    view.objects().append(group({asMask(rectangle(60, 60, 0, 0, Color(255, 0, 0))),
                                 rectangle(100, 100, 0, 0, Color(0, 0, 255))}));
    run(0);
    {
        QuarnTest::GlCallCounter calls;
        frame();
        expectClearedBeforeDrawn(calls.calls(), kSize, kSize);
    }
    // The 60 by 60 mask spans -30..30, so the centre shows the blue content and (40, 0) does not.
    expectPixels({{{0, 0}, kBlue}, {{40, 0}, kBackground}});
    {
        SCOPED_TRACE("after a resize");
        QuarnTest::GlCallCounter calls;
        frame(kSize / 2);
        expectClearedBeforeDrawn(calls.calls(), kSize / 2, kSize / 2);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The geometry and text pages of an action: each control writes one field of
// the action's record, and a refill writes nothing back.
#include "Binding/ReferenceFraction.h"
#include "Binding/WidgetActionFill.h"
#include "Binding/WidgetActionRotate.h"
#include "Binding/WidgetActionScale.h"
#include "Binding/WidgetActionSegment.h"
#include "Binding/WidgetActionText.h"
#include "Binding/WidgetActionTranslate.h"
#include "Binding/WidgetActionTranslateNode.h"
#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"
#include "Pickers/WidgetReferencePoint.h"
#include "support/PageInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace Quarn2D;
using QuarnEditorTest::PageWindow;
using QuarnEditorTest::pickEntry;
using QuarnEditorTest::typeOver;

namespace {

// A new action whose records all hold their defaults; filledAction overwrites every one of them.
SmartPtr<Action> newAction()
{
    return SmartPtr<Action>(new Action);
}

// Finds a descendant by object name; a missing one records a non-fatal failure naming it and
// yields null.
template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The reference point shown, 0 for none.
int shownReference(QWidget& page)
{
    auto* widget = page.findChild<WidgetReferencePoint*>();
    auto* grid = widget->findChild<QGridLayout*>();
    const int ids[3][3] = {{1, 2, 3}, {8, 9, 4}, {7, 6, 5}};
    int shown = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto* button = qobject_cast<QAbstractButton*>(grid->itemAtPosition(row, column)->widget());
            if (button->isChecked())
                shown = shown ? -1 : ids[row][column];
        }
    }
    return shown;
}

// Clicks by grid cell, so (0, 0) is reference 1 and (2, 2) is reference 5.
void clickReference(QWidget& page, int row, int column)
{
    auto* grid = page.findChild<WidgetReferencePoint*>()->findChild<QGridLayout*>();
    QTest::mouseClick(grid->itemAtPosition(row, column)->widget(), Qt::LeftButton);
}

// Every record of an action that the geometry and text pages touch, for
// comparisons of a whole action.
struct Records
{
    ActionParameterRotate rotate;
    ActionParameterScale scale;
    ActionParameterTranslate translate;
    ActionParameterTranslateNode node;
    ActionParameterFill fill;
    ActionParameterSegment segment;
    ActionParameterText text;

    explicit Records(const Action& a)
        : rotate(a.actionParameterRotate()), scale(a.actionParameterScale()),
          translate(a.actionParameterTranslate()), node(a.actionParameterTranslateNode()),
          fill(a.actionParameterFill()), segment(a.actionParameterSegment()), text(a.actionParameterText())
    {
    }
    bool operator==(const Records& o) const
    {
        return rotate.cx == o.rotate.cx && rotate.cy == o.rotate.cy && rotate.cz == o.rotate.cz
               && rotate.axis == o.rotate.axis && rotate.type == o.rotate.type && scale.cx == o.scale.cx
               && scale.cy == o.scale.cy && scale.cz == o.scale.cz && scale.axis == o.scale.axis
               && translate.axis == o.translate.axis && translate.type == o.translate.type
               && node.axis == o.node.axis && node.type == o.node.type && node.node == o.node.node
               && fill.type == o.fill.type && segment.segment == o.segment.segment && text.text == o.text.text
               && text.textFormat == o.text.textFormat;
    }
};

// An action whose records all differ from a new one's.
SmartPtr<Action> filledAction()
{
    SmartPtr<Action> action = newAction();
    action->setActionParameterRotate({0.25, -0.5, 3.0, 1, 2});
    action->setActionParameterScale({0.5, 0.5, 2.0, 1});
    action->setActionParameterTranslate({1, 3});
    action->setActionParameterTranslateNode({2, 1, 17});
    action->setActionParameterFill({2});
    action->setActionParameterSegment({1});
    action->setActionParameterText({"%5.1f bar", TextFormatDouble});
    return action;
}

// One page of each kind behind a common face.
struct Page
{
    const char* name;
    QString title;
    std::function<QGroupBox*(QWidget*)> make;
    // The stored function casts back to the page's own type to reach its setAction.
    std::function<void(QGroupBox*, SmartPtr<Action>)> setAction;
    // Drives every control of the page as a user would.
    std::function<void(QGroupBox*)> poke;
};

// Builds a Page for type T; the page it creates is owned by the parent passed to make.
template <typename T>
Page page(const char* name, const char* title, std::function<void(QGroupBox*)> poke)
{
    return {name, title, [](QWidget* parent) { return new T(parent); },
            [](QGroupBox* p, SmartPtr<Action> a) { static_cast<T*>(p)->setAction(a); }, poke};
}

// Choosing entry 0 of every combo writes a code, and at least one of them differs from
// filledAction's codes.
void pokeCombos(QGroupBox* p)
{
    for (QwtComboBox* combo : p->findChildren<QwtComboBox*>())
        pickEntry(combo, combo->itemText(0));
}

// 0.125 matches none of filledAction's numbers or its text, so any edit the page writes back
// changes the records.
void pokeEdits(QGroupBox* p)
{
    for (QwtLineEdit* edit : p->findChildren<QwtLineEdit*>())
        edit->setText("0.125");
}

std::vector<Page> pages()
{
    return {
        page<WidgetActionRotate>("rotate", "Rotation",
                                 [](QGroupBox* p) {
                                     pokeCombos(p);
                                     pokeEdits(p);
                                     // The rotate centre is 0.25, -0.5, which matches no reference
                                     // point, so clicking reference 1 always writes.
                                     clickReference(*p, 0, 0);
                                 }),
        page<WidgetActionTranslate>("translate", "Translation", pokeCombos),
        page<WidgetActionScale>("scale", "Scaling",
                                [](QGroupBox* p) {
                                    pokeCombos(p);
                                    pokeEdits(p);
                                    // The scale centre 0.5, 0.5 is reference 3, so the poke clicks
                                    // reference 5 to force a different value.
                                    clickReference(*p, 2, 2);
                                }),
        page<WidgetActionFill>("fill", "Fill",
                               [](QGroupBox* p) {
                                   // Clicks every direction button, so at least one differs from
                                   // the stored fill type 2.
                                   for (QAbstractButton* button : p->findChildren<QAbstractButton*>())
                                       QTest::mouseClick(button, Qt::LeftButton);
                               }),
        page<WidgetActionSegment>("segment", "Ellipse Segment", pokeCombos),
        page<WidgetActionText>("text", "Text", pokeEdits),
        page<WidgetActionTranslateNode>("node", "Node Translation",
                                        [](QGroupBox* p) {
                                            pokeCombos(p);
                                            // 999 differs from the stored node 17.
                                            p->findChild<QSpinBox*>()->setValue(999);
                                        }),
    };
}

} // namespace

// Each page starts disabled; giving it the same action twice must write nothing and emit no
// signal.
TEST(ActionPagesTest, RefillWritesNothingAndNoActionDisablesThePage)
{
    for (const Page& kind : pages()) {
        SCOPED_TRACE(kind.name);
        QWidget parent;
        QGroupBox* p = kind.make(&parent);
        EXPECT_EQ(p->title(), kind.title);
        EXPECT_FALSE(p->isEnabled());
        QSignalSpy changed(p, SIGNAL(signalChanged()));

        SmartPtr<Action> action = filledAction();
        const Records before(*action);
        kind.setAction(p, action);
        EXPECT_TRUE(p->isEnabled());
        kind.setAction(p, action);
        EXPECT_TRUE(Records(*action) == before);
        EXPECT_EQ(changed.count(), 0);

        // Without an action the controls still move, but nothing is written.
        kind.setAction(p, SmartPtr<Action>());
        EXPECT_FALSE(p->isEnabled());
        // The page is enabled by hand so that the clicks and edits reach its controls while it has
        // no action.
        p->setEnabled(true);
        kind.poke(p);
        EXPECT_TRUE(Records(*action) == before);
        EXPECT_EQ(changed.count(), 0);

        // The same controls write once an action is back.
        kind.setAction(p, action);
        kind.poke(p);
        // Once the action is back, the same poke must change some record and emit at least one
        // signal.
        EXPECT_FALSE(Records(*action) == before);
        EXPECT_GT(changed.count(), 0);
    }
}

TEST(ActionPagesTest, PagesShowTheRecordsOfTheirAction)
{
    QWidget parent;
    SmartPtr<Action> action = filledAction();
    WidgetActionRotate rotate(&parent);
    rotate.setAction(action);
    EXPECT_EQ(child<QwtLineEdit>(rotate, "editCx")->text(), "0.25");
    EXPECT_EQ(child<QwtLineEdit>(rotate, "editCy")->text(), "-0.5");
    EXPECT_EQ(child<QwtLineEdit>(rotate, "editCz")->text(), "3");
    EXPECT_EQ(child<QwtComboBox>(rotate, "comboAxis")->currentText(), "Y-Axis");
    EXPECT_EQ(child<QwtComboBox>(rotate, "comboType")->currentText(), "Rot. Center absolute");
    // The centre 0.25, -0.5 matches no reference point, so no button is checked.
    EXPECT_EQ(shownReference(rotate), 0);

    // The centre 0.5, 0.5 is reference 3, and axis code 3 shows as XY-Axis.
    action->setActionParameterScale({0.5, 0.5, 2.0, 3});
    WidgetActionScale scale(&parent);
    scale.setAction(action);
    EXPECT_EQ(child<QwtComboBox>(scale, "comboAxis")->currentText(), "XY-Axis");
    EXPECT_EQ(shownReference(scale), 3);

    WidgetActionTranslateNode node(&parent);
    node.setAction(action);
    EXPECT_EQ(child<QwtComboBox>(node, "comboAxis")->currentText(), "Z-Axis");
    EXPECT_EQ(child<QwtComboBox>(node, "comboType")->currentText(), "Translate to absolute position");
    EXPECT_EQ(child<QSpinBox>(node, "spinNode")->value(), 17);
    // The spin box stops at 1000.
    EXPECT_EQ(child<QSpinBox>(node, "spinNode")->maximum(), 1000);

    WidgetActionFill fill(&parent);
    fill.setAction(action);
    for (QAbstractButton* button : fill.findChildren<QAbstractButton*>())
        EXPECT_EQ(button->isChecked(), button->toolTip() == "Bottom to Top") << button->toolTip().toStdString();

    WidgetActionText text(&parent);
    text.setAction(action);
    EXPECT_EQ(child<QwtLineEdit>(text, "editText")->text(), "%5.1f bar");

    // A code that no entry carries shows no entry.
    action->setActionParameterSegment({5});
    WidgetActionSegment segment(&parent);
    segment.setAction(action);
    // Code 5 is carried by no entry in the segment combo.
    EXPECT_EQ(child<QwtComboBox>(segment, "comboSegment")->currentIndex(), -1);
}

TEST(ActionPagesTest, ReferencePointStoresItsFractionsAndKeepsTheOtherFields)
{
    const struct
    {
        const char* name;
        bool scale;
    } cases[] = {{"rotate", false}, {"scale", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        // The page also has a parent; p is declared after parent, so it is deleted first, and a
        // deleted Qt child leaves its parent's child list.
        std::unique_ptr<QGroupBox> p;
        SmartPtr<Action> action = newAction();
        // Both records start with centre 0.1, 0.2, 7, so the click must overwrite all three
        // numbers while the axis and the rotate type stay as they are.
        action->setActionParameterRotate({0.1, 0.2, 7.0, 1, 2});
        action->setActionParameterScale({0.1, 0.2, 7.0, 3});
        if (c.scale) {
            auto* scale = new WidgetActionScale(&parent);
            scale->setAction(action);
            p.reset(scale);
        } else {
            auto* rotate = new WidgetActionRotate(&parent);
            rotate->setAction(action);
            p.reset(rotate);
        }
        QSignalSpy changed(p.get(), SIGNAL(signalChanged()));

        // Reference 1 is the top-left point: it stores cx -0.5, cy 0.5 and cz 0, emits one signal
        // and refills the three edits.
        clickReference(*p, 0, 0);
        EXPECT_EQ(changed.count(), 1);
        double cx, cy, cz;
        int axis;
        if (c.scale) {
            const ActionParameterScale s = action->actionParameterScale();
            cx = s.cx, cy = s.cy, cz = s.cz, axis = s.axis;
        } else {
            const ActionParameterRotate r = action->actionParameterRotate();
            cx = r.cx, cy = r.cy, cz = r.cz, axis = r.axis;
            EXPECT_EQ(r.type, 2);
        }
        EXPECT_EQ(cx, -0.5);
        EXPECT_EQ(cy, 0.5);
        EXPECT_EQ(cz, 0.0);
        EXPECT_EQ(axis, c.scale ? 3 : 1);
        EXPECT_EQ(child<QwtLineEdit>(*p, "editCx")->text(), "-0.5");
        EXPECT_EQ(child<QwtLineEdit>(*p, "editCy")->text(), "0.5");
        EXPECT_EQ(child<QwtLineEdit>(*p, "editCz")->text(), "0");
        EXPECT_EQ(shownReference(*p), 1);
    }
}

TEST(ActionPagesTest, ReferenceFractionsMatchWithinATolerance)
{
    const struct
    {
        double cx, cy;
        int id;
    } cases[] = {
        {0.5004, 0.0, 4}, {0.502, 0.0, -1}, {-0.5, 0.5, 1},   {0.0, 0.5, 2},      {0.5, 0.4992, 3},
        {0.5, -0.5, 5},   {0.0, -0.5, 6},   {-0.5, -0.5, 7}, {-0.5009, 0.0, 8}, {0.0, 0.0, 9},
        {0.25, 0.0, -1},  {0.0, 0.3, -1},   {1.0, 1.0, -1},  {NAN, 0.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << ", " << c.cy);
        EXPECT_EQ(referenceOfFraction(c.cx, c.cy), c.id);
    }
    // Ids 1 to 8 come back unchanged. 0, 9 and 10 all come back as the centre 9, so
    // referenceFraction overwrites the starting 9s for them too.
    for (int id = 0; id <= 10; ++id) {
        SCOPED_TRACE(id);
        double cx = 9, cy = 9;
        referenceFraction(id, cx, cy);
        EXPECT_EQ(referenceOfFraction(cx, cy), id >= 1 && id <= 8 ? id : 9);
    }
}

TEST(ActionPagesTest, TypedCentreIsStoredPerKeystrokeAndPicksTheMatchingPoint)
{
    PageWindow window;
    auto* p = window.add(new WidgetActionRotate(nullptr));
    SmartPtr<Action> action = newAction();
    action->setActionParameterRotate({0.25, 0.0, 1.5, 2, 1});
    p->setAction(action);
    ASSERT_TRUE(window.show());
    EXPECT_EQ(shownReference(*p), 0);
    // Collects cx at every change signal, giving one entry per stored keystroke.
    std::vector<double> stored;
    QObject::connect(p, &WidgetActionRotate::signalChanged,
                     [&] { stored.push_back(action->actionParameterRotate().cx); });

    auto* cx = child<QwtLineEdit>(*p, "editCx");
    typeOver(cx, "0.5004");
    // The keystrokes 0, 0., 0.5, 0.50, 0.500 and 0.5004 each store their parsed value.
    EXPECT_EQ(stored, (std::vector<double>{0, 0, 0.5, 0.5, 0.5, 0.5004}));
    EXPECT_EQ(cx->text(), "0.5004");
    // A nonzero cz does not keep the point from being found.
    EXPECT_EQ(shownReference(*p), 4);

    typeOver(cx, "0.502");
    EXPECT_EQ(action->actionParameterRotate().cx, 0.502);
    EXPECT_EQ(shownReference(*p), 0);
    // Text that does not parse stores cx 0, and it leaves cz and the rotate type as they were.
    typeOver(cx, "x");
    EXPECT_EQ(action->actionParameterRotate().cx, 0.0);
    EXPECT_EQ(action->actionParameterRotate().cz, 1.5);
    EXPECT_EQ(action->actionParameterRotate().type, 1);

    // A page filled from a stored 0.502 checks no point and shows the number as stored.
    action->setActionParameterRotate({0.502, 0.0, 0.0, 2, 0});
    WidgetActionRotate fresh(nullptr);
    fresh.setAction(action);
    EXPECT_EQ(shownReference(fresh), 0);
    EXPECT_EQ(child<QwtLineEdit>(fresh, "editCx")->text(), "0.502");
}

// The page has no parent; the caller owns it.
template <typename T>
QGroupBox* makePage(SmartPtr<Action> action)
{
    auto* p = new T(nullptr);
    p->setAction(action);
    return p;
}

TEST(ActionPagesTest, CombosAndNodeStoreTheirCodeAndNothingElse)
{
    const struct
    {
        const char* name;
        QGroupBox* (*make)(SmartPtr<Action>);
        const char* control;
        const char* entry;
        void (*expect)(Records&);
    } cases[] = {
        {"scale XY", makePage<WidgetActionScale>, "comboAxis", "XY-Axis", [](Records& r) { r.scale.axis = 3; }},
        {"scale Z", makePage<WidgetActionScale>, "comboAxis", "Z-Axis", [](Records& r) { r.scale.axis = 2; }},
        {"rotate type", makePage<WidgetActionRotate>, "comboType", "Rot. Center absolute from center",
         [](Records& r) { r.rotate.type = 1; }},
        {"rotate axis", makePage<WidgetActionRotate>, "comboAxis", "X-Axis", [](Records& r) { r.rotate.axis = 0; }},
        {"translate type", makePage<WidgetActionTranslate>, "comboType", "Translate relative to own size",
         [](Records& r) { r.translate.type = 2; }},
        {"translate axis", makePage<WidgetActionTranslate>, "comboAxis", "Z-Axis",
         [](Records& r) { r.translate.axis = 2; }},
        {"node type", makePage<WidgetActionTranslateNode>, "comboType", "Translate",
         [](Records& r) { r.node.type = 0; }},
        {"node axis", makePage<WidgetActionTranslateNode>, "comboAxis", "Y-Axis",
         [](Records& r) { r.node.axis = 1; }},
        {"segment", makePage<WidgetActionSegment>, "comboSegment", "Segment A1",
         [](Records& r) { r.segment.segment = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<Action> action = filledAction();
        Records expected(*action);
        c.expect(expected);
        std::unique_ptr<QGroupBox> p(c.make(action));
        QSignalSpy changed(p.get(), SIGNAL(signalChanged()));
        pickEntry(child<QwtComboBox>(*p, c.control), c.entry);
        // Only the case's field changed, one signal was sent and the combo keeps showing the
        // chosen entry.
        EXPECT_TRUE(Records(*action) == expected);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(child<QwtComboBox>(*p, c.control)->currentText(), c.entry);
    }

    SmartPtr<Action> action = filledAction();
    Records expected(*action);
    // 1000 is the spin box maximum, so it is accepted and stored unchanged.
    expected.node.node = 1000;
    WidgetActionTranslateNode node(nullptr);
    node.setAction(action);
    QSignalSpy changed(&node, &WidgetActionTranslateNode::signalChanged);
    child<QSpinBox>(node, "spinNode")->setValue(1000);
    EXPECT_TRUE(Records(*action) == expected);
    EXPECT_EQ(changed.count(), 1);
}

TEST(ActionPagesTest, FillDirectionButtonStoresItsIdOnce)
{
    SmartPtr<Action> action = newAction();
    WidgetActionFill p(nullptr);
    p.setAction(action);
    QSignalSpy changed(&p, &WidgetActionFill::signalChanged);
    QAbstractButton* down = nullptr;
    for (QAbstractButton* button : p.findChildren<QAbstractButton*>()) {
        // Every direction button carries the object name WidgetPopup, so the tooltip tells them
        // apart.
        EXPECT_EQ(button->objectName(), "WidgetPopup");
        if (button->toolTip() == "Top to Bottom")
            down = button;
    }
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(down, Qt::LeftButton);
    // Top to Bottom stores type 3, and the click sends exactly one signal.
    EXPECT_EQ(action->actionParameterFill().type, 3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(down->isChecked());
    int checked = 0;
    for (QAbstractButton* button : p.findChildren<QAbstractButton*>())
        checked += button->isChecked();
    // Afterwards exactly one direction button is checked.
    EXPECT_EQ(checked, 1);
}

TEST(ActionPagesTest, TextFormatIsStoredExactlyAsTyped)
{
    PageWindow window;
    auto* p = window.add(new WidgetActionText(nullptr));
    SmartPtr<Action> action = newAction();
    action->setActionParameterText({"%d", TextFormatInt});
    p->setAction(action);
    ASSERT_TRUE(window.show());
    QSignalSpy changed(p, &WidgetActionText::signalChanged);
    auto* edit = child<QwtLineEdit>(*p, "editText");

    // Clearing the edit stores an empty text, with one signal.
    typeOver(edit, "");
    EXPECT_EQ(action->actionParameterText().text, "");
    EXPECT_EQ(changed.count(), 1);

    typeOver(edit, "%s%n");
    EXPECT_EQ(action->actionParameterText().text, "%s%n");
    EXPECT_EQ(edit->text(), "%s%n");
    // The four keystrokes of %s%n add four signals to the earlier one, 5 in all.
    EXPECT_EQ(changed.count(), 5);
    // The classification waits for the next run.
    EXPECT_EQ(action->actionParameterText().textFormat, TextFormatInt);

    edit->clearFocus();
    // Non-ASCII text given as UTF-8 bytes is stored unchanged, byte for byte.
    typeOver(edit, QString::fromUtf8("%.1f \xc2\xb0" "C"));
    EXPECT_EQ(action->actionParameterText().text, "%.1f \xc2\xb0" "C");
}

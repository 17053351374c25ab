// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The five threshold pages: their modes, and the threshold editor each one
// owns, which writes every edit into the action the page holds.
#include "Binding/DialogThreshold.h"
#include "Binding/WidgetActionColor.h"
#include "Binding/WidgetActionFillStyle.h"
#include "Binding/WidgetActionLineStyle.h"
#include "Binding/WidgetActionLineWidth.h"
#include "Binding/WidgetActionVisible.h"
#include "Binding/WidgetButtonThreshold.h"
#include "Pickers/WidgetColorButton.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Quarn2D;

namespace {

// Checks the action pages that hold a threshold table. Each page opens its DialogThreshold from a
// click on its preview, and each edit there must reach the Action the page holds, the preview and
// the page's signalChanged. Further tests cover how the editor follows a change of action, and how
// the colour page's modes and its two colour types behave. newAction gives each test a fresh
// Action of the given type, which the pages take through setAction.
SmartPtr<Action> newAction(EActionType type)
{
    SmartPtr<Action> action(new Action);
    action->setType(type);
    return action;
}

// A real mouse click toggles the radio as a user would. A missing label is recorded as a failure
// and the test carries on.
void clickRadio(QWidget& page, const QString& text)
{
    for (auto* radio : page.findChildren<QRadioButton*>()) {
        if (radio->text() == text) {
            QTest::mouseClick(radio, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << text.toStdString();
}

// click() works for any button class, so the New button is found by its text alone.
void clickNew(DialogThreshold* editor)
{
    for (auto* button : editor->findChildren<QAbstractButton*>()) {
        if (button->text() == "New") {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no New button";
}

// make returns a new page that the caller owns. table reads the thresholds back from the parameter
// block that this action type stores them in.
struct PageKind
{
    const char* name;
    EActionType type;
    std::function<WidgetActionThresholdPage*()> make;
    std::function<ActionThreshold(const Action&)> table;
};

// Fill Color and Line Color share one page class and one parameter block, so six rows cover five
// page classes.
const PageKind kPages[] = {
    {"Visible", ActionVisible, [] { return new WidgetActionVisible(nullptr); },
     [](const Action& a) { return a.actionParameterVisible().thresholds; }},
    {"Fill Color", ActionFillColor, [] { return new WidgetActionColor(nullptr); },
     [](const Action& a) { return a.actionParameterColor().thresholds; }},
    {"Line Color", ActionLineColor, [] { return new WidgetActionColor(nullptr); },
     [](const Action& a) { return a.actionParameterColor().thresholds; }},
    {"Line Width", ActionLineWidth, [] { return new WidgetActionLineWidth(nullptr); },
     [](const Action& a) { return a.actionParameterLineWidth().thresholds; }},
    {"Line Style", ActionLineStyle, [] { return new WidgetActionLineStyle(nullptr); },
     [](const Action& a) { return a.actionParameterLineStyle().thresholds; }},
    {"Fill Style", ActionFillStyle, [] { return new WidgetActionFillStyle(nullptr); },
     [](const Action& a) { return a.actionParameterFillStyle().thresholds; }},
};

} // namespace

TEST(ThresholdPagesTest, EachEditorEditChangesActionPreviewAndPageOnce)
{
    for (const PageKind& kind : kPages) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<WidgetActionThresholdPage> page(kind.make());
        SmartPtr<Action> action = newAction(kind.type);
        page->setAction(action);
        QSignalSpy changed(page.get(), &WidgetActionThresholdPage::signalChanged);
        // Clicking the preview is what opens the editor, and its kind must be the action's type.
        QTest::mouseClick(page->preview(), Qt::LeftButton);
        ASSERT_TRUE(page->thresholdEditor()->isVisible());
        EXPECT_EQ(page->thresholdEditor()->kind(), kind.type);

        clickNew(page->thresholdEditor());
        // A single New must produce exactly one page signal, grow the action's table from its
        // default single entry to two, and show that table and kind in the preview.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(kind.table(*action).values.size(), 2u);
        EXPECT_EQ(page->preview()->value().values.size(), 2u);
        EXPECT_EQ(page->preview()->kind(), kind.type);
        // The editor is closed before its page is destroyed at the end of the iteration.
        page->thresholdEditor()->close();
    }
}

TEST(ThresholdPagesTest, OpenEditorFollowsAnotherActionOnly)
{
    WidgetActionVisible page(nullptr);
    SmartPtr<Action> first = newAction(ActionVisible);
    SmartPtr<Action> second = newAction(ActionVisible);
    ActionParameterVisible p = second->actionParameterVisible();
    p.thresholds.max = 10;
    // The second action's table differs from the first's in max and entry count, so the editor's
    // contents show which action it follows.
    p.thresholds.values.push_back(ThresholdValue{5, false, Color(0, 0, 255, 255), 0});
    second->setActionParameterVisible(p);

    page.setAction(first);
    QTest::mouseClick(page.preview(), Qt::LeftButton);
    page.setAction(second);
    DialogThreshold* editor = page.thresholdEditor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->value().max, 10);
    ASSERT_EQ(editor->value().values.size(), 2u);

    clickNew(editor);
    // The edit reaches only the action now shown. The first action keeps its single default entry.
    EXPECT_EQ(second->actionParameterVisible().thresholds.values.size(), 3u);
    EXPECT_EQ(first->actionParameterVisible().thresholds.values.size(), 1u);

    // The same action again, as after every notification: the editor keeps
    // its own table.
    p = second->actionParameterVisible();
    p.thresholds.max = 20;
    second->setActionParameterVisible(p);
    // Passing the action the editor already follows does not reload it, so its max stays 10
    // although the action now says 20.
    page.setAction(second);
    EXPECT_EQ(editor->value().max, 10);

    // A null action closes the editor and disables the page.
    page.setAction(SmartPtr<Action>());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(page.isEnabled());
}

TEST(ThresholdPagesTest, ColorModesEnableTheirControls)
{
    struct Case
    {
        const char* mode;
        int type;
        bool preview, colors, component;
    };
    // Each mode radio stores its type number and enables only its own controls. Threshold comes
    // last, so every click switches away from the mode set before it and can emit one signal.
    const Case cases[] = {
        {"Color Gradient from to", 1, false, true, false},
        {"Color Component (0.0-1.0)", 2, false, false, true},
        {"Threshold", 0, true, false, false},
    };
    WidgetActionColor page(nullptr);
    SmartPtr<Action> action = newAction(ActionFillColor);
    page.setAction(action);
    QSignalSpy changed(&page, &WidgetActionColor::signalChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        changed.clear();
        clickRadio(page, c.mode);
        EXPECT_EQ(action->actionParameterColor().type, c.type);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(page.preview()->isEnabled(), c.preview);
        EXPECT_EQ(page.findChild<QWidget*>("colors")->isEnabled(), c.colors);
        EXPECT_EQ(page.findChild<QWidget*>("comboComponent")->isEnabled(), c.component);
    }
}

TEST(ThresholdPagesTest, ColorPageSharesBothColorTypes)
{
    WidgetActionColor page(nullptr);
    auto* id = page.findChild<QComboBox*>("comboId");
    SmartPtr<Action> line = newAction(ActionLineColor);
    ActionParameterColor p = line->actionParameterColor();
    p.id = 1;
    line->setActionParameterColor(p);
    page.setAction(newAction(ActionFillColor));
    // The id combo appears for fill colour and is hidden for line colour, and switching pages
    // leaves the line action's id of 1 as it was.
    EXPECT_TRUE(id->isVisibleTo(&page));
    page.setAction(line);
    EXPECT_FALSE(id->isVisibleTo(&page));
    EXPECT_EQ(line->actionParameterColor().id, 1);

    // Each colour button writes its own colour only.
    emit page.findChild<WidgetColorButton*>("color1")->signalColorChanged(Color(1, 2, 3, 255));
    EXPECT_EQ(line->actionParameterColor().color1, Color(1, 2, 3, 255));
    EXPECT_EQ(line->actionParameterColor().color2, p.color2);
    emit page.findChild<WidgetColorButton*>("color2")->signalColorChanged(Color(4, 5, 6, 255));
    EXPECT_EQ(line->actionParameterColor().color1, Color(1, 2, 3, 255));
    EXPECT_EQ(line->actionParameterColor().color2, Color(4, 5, 6, 255));
}

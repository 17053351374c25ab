// SPDX-License-Identifier: GPL-3.0-or-later
// The fill and line panels, driven through their tabs, buttons, pickers and
// combos.
#include "Kit/QwtComboBox.h"
#include "Panels/WidgetPropertiesFill.h"
#include "Panels/WidgetPropertiesLine.h"
#include "Pickers/WidgetColorButton.h"
#include "Pickers/WidgetFillPatternButton.h"
#include "Pickers/WidgetLineStipple.h"
#include "Pickers/WidgetLineWidth.h"
#include "Pickers/WidgetPropertyColor.h"
#include "Pickers/WidgetPropertyTexture.h"
#include "Pickers/WidgetTextureButton.h"
#include "Resources/StrokeContainer.h"
#include "support/DropDown.h"
#include "support/PanelRecorder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace Quarn2D;
using QuarnEditorTest::PanelRecorder;

namespace {

// Presses the tab bar at the centre of the given tab's rectangle, so the switch goes through the
// bar's own mouse handling. The panel must be shown first, or the rectangle has no geometry to
// click.
void clickTab(QWidget& panel, int index)
{
    QTabBar* bar = panel.findChild<QTabWidget*>()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Reads the index without clicking, so it also works on a panel that was never shown, as in the
// first test.
int currentTab(QWidget& panel)
{
    return panel.findChild<QTabWidget*>()->currentIndex();
}

// The black pixels of a pattern button's face, row by row.
QString patternPixels(WidgetFillPatternButton& button)
{
    // Converting to RGB32 lets each pixel's low 24 bits be compared with zero whatever format the
    // grab came in. The face must be at least 32 pixels in each direction for the centred square
    // to fit.
    const QImage face = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QString bits;
    // Walks a 32 by 32 square around the centre in row order. Two faces give equal strings only
    // when all 1024 sampled pixels agree on black versus not black.
    for (int y = face.height() / 2 - 16; y < face.height() / 2 + 16; ++y)
        for (int x = face.width() / 2 - 16; x < face.width() / 2 + 16; ++x)
            bits += (face.pixel(x, y) & 0xffffff) == 0 ? '1' : '0';
    return bits;
}

// The record a host would hand in for a filled, patterned gradient fill.
PropertyFill filledRecord(const PropertyTexture& texture = PropertyTexture())
{
    // Gradient, pattern and colour are set to values that differ from what the first-image refill
    // writes (no gradient, pattern -1, white). This lets the image test see which fields the
    // refill overwrote.
    PropertyFill fill;
    fill.setTexture(texture);
    fill.setFillType(PropertyFill::FillSolid);
    fill.setGradientType(PropertyFill::GradientVertical);
    fill.setColor(Color(10, 20, 30));
    fill.setColor2(Color(40, 50, 60));
    fill.setFillPatternId(7);
    // The mask is cleared so a test can tell bits the panel sets from bits the record arrived
    // with. The first test checks that the panel keeps this 0.
    fill.setChangedProp(0);
    return fill;
}

PropertyTexture imageTexture(unsigned imageId)
{
    PropertyTexture texture;
    texture.imageId = imageId;
    // A texture carrying only the image-id change is what the tests emit from the texture picker
    // for a newly chosen image.
    texture.changedProp = PropertyFill::ChangedImageId;
    return texture;
}

} // namespace

TEST(WidgetPropertiesFillTest, NewPanelHoldsNoFillAndHandedInRecordsSendNothing)
{
    WidgetPropertiesFill panel(nullptr);
    // A fresh panel reports mask 1, the same mask a click on the Fill Type tab produces later.
    EXPECT_EQ(panel.propertyFill().fillType(), PropertyFill::FillNone);
    EXPECT_EQ(panel.propertyFill().changedProp(), 1u);
    EXPECT_EQ(currentTab(panel), 0);

    // The recorder is attached after construction, so only reactions to the handed-in record are
    // logged.
    PanelRecorder recorder(panel);
    QSignalSpy defaults(&panel, &WidgetPropertiesFill::signalSetImageDefaults);
    // Image 3 arrives inside a host's record. Unlike an image from the picker, it must not trigger
    // the refill or the image-defaults request.
    panel.setPropertyFill(filledRecord(imageTexture(3)));
    EXPECT_TRUE(recorder.log.isEmpty());
    EXPECT_EQ(defaults.count(), 0);
    // A solid fill shows the second tab; the fresh panel showed the first.
    EXPECT_EQ(currentTab(panel), 1);
    // The checked id in the gradient group follows the record's vertical gradient.
    EXPECT_EQ(panel.findChild<QButtonGroup*>()->checkedId(), 2);
    EXPECT_EQ(panel.findChild<WidgetFillPatternButton*>()->pattern(), 7);
    EXPECT_EQ(panel.findChild<WidgetTextureButton*>()->texture().imageId, 3u);
    EXPECT_EQ(panel.propertyFill().changedProp(), 0u);
}

TEST(WidgetPropertiesFillTest, TabsAndGradientButtonsRegisterOneFieldEach)
{
    WidgetPropertiesFill panel(nullptr);
    // The record is handed in before the recorder exists, so the log holds only the clicks below.
    panel.setPropertyFill(filledRecord());
    panel.show();
    PanelRecorder recorder(panel);

    // Tab 0 switches the fill type to none but leaves colour and pattern alone, so switching back
    // to tab 1 restores the same fill.
    clickTab(panel, 0);
    EXPECT_EQ(panel.propertyFill().fillType(), PropertyFill::FillNone);
    EXPECT_EQ(panel.propertyFill().changedProp(), 1u);
    EXPECT_EQ(panel.propertyFill().color(), Color(10, 20, 30));
    EXPECT_EQ(panel.propertyFill().fillPatternId(), 7);
    clickTab(panel, 1);
    EXPECT_EQ(panel.propertyFill().fillType(), PropertyFill::FillSolid);

    // Id 5 is checked against its name and tooltip, so a renumbered group fails here rather than
    // clicking the wrong gradient.
    QAbstractButton* radial = panel.findChild<QButtonGroup*>()->button(5);
    EXPECT_EQ(radial->objectName(), "WidgetPopup");
    EXPECT_EQ(radial->toolTip(), "Radial Gradient");
    QTest::mouseClick(radial, Qt::LeftButton);
    EXPECT_EQ(panel.propertyFill().gradientType(), PropertyFill::GradientRadial);
    EXPECT_EQ(panel.propertyFill().changedProp(), 2u);

    // Emitted directly, so the pattern picker never has to open.
    emit panel.findChild<WidgetFillPatternButton*>()->signalPatternChanged(12);
    EXPECT_EQ(panel.propertyFill().fillPatternId(), 12);
    // The mask is replaced on each edit rather than accumulated: 1 for the type, then 2 for the
    // gradient, then 16 for the pattern, never 18.
    EXPECT_EQ(panel.propertyFill().changedProp(), 16u);
    EXPECT_EQ(recorder.log, (QStringList{"register:Fill Type", "changed", "register:Fill Type", "changed",
                                         "register:Gradient Type", "changed", "register:Fill Pattern",
                                         "changed"}));
}

TEST(WidgetPropertiesFillTest, ColourDragIsOneMergedStepClosedWithTheDropDown)
{
    WidgetPropertiesFill panel(nullptr);
    panel.setPropertyFill(filledRecord());
    panel.show();
    // findChildren yields the two colour buttons in creation order; the test checks below that
    // index 1 drives color2.
    const QList<WidgetColorButton*> buttons = panel.findChildren<WidgetColorButton*>();
    ASSERT_EQ(buttons.size(), 2);
    WidgetColorButton& second = *buttons[1];
    PanelRecorder recorder(panel);
    std::vector<unsigned int> masks;
    // Records the mask at the moment of each change signal, not only the final one.
    QObject::connect(&panel, &WidgetPropertiesFill::signalChanged,
                     [&]() { masks.push_back(panel.propertyFill().changedProp()); });

    // The lambda runs while the second button's drop-down menu is open, and the test expects
    // runDropDown to report success.
    EXPECT_TRUE(QuarnEditorTest::runDropDown(second, [&](QWidget* menu) {
        // Two red steps in a row, as a slider drag would send them.
        second.picker()->slotRed(100);
        second.picker()->slotRed(200);
        ASSERT_NE(menu, nullptr);
        menu->close();
    }));
    // Each step starts under the same label, and a single finish arrives when the menu closes, so
    // a host can merge the drag into one undo step. Both masks are 8 and the first colour stays
    // untouched.
    EXPECT_EQ(recorder.log, (QStringList{"start:Fill Color", "changed", "start:Fill Color", "changed", "finish"}));
    EXPECT_EQ(masks, (std::vector<unsigned int>{8, 8}));
    EXPECT_EQ(panel.propertyFill().color2().r(), 200);
    EXPECT_EQ(panel.propertyFill().color(), Color(10, 20, 30));
}

TEST(WidgetPropertiesFillTest, FirstImageRefillsAndAsksForImageDefaultsLaterOnesDoNot)
{
    WidgetPropertiesFill panel(nullptr);
    panel.setPropertyFill(filledRecord());
    panel.resize(400, 300);
    panel.show();
    PanelRecorder recorder(panel);
    // The request is logged into the same list, so its position after "changed" is checked too.
    QObject::connect(&panel, &WidgetPropertiesFill::signalSetImageDefaults,
                     [&]() { recorder.log << "defaults"; });
    WidgetTextureButton* textureButton = panel.findChild<WidgetTextureButton*>();
    auto* patternButton = panel.findChild<WidgetFillPatternButton*>();
    WidgetColorButton* fillColor = panel.findChildren<WidgetColorButton*>()[0];

    // The first image from the picker refills the fill and asks for image defaults, in that order:
    // start, changed, then defaults.
    emit textureButton->picker()->signalTexture(imageTexture(5));
    EXPECT_EQ(recorder.log, (QStringList{"start:Fill Texture", "changed", "defaults"}));
    const PropertyFill first = panel.propertyFill();
    // The mask reports only the texture bit even though the refill also rewrote gradient, pattern
    // and colour.
    EXPECT_EQ(first.changedProp(), 0x20u);
    EXPECT_EQ(first.texture().imageId, 5u);
    EXPECT_EQ(first.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(first.gradientType(), PropertyFill::GradientNone);
    EXPECT_EQ(first.fillPatternId(), -1);
    EXPECT_EQ(first.color(), Color(255, 255, 255));
    // Id 0 in the gradient group now matches the GradientNone written by the refill.
    EXPECT_EQ(panel.findChild<QButtonGroup*>()->checkedId(), 0);
    EXPECT_EQ(fillColor->color(), Color(255, 255, 255));
    EXPECT_EQ(patternButton->pattern(), -1);
    // The store answers -1 with pattern 0, and so does the button's face.
    WidgetFillPatternButton patternZero(nullptr);
    // Pattern 0 is drawn separately so the -1 face has something to match.
    patternZero.setPattern(0);
    // This check guards the comparison below from passing on two blank faces.
    EXPECT_TRUE(patternPixels(patternZero).contains('1'));
    EXPECT_EQ(patternPixels(*patternButton), patternPixels(patternZero));

    recorder.log.clear();
    // The colour is set through the button so a second refill would show up by overwriting it.
    fillColor->setColor(Color(1, 2, 3));
    PropertyTexture moved = imageTexture(6);
    moved.offsetX = 0.5;
    moved.changedProp = PropertyFill::ChangedImageId | PropertyFill::ChangedOffsetX;
    emit textureButton->picker()->signalTexture(moved);
    EXPECT_EQ(recorder.log, (QStringList{"start:Fill Texture", "changed"}));
    // The first image produced 0x20 from ChangedImageId alone. Adding ChangedOffsetX brings in
    // 0x40 as well, giving 0x60.
    EXPECT_EQ(panel.propertyFill().changedProp(), 0x60u);
    EXPECT_EQ(panel.propertyFill().texture().offsetX, 0.5);
    EXPECT_EQ(fillColor->color(), Color(1, 2, 3)) << "no refill for a later image";

    // Reset's own step passes through under its own label; the picker's close does not.
    recorder.log.clear();
    // The picker's own undo label is forwarded as a register, while the button's finish signal
    // adds nothing to the log.
    emit textureButton->picker()->signalRegisterUndo("Reset Texture");
    emit textureButton->signalFinished();
    EXPECT_EQ(recorder.log, QStringList{"register:Reset Texture"});
}

TEST(WidgetPropertiesLineTest, TabsAndCombosRegisterOneFieldEach)
{
    // A fresh line panel, like the fill panel, holds no line and reports mask 1.
    WidgetPropertiesLine panel(nullptr);
    EXPECT_EQ(panel.propertyLine().lineType(), PropertyLine::LineNone);
    EXPECT_EQ(panel.propertyLine().changedProp(), 1u);
    PropertyLine record;
    // The mask is cleared so the bits seen below come from the panel.
    record.setChangedProp(0);
    panel.setPropertyLine(record);
    panel.show();
    PanelRecorder recorder(panel);

    // Clicking tab 0 yields LineNone with mask 1 and is registered as one Line Type step.
    clickTab(panel, 0);
    EXPECT_EQ(panel.propertyLine().lineType(), PropertyLine::LineNone);
    EXPECT_EQ(panel.propertyLine().changedProp(), 1u);
    EXPECT_EQ(recorder.log, (QStringList{"register:Line Type", "changed"}));
    clickTab(panel, 1);

    struct Case
    {
        const char* name;
        QwtComboBox* combo;
        int entry;
        unsigned int bit;
        const char* label;
    };
    // Each row gives the combo entry to pick, the single mask bit expected and the undo label.
    // Picking entry 4 of the widths gives width 5.0, as checked after the loop.
    const Case cases[] = {
        {"width", panel.findChild<WidgetLineWidth*>(), 4, 8, "Line Width"},
        {"stipple", panel.findChild<WidgetLineStipple*>(), 0, 4, "Line Stipple"},
        {"cap", panel.findChild<QwtComboBox*>("cap"), 2, 32, "Cap Style"},
        {"joint", panel.findChild<QwtComboBox*>("joint"), 0, 16, "Joint Style"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.combo, nullptr);
        recorder.log.clear();
        // setCurrentIndex alone raises no activated signal in Qt, so the test emits it as a user's
        // pick would.
        row.combo->setCurrentIndex(row.entry);
        emit row.combo->activated(row.entry);
        // Only the bit of the combo just used is set: 8, 4, 32 or 16.
        EXPECT_EQ(panel.propertyLine().changedProp(), row.bit);
        EXPECT_EQ(recorder.log, (QStringList{QString("register:") + row.label, "changed"}));
    }
    const PropertyLine result = panel.propertyLine();
    EXPECT_EQ(result.lineWidth(), 5.0);
    // The stored stipple id is the entry's item data, not its row index.
    EXPECT_EQ(result.lineStippleId(),
              panel.findChild<WidgetLineStipple*>()->itemData(0).toInt());
    EXPECT_EQ(result.capStyle(), PropertyLine::CapRound);
    EXPECT_EQ(result.jointStyle(), PropertyLine::JointMiter);
}

TEST(WidgetPropertiesLineTest, WidthsAndStipplesFromAViewFileSelectWhatMatches)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double width;
        int widthEntry; // data of the selected entry, 0 for none
    };
    // 2.5 selects the entry whose data is 2, and 12 is the widest width that selects one. Values
    // above that, 0.5, a huge value and NaN all leave nothing selected.
    const Case cases[] = {
        {"fraction", 2.5, 2}, {"widest", 12.0, 12}, {"too wide", 13.0, 0},
        {"too thin", 0.5, 0}, {"huge", 1e300, 0},   {"not a number", nan, 0},
    };
    WidgetPropertiesLine panel(nullptr);
    PanelRecorder recorder(panel);
    auto* widths = panel.findChild<WidgetLineWidth*>();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PropertyLine record;
        record.setLineWidth(row.width);
        panel.setPropertyLine(record);
        // An empty selection is read as 0 so it compares with the table's "none" value.
        EXPECT_EQ(widths->currentIndex() < 0 ? 0 : widths->currentData().toInt(), row.widthEntry);
    }

    auto* stipples = panel.findChild<WidgetLineStipple*>();
    PropertyLine record;
    record.setLineStippleId(60000);
    // The assertion confirms the id really is unknown to the stroke store, so an empty selection
    // is the only correct result.
    ASSERT_TRUE(StrokeContainer::instance().getStroke(60000).isNull());
    panel.setPropertyLine(record);
    EXPECT_EQ(stipples->currentIndex(), -1);
    record.setLineStippleId(1);
    panel.setPropertyLine(record);
    EXPECT_EQ(stipples->currentData().toInt(), 1);
    // None of the handed-in records produced a register or change.
    EXPECT_TRUE(recorder.log.isEmpty());
}

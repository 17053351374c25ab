// SPDX-License-Identifier: GPL-3.0-or-later
// The text panel, driven through its controls, with the product fonts and a
// folder holding one regular-only family.
// Runs offscreen.
#include "Kit/QwtComboBox.h"
#include "Kit/QwtToolButton.h"
#include "Panels/WidgetPropertiesText.h"
#include "Pickers/WidgetReferencePoint.h"
#include "Resources/FontContainer.h"
#include "support/PanelRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

using namespace Quarn2D;
using QuarnEditorTest::PanelRecorder;

namespace {

// Registered once per process: the store is process-wide.
std::string regularOnlyFamily()
{
    // Static, so the temporary folder and the copied file last for the whole process, as the
    // process-wide font store requires.
    static QuarnEditorTest::TempDir dir;
    static std::string family;
    // While no family has been found, the copy and scan run again on the next call.
    if (family.empty()) {
        // Copies one system font file under the name Regular.ttf. If the copy fails, no
        // regular-only family is found, and the tests that need one stop on their empty-family
        // assertion.
        QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf",
                    QString::fromStdString(dir.path("Regular.ttf")));
        FontContainer& fonts = FontContainer::instance();
        // A relative path, so it depends on the working directory the tests run from.
        fonts.addPath("../fonts/");
        fonts.addPath(dir.path(""));
        fonts.scanFonts();
        // Keeps the last family whose styles equal StyleRegular exactly, meaning a family with no
        // bold or italic.
        for (const std::string& name : fonts.families())
            if (fonts.styles(name) == PropertyText::StyleRegular)
                family = name;
    }
    return family;
}

class TextPanelTest : public testing::Test
{
protected:
    // Members start in declaration order, so the fonts are registered before the panel fills its
    // family combo, and the recorder is built after the panel it listens to.
    TextPanelTest() : mFamily(regularOnlyFamily()), mPanel(nullptr), mRecorder(mPanel)
    {
        mPanel.resize(300, 200);
    }

    template <typename T>
    T* child(const char* name)
    {
        // A missing child fails the test without aborting it and returns null.
        T* found = mPanel.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Picks the entry the way a user does: the combo reports its activation.
    void pickFamily(const QString& bare)
    {
        auto* combo = child<QwtComboBox>("family");
        // Looks the family up by item data, the bare name, not by the shown text, which can carry
        // a suffix.
        const int index = combo->findData(bare);
        ASSERT_GE(index, 0) << bare.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone raises no activated signal, so it is emitted here as a user's pick
        // would.
        emit combo->activated(index);
    }

    PropertyText record(const std::string& family, int style) const
    {
        PropertyText text;
        text.family = family;
        text.style = style;
        return text;
    }

    // Returns the image of the label's current pixmap; it is null when the label shows none.
    QImage preview() { return child<QLabel>("preview")->pixmap().toImage(); }

    // text in the font of file, as a panel's preview label shows it. The font
    // is read afresh, so no picture an earlier preview cached comes back.
    static QImage onLabel(const std::string& file, const std::string& text, const QWidget& panel)
    {
        Font font;
        // An unreadable file gives a null image, which the caller's assertions catch.
        if (!font.readFont(file))
            return QImage();
        // Renders text at size 32 into a raw ARGB buffer whose rows are width * 4 bytes.
        const FontPreview drawn = font.preview(text, 32);
        if (drawn.width <= 0 || drawn.height <= 0)
            return QImage();
        const QImage image(drawn.data.data(), drawn.width, drawn.height, drawn.width * 4,
                           QImage::Format_ARGB32);
        const QSize size = panel.findChild<QLabel*>("preview")->size();
        // Scales to the label's size with the aspect ratio kept, then passes through a QPixmap so
        // the result is built the same way as the label's own pixmap.
        return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)).toImage();
    }

    std::string mFamily;
    WidgetPropertiesText mPanel;
    PanelRecorder mRecorder;
};

} // namespace

TEST_F(TextPanelTest, HandingInARecordEmitsNothingAndShowsIt)
{
    // Every field differs from the default record, so each control must move to show it.
    PropertyText text = record("DejaVu Sans", PropertyText::StyleBoldItalic);
    text.pointSize = 10.5;
    text.alignment = 9;
    text.underline = true;
    mPanel.setPropertyText(text);

    EXPECT_TRUE(mRecorder.log.isEmpty()) << mRecorder.log.join(' ').toStdString();
    EXPECT_EQ(child<QComboBox>("size")->currentText(), "10.5");
    EXPECT_EQ(child<QwtComboBox>("family")->currentData().toString(), "DejaVu Sans");
    EXPECT_TRUE(child<QAbstractButton>("bold")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>("italic")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>("underline")->isChecked());
    EXPECT_EQ(child<WidgetReferencePoint>("alignment")->reference(), 9);
    // A handed-in text record reports all bits set, unlike the fill panel, which keeps the
    // record's own mask.
    EXPECT_EQ(mPanel.propertyText().changedProp(), 0xFFFFFFFFu);
}

TEST_F(TextPanelTest, EachEditReportsItsFieldUnderItsLabel)
{
    mPanel.setPropertyText(record("DejaVu Sans", PropertyText::StyleItalic));

    // For the size combo, a programmatic index change is already reported as an edit.
    child<QComboBox>("size")->setCurrentIndex(child<QComboBox>("size")->findText("18"));
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Size", "changed"}));
    EXPECT_EQ(mPanel.propertyText().pointSize, 18.0);
    EXPECT_EQ(mPanel.propertyText().changedProp(), PropertyText::ChangedPointSize);

    mRecorder.log.clear();
    // Bold is combined with the italic the record already had, and a second click removes only the
    // bold.
    child<QAbstractButton>("bold")->click();
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Style", "changed"}));
    EXPECT_EQ(mPanel.propertyText().style, PropertyText::StyleBoldItalic);
    EXPECT_EQ(mPanel.propertyText().changedProp(), PropertyText::ChangedStyle);
    child<QAbstractButton>("bold")->click();
    EXPECT_EQ(mPanel.propertyText().style, PropertyText::StyleItalic);

    mRecorder.log.clear();
    // Emitted directly, as the reference-point picker would send a pick.
    emit child<WidgetReferencePoint>("alignment")->signalChanged(9);
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Alignment", "changed"}));
    EXPECT_EQ(mPanel.propertyText().alignment, 9);
    EXPECT_EQ(mPanel.propertyText().changedProp(), PropertyText::ChangedAlignment);
}

// Guarded against a host that refills the panel inside its change signal.
TEST_F(TextPanelTest, SizeAndAlignmentIgnoreTheHostsRefill)
{
    // The slot refills the panel from inside its own change signal. The logs below must still show
    // exactly one start and one change per edit.
    QObject::connect(&mPanel, &WidgetPropertiesText::signalChanged, &mPanel, [this]() {
        PropertyText refill = mPanel.propertyText();
        refill.alignment = 3;
        refill.pointSize = 7;
        mPanel.setPropertyText(refill);
    });
    emit child<WidgetReferencePoint>("alignment")->signalChanged(9);
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Alignment", "changed"}));
    mRecorder.log.clear();
    // The size 7 refilled by the host must not swallow the typed 24.
    child<QComboBox>("size")->setEditText("24");
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Size", "changed"}));
}

TEST_F(TextPanelTest, SizeFieldReadsPositiveDecimalsOnly)
{
    struct Case
    {
        const char* text;
        double reported; // 0: nothing reported
    } const cases[] = {{"10.5", 10.5}, {"", 0}, {"abc", 0}, {"0", 0}, {"-3", 0}, {"12", 12}};
    auto* size = child<QComboBox>("size");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        // Resetting before each row makes every row start from the default size.
        mPanel.setPropertyText(PropertyText());
        mRecorder.log.clear();
        size->setEditText(row.text);
        if (row.reported > 0) {
            EXPECT_EQ(mRecorder.log, QStringList({"start:Font Size", "changed"}));
            EXPECT_EQ(mPanel.propertyText().pointSize, row.reported);
        } else {
            EXPECT_TRUE(mRecorder.log.isEmpty());
            // A rejected entry leaves the default record's size in place.
            EXPECT_EQ(mPanel.propertyText().pointSize, PropertyText().pointSize);
        }
    }
}

TEST_F(TextPanelTest, FixedWidthFamiliesAreMarkedAndStoredBare)
{
    auto* combo = child<QwtComboBox>("family");
    const int mono = combo->findData(QString("DejaVu Sans Mono"));
    ASSERT_GE(mono, 0);
    // Fixed-width families get a marker in the shown text, while the item data stays the bare
    // name.
    EXPECT_EQ(combo->itemText(mono), "DejaVu Sans Mono [Monospaced]");
    EXPECT_EQ(combo->itemText(combo->findData(QString("DejaVu Sans"))), "DejaVu Sans");

    mPanel.setPropertyText(record("DejaVu Sans", PropertyText::StyleRegular));
    pickFamily("DejaVu Sans Mono");
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Family", "changed"}));
    // The record stores the bare name, without the marker.
    EXPECT_EQ(mPanel.propertyText().family, "DejaVu Sans Mono");
    EXPECT_EQ(mPanel.propertyText().changedProp(), PropertyText::ChangedFamily);
}

TEST_F(TextPanelTest, FamilyWithoutTheStyleReportsTheStyleItForces)
{
    ASSERT_FALSE(mFamily.empty());
    mPanel.setPropertyText(record("DejaVu Sans", PropertyText::StyleBold));
    ASSERT_TRUE(child<QAbstractButton>("bold")->isChecked());

    // The regular-only family cannot keep bold, so the panel reports both the family and the
    // forced style change, clears bold and disables both style buttons.
    pickFamily(QString::fromStdString(mFamily));
    EXPECT_EQ(mRecorder.log, QStringList({"start:Font Family", "changed"}));
    EXPECT_EQ(mPanel.propertyText().style, PropertyText::StyleRegular);
    EXPECT_EQ(mPanel.propertyText().changedProp(), PropertyText::ChangedFamily | PropertyText::ChangedStyle);
    EXPECT_FALSE(child<QAbstractButton>("bold")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>("bold")->isEnabled());
    EXPECT_FALSE(child<QAbstractButton>("italic")->isEnabled());

    // Back to a family with every style: the style stays, only the family goes out.
    mRecorder.log.clear();
    // The style stays regular here, so only the family bit goes out.
    pickFamily("DejaVu Sans");
    EXPECT_EQ(mPanel.propertyText().changedProp(), PropertyText::ChangedFamily);
    EXPECT_TRUE(child<QAbstractButton>("bold")->isEnabled());
}

// The fixture's panel was built with the default record, whose family is not
// installed and which the store answers with the product font. That must not
// leave the product font's picture of another name behind.
TEST_F(TextPanelTest, PreviewDrawsTheRecordsOwnFamilyName)
{
    const std::string sans = "DejaVu Sans";
    const std::string regularFile = FontContainer::instance().font(sans, PropertyText::StyleRegular).file();
    const std::string boldFile = FontContainer::instance().font(sans, PropertyText::StyleBold).file();
    const QImage regular = onLabel(regularFile, sans, mPanel);
    ASSERT_FALSE(regular.isNull());
    // Proves that the family name drawn in the picture matters, so a preview of the default
    // family's name would be told apart.
    ASSERT_NE(regular, onLabel(regularFile, PropertyText().family, mPanel));

    mPanel.setPropertyText(record(sans, PropertyText::StyleRegular));
    EXPECT_EQ(preview(), regular);
    // Each click redraws with the bold file, and a second click goes back to the regular picture.
    child<QAbstractButton>("bold")->click();
    EXPECT_EQ(preview(), onLabel(boldFile, sans, mPanel));
    child<QAbstractButton>("bold")->click();
    EXPECT_EQ(preview(), regular);

    // A panel built after the selection, as the second host is.
    WidgetPropertiesText second(nullptr);
    second.resize(300, 200);
    second.setPropertyText(record(sans, PropertyText::StyleRegular));
    // A panel created after the fonts are loaded shows the same picture from its first record.
    EXPECT_EQ(second.findChild<QLabel*>("preview")->pixmap().toImage(), onLabel(regularFile, sans, second));

    // What the store lacks shows nothing rather than another font's picture.
    mRecorder.log.clear();
    // An unknown family leaves the preview empty and the combo with no selection.
    mPanel.setPropertyText(record("No Such Family", PropertyText::StyleRegular));
    EXPECT_TRUE(preview().isNull());
    EXPECT_EQ(child<QwtComboBox>("family")->currentIndex(), -1);
    ASSERT_FALSE(mFamily.empty());
    // The combo shows the regular-only family, but the preview stays empty because that family has
    // no bold.
    mPanel.setPropertyText(record(mFamily, PropertyText::StyleBold));
    EXPECT_TRUE(preview().isNull());
    EXPECT_EQ(child<QwtComboBox>("family")->currentData().toString().toStdString(), mFamily);
    mPanel.setPropertyText(record(sans, PropertyText::StyleRegular));
    EXPECT_EQ(preview(), regular);
    // None of these hand-ins were reported to the recorder.
    EXPECT_TRUE(mRecorder.log.isEmpty());
}

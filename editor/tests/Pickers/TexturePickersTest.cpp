// SPDX-License-Identifier: GPL-3.0-or-later
// The texture picker and the texture button: controls, image files, the
// selection they fit, and what happens with no view open.
#include "Kit/Property.h"
#include "Kit/QuarnContext.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Model/Rectangle.h"
#include "Pickers/PickerMath.h"
#include "Pickers/WidgetPropertyTexture.h"
#include "Pickers/WidgetTextureButton.h"
#include "Resources/ImageContainer.h"
#include "View/View.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace Quarn2D;
using QuarnEditorTest::ScriptedDialogs;

namespace {

// Looks up a child by object name. A failed lookup is reported with the name through EXPECT_NE,
// because GoogleTest's ASSERT_ macros only work in functions that return void.
template <typename T>
T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// An opaque picture whose pixels depend on seed, so pictures differ.
QImage picture(int width, int height, int seed)
{
    // RGBA8888 keeps the bytes in red, green, blue, alpha order, and constBits hands exactly those
    // bytes to the container in store.
    QImage image(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 7 + seed) % 256, (y * 13 + seed) % 256, seed % 256));
    return image;
}

unsigned store(const QImage& image)
{
    // Passes the raw pixel bytes and the size to the process-wide container and returns the id it
    // hands out. That container outlives each test, so images stored by earlier tests are still in
    // it.
    return ImageContainer::instance().add(image.constBits(), static_cast<unsigned>(image.width()),
                                          static_cast<unsigned>(image.height()));
}

// The texture carried by the most recent emission. The caller must have seen at least one signal,
// or last() has nothing to return.
PropertyTexture lastTexture(const QSignalSpy& spy)
{
    return qvariant_cast<PropertyTexture>(spy.last().at(0));
}

class TexturePickerTest : public ::testing::Test
{
protected:
    // The picker finds the view through QuarnContext. Clearing the override in TearDown keeps
    // later tests from reaching this fixture's view after it is destroyed.
    void SetUp() override { QuarnContext::setViewOverride(&mView); }
    void TearDown() override { QuarnContext::setViewOverride(nullptr); }

    QString file(const char* name) const { return mDir.path() + "/" + name; }

    // A rectangle of the view, selected.
    SmartPtr<Object> selectRectangle()
    {
        // The line is switched off and the vertex list is built before the rectangle joins the
        // view. The check below then expects a selection exactly 10 wide.
        auto* made = new Rectangle;
        PropertyLine noLine;
        noLine.setLineType(PropertyLine::LineNone);
        made->setPropertyLine(noLine);
        made->calcVertexList();
        SmartPtr<Object> rectangle(made);
        mView.objects().append(rectangle);
        mView.selectObject(rectangle, true);
        EXPECT_NEAR(mView.getSelectionWidth(), 10.0, 1e-4);
        return rectangle;
    }

    // Members are built in declaration order: the spy comes after mPicker so it connects to a
    // finished widget. The picker is built before SetUp runs, so at construction it does not yet
    // see mView.
    QTemporaryDir mDir;
    View mView;
    // Answers the file dialogs in advance through answerFile and records each question, which
    // asked() and count() read back.
    ScriptedDialogs mDialogs;
    WidgetPropertyTexture mPicker{nullptr};
    QSignalSpy mTextures{&mPicker, &WidgetPropertyTexture::signalTexture};
};

} // namespace

TEST(PickerMathTest, ConversionsSaturateInsteadOfOverflowing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        int got;
        int expected;
    };
    // saturatedInt truncates towards zero, clamps to the int range and maps NaN to 0. The offset
    // slider is value × 1000. The scale slider is 1000 × log10(scale), so 100 gives 2 × 1000 =
    // 2000 and 0.1 gives -1000. Zero, negative and NaN scales pin to INT_MIN, and infinity pins to
    // INT_MAX.
    const Case cases[] = {
        {"truncates", saturatedInt(2.9), 2},
        {"truncates towards 0", saturatedInt(-2.9), -2},
        {"huge", saturatedInt(1e300), INT_MAX},
        {"huge negative", saturatedInt(-1e300), INT_MIN},
        {"not a number", saturatedInt(nan), 0},
        {"offset", textureOffsetSlider(0.25), 250},
        {"offset huge", textureOffsetSlider(1e300), INT_MAX},
        {"scale 100", textureScaleSlider(100.0), 2000},
        {"scale 0.1", textureScaleSlider(0.1), -1000},
        {"scale 0", textureScaleSlider(0.0), INT_MIN},
        {"scale negative", textureScaleSlider(-1.0), INT_MIN},
        {"scale not a number", textureScaleSlider(nan), INT_MIN},
        {"scale infinite", textureScaleSlider(inf), INT_MAX},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got, row.expected);
    }
}

// Defaults: the preview shows its text until an image is set, scale X is 1 and the lock starts
// checked.
TEST_F(TexturePickerTest, ScaleSlidersAreLogarithmicAndTheSpinBoxMovesThem)
{
    EXPECT_EQ(child<QLabel>(mPicker, "preview")->text(), "Preview");
    EXPECT_EQ(child<QwtDoubleSpinBox>(mPicker, "scaleX")->value(), 1.0);
    EXPECT_TRUE(child<QAbstractButton>(mPicker, "lock")->isChecked());
    // Unlocked: the sliders change scale X alone.
    child<QAbstractButton>(mPicker, "lock")->click();
    // Unlocking emits nothing. Relocking, in the next test, does emit.
    EXPECT_EQ(mTextures.count(), 0);
    struct Case
    {
        int position;
        double scale;
    };
    // Each position p gives 10^(p/1000): 1000 → 10, -1000 → 0.1 and 0 → 1. Scale Y stays 1 because
    // the lock is off.
    const Case cases[] = {{1000, 10.0}, {-1000, 0.1}, {0, 1.0}};
    auto* slider = child<QSlider>(mPicker, "scaleXSlider");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.position);
        slider->setValue(row.position);
        EXPECT_NEAR(lastTexture(mTextures).scaleX, row.scale, 1e-12);
        EXPECT_EQ(lastTexture(mTextures).scaleY, 1.0);
        EXPECT_EQ(lastTexture(mTextures).changedProp, 0x100u);
    }
    // The spin box reaches past the slider's range. 100 would be 2000 on the log scale, but the
    // slider stops at its maximum of 1000.
    child<QwtDoubleSpinBox>(mPicker, "scaleX")->setValue(100.0);
    EXPECT_EQ(mPicker.texture().scaleX, 100.0);
    EXPECT_EQ(slider->value(), 1000);
}

TEST_F(TexturePickerTest, TheLockKeepsBothScalesEqual)
{
    // With the lock on by default, setting Y copies the value into X, and the emitted changedProp
    // differs from the single-axis value.
    child<QwtDoubleSpinBox>(mPicker, "scaleY")->setValue(2.0);
    EXPECT_EQ(lastTexture(mTextures).scaleX, 2.0);
    EXPECT_EQ(lastTexture(mTextures).scaleY, 2.0);
    EXPECT_EQ(lastTexture(mTextures).changedProp, 0x300u);

    auto* lock = child<QAbstractButton>(mPicker, "lock");
    lock->click();
    child<QwtDoubleSpinBox>(mPicker, "scaleX")->setValue(3.0);
    EXPECT_EQ(lastTexture(mTextures).changedProp, 0x100u);
    EXPECT_EQ(lastTexture(mTextures).scaleY, 2.0);

    // Relocking copies the current X (3.0) onto Y and sends exactly one texture so the change
    // reaches listeners.
    const int before = mTextures.count();
    lock->click();
    ASSERT_EQ(mTextures.count(), before + 1);
    EXPECT_EQ(lastTexture(mTextures).scaleY, 3.0);
    EXPECT_EQ(lastTexture(mTextures).changedProp, 0x300u);
    EXPECT_EQ(child<QwtDoubleSpinBox>(mPicker, "scaleY")->value(), 3.0);
}

TEST_F(TexturePickerTest, OffsetsFollowSpinBoxesAndSliders)
{
    child<QwtDoubleSpinBox>(mPicker, "offsetX")->setValue(0.25);
    EXPECT_EQ(lastTexture(mTextures).offsetX, 0.25);
    EXPECT_EQ(lastTexture(mTextures).changedProp, 0x40u);
    EXPECT_EQ(child<QSlider>(mPicker, "offsetXSlider")->value(), 250);
    child<QSlider>(mPicker, "offsetYSlider")->setValue(600);
    EXPECT_DOUBLE_EQ(lastTexture(mTextures).offsetY, 0.6);
    EXPECT_EQ(lastTexture(mTextures).changedProp, 0x80u);
}

TEST_F(TexturePickerTest, RemoveDropsTheImageAndKeepsThePlacement)
{
    PropertyTexture texture;
    texture.imageId = store(picture(4, 4, 1));
    texture.offsetX = 0.25;
    texture.offsetY = 0.5;
    texture.scaleX = 2.0;
    texture.scaleY = 3.0;
    // Setting a texture from outside only fills the controls and sends no texture signal.
    mPicker.setTexture(texture);
    EXPECT_EQ(mTextures.count(), 0);
    QSignalSpy closed(&mPicker, &WidgetPropertyTexture::signalClose);

    // Remove sends image id 0, keeps every offset and scale, closes the popup once and sets the
    // preview tooltip to "No Image".
    child<QAbstractButton>(mPicker, "remove")->click();
    ASSERT_EQ(mTextures.count(), 1);
    const PropertyTexture sent = lastTexture(mTextures);
    EXPECT_EQ(sent.imageId, 0u);
    EXPECT_EQ(sent.changedProp, 0x20u);
    EXPECT_EQ(sent.offsetX, 0.25);
    EXPECT_EQ(sent.offsetY, 0.5);
    EXPECT_EQ(sent.scaleX, 2.0);
    EXPECT_EQ(sent.scaleY, 3.0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(child<QLabel>(mPicker, "preview")->toolTip(), "No Image");
}

TEST_F(TexturePickerTest, LoadStoresThePictureOnceAndFitsTheSelectionToIt)
{
    // This property becomes the start folder of the open dialog, as checked further down.
    Property::instance().setString("TextureFilePath", mDir.path().toStdString());
    const QImage image = picture(30, 20, 2);
    // The same pixels are stored first. Loading is expected to hand back this id instead of adding
    // a second copy, after converting the ARGB32 file back.
    const unsigned known = store(image);
    ASSERT_NE(known, 0u);
    // Saved in another pixel format, so loading converts it.
    ASSERT_TRUE(image.convertToFormat(QImage::Format_ARGB32).save(file("same.png")));
    SmartPtr<Object> rectangle = selectRectangle();
    QSignalSpy undo(&mPicker, &WidgetPropertyTexture::signalRegisterUndo);
    QSignalSpy closed(&mPicker, &WidgetPropertyTexture::signalClose);

    mDialogs.answerFile(file("same.png"));
    testing::internal::CaptureStdout();
    child<QAbstractButton>(mPicker, "load")->click();
    // The load prints a line containing "currentView format" to standard output, so stdout is
    // captured around the click.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("currentView format"), std::string::npos);

    ASSERT_EQ(mDialogs.asked().size(), 1u);
    EXPECT_EQ(mDialogs.asked()[0].title, "Open Image");
    EXPECT_EQ(mDialogs.asked()[0].text, "Image File (*.png *.bmp *.jpg );;All Files (*.*)");
    EXPECT_EQ(mDialogs.asked()[0].dir, mDir.path());
    ASSERT_EQ(mTextures.count(), 1);
    EXPECT_EQ(lastTexture(mTextures).imageId, known);
    EXPECT_EQ(lastTexture(mTextures).changedProp, 0x20u);
    // The stored image records the path it was loaded from.
    EXPECT_EQ(ImageContainer::instance().getImage(known)->fileName(), file("same.png").toStdString());
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.at(0).at(0).toString(), "Reset Texture");
    EXPECT_GE(closed.count(), 1);
    // Loading registers one "Reset Texture" undo step and resizes the selected rectangle to the
    // picture's 30 × 20 pixels.
    EXPECT_NEAR(rectangle->propertyRectangle().width, 30.0, 1e-4);
    EXPECT_NEAR(rectangle->propertyRectangle().height, 20.0, 1e-4);

    // Reset straightens the selected object.
    PropertyObject sheared = rectangle->propertyObject();
    // Puts a nonzero entry outside the diagonal, so the matrix is no longer the identity. It is
    // marked as a matrix change before it is applied.
    sheared.matrix[1][0] = 0.5f;
    sheared.setChangedProp(PropertyObject::ChangedMatrix);
    rectangle->setPropertyObject(sheared);
    ASSERT_NE(rectangle->propertyObject().matrix, glm::mat4(1.0f));
    // Reset brings the matrix back to the identity and leaves the texture's image as it was.
    child<QAbstractButton>(mPicker, "reset")->click();
    EXPECT_EQ(rectangle->propertyObject().matrix, glm::mat4(1.0f));
    EXPECT_EQ(lastTexture(mTextures).imageId, known);
}

TEST_F(TexturePickerTest, PreviewShrinksLargePicturesOnly)
{
    struct Case
    {
        const char* name;
        QSize picture;
        QSize shown;
    };
    // Pictures larger than 100 on a side are scaled to fit 100 with their aspect kept: 400 × 200 →
    // 100 × 50, 30 × 300 → 10 × 100. The 50 × 20 picture is shown as is.
    const Case cases[] = {
        {"small", {50, 20}, {50, 20}},
        {"wide", {400, 200}, {100, 50}},
        {"tall", {30, 300}, {10, 100}},
    };
    auto* preview = child<QLabel>(mPicker, "preview");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PropertyTexture texture;
        texture.imageId = store(picture(row.picture.width(), row.picture.height(), 3));
        mPicker.setTexture(texture);
        EXPECT_EQ(preview->pixmap().size(), row.shown);
        // The tooltip lists the picture's original width, not the width shown.
        EXPECT_TRUE(preview->toolTip().contains(QString("Original Width  : %1\n").arg(row.picture.width())));
    }
    EXPECT_EQ(mTextures.count(), 0);
}

TEST_F(TexturePickerTest, WithoutAViewLoadReopensResetSendsNothingAndThePreviewStays)
{
    PropertyTexture texture;
    texture.imageId = store(picture(50, 20, 4));
    mPicker.setTexture(texture);
    ASSERT_TRUE(picture(8, 8, 5).save(file("other.png")));
    // From here on the picker finds no view.
    QuarnContext::setViewOverride(nullptr);

    QSignalSpy opened(&mPicker, &WidgetPropertyTexture::signalOpen);
    QSignalSpy closed(&mPicker, &WidgetPropertyTexture::signalClose);
    QSignalSpy undo(&mPicker, &WidgetPropertyTexture::signalRegisterUndo);
    mDialogs.answerFile(file("other.png"));
    // With no view, loading does not take the file. It starts a single-shot 10 ms timer, the timer
    // emits signalOpen, and wait spins the event loop until that happens.
    child<QAbstractButton>(mPicker, "load")->click();
    auto* reopen = child<QTimer>(mPicker, "reopen");
    EXPECT_TRUE(reopen->isActive());
    EXPECT_TRUE(reopen->isSingleShot());
    EXPECT_EQ(reopen->interval(), 10);
    EXPECT_TRUE(opened.wait(2000));
    EXPECT_EQ(mPicker.texture().imageId, texture.imageId);

    // Reset with no view sends no texture, no close and no undo step.
    child<QAbstractButton>(mPicker, "reset")->click();
    EXPECT_EQ(mTextures.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(undo.count(), 0);

    PropertyTexture other;
    other.imageId = store(picture(400, 200, 6));
    mPicker.setTexture(other);
    // With no view the preview keeps the 50 × 20 picture. The 400 × 200 one would have shown at
    // 100 × 50.
    EXPECT_EQ(child<QLabel>(mPicker, "preview")->pixmap().size(), QSize(50, 20));
}

TEST_F(TexturePickerTest, ButtonRelaysEditsAndKeepsItsThumbnailWithoutAView)
{
    // The button is a fixed 100 × 42 widget named "WidgetPopup". It is shown so that grab() paints
    // it.
    WidgetTextureButton button(nullptr);
    EXPECT_EQ(button.size(), QSize(100, 42));
    EXPECT_EQ(button.objectName(), "WidgetPopup");
    button.show();
    QSignalSpy changed(&button, &WidgetTextureButton::signalTextureChanged);
    PropertyTexture first;
    first.imageId = store(picture(60, 30, 7));
    button.setTexture(first);
    EXPECT_EQ(changed.count(), 0);
    const QImage firstFace = button.grab().toImage();

    PropertyTexture second;
    second.imageId = store(picture(60, 30, 200));
    QuarnContext::setViewOverride(nullptr);
    // Without a view the new texture leaves the thumbnail as it was. Once the view returns, the
    // next grab paints the second picture.
    button.setTexture(second);
    EXPECT_EQ(button.grab().toImage(), firstFace);
    QuarnContext::setViewOverride(&mView);
    EXPECT_NE(button.grab().toImage(), firstFace);

    // An edit in the button's picker comes back out as signalTextureChanged and is also kept as
    // the button's own texture.
    child<QwtDoubleSpinBox>(*button.picker(), "offsetX")->setValue(0.5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(qvariant_cast<PropertyTexture>(changed.last().at(0)).offsetX, 0.5);
    EXPECT_EQ(button.texture().offsetX, 0.5);
}

TEST_F(TexturePickerTest, UnusablePicturesLeaveTheTextureAsItWas)
{
    // One file is a side longer than Image::MaxSide, and the other is text under an image name.
    // The scope closes the QFile so its bytes are on disk before the load.
    ASSERT_TRUE(picture(Image::MaxSide + 1, 1, 8).save(file("wide.png")));
    {
        QFile text(file("text.png"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    PropertyTexture texture;
    texture.imageId = store(picture(5, 5, 9));
    texture.offsetX = 0.5;
    mPicker.setTexture(texture);
    const size_t stored = ImageContainer::instance().size();
    QSignalSpy closed(&mPicker, &WidgetPropertyTexture::signalClose);
    for (const char* name : {"wide.png", "text.png"}) {
        SCOPED_TRACE(name);
        mDialogs.answerFile(file(name));
        testing::internal::CaptureStdout();
        child<QAbstractButton>(mPicker, "load")->click();
        const std::string out = testing::internal::GetCapturedStdout();
        // Each failure prints "could not load image <path>" and keeps the image id and offset. No
        // texture, no close and no new container entry follows.
        EXPECT_NE(out.find("could not load image <" + file(name).toStdString() + ">\n"), std::string::npos);
        EXPECT_EQ(mPicker.texture().imageId, texture.imageId);
        EXPECT_EQ(mPicker.texture().offsetX, 0.5);
    }
    EXPECT_EQ(mTextures.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(ImageContainer::instance().size(), stored);
}

TEST_F(TexturePickerTest, ExportWritesThePixelsAndWarnsWhenItCannot)
{
    const QImage image = picture(12, 7, 10);
    PropertyTexture texture;
    texture.imageId = store(image);
    mPicker.setTexture(texture);

    mDialogs.answerFile(file("out.png"));
    // The exported file, read back and converted to RGBA8888, must equal the stored pixels.
    child<QAbstractButton>(mPicker, "export")->click();
    EXPECT_EQ(mDialogs.count(ScriptedDialogs::Warning), 0);
    EXPECT_EQ(QImage(file("out.png")).convertToFormat(QImage::Format_RGBA8888), image);

    // An existing folder as the target cannot be written. The picker shows one "Quarn2D Warning"
    // and leaves the folder in place.
    mDialogs.answerFile(mDir.path());
    child<QAbstractButton>(mPicker, "export")->click();
    ASSERT_EQ(mDialogs.count(ScriptedDialogs::Warning), 1);
    EXPECT_EQ(mDialogs.asked().back().title, "Quarn2D Warning");
    EXPECT_TRUE(QFileInfo(mDir.path()).isDir());
    EXPECT_EQ(mTextures.count(), 0);
}

TEST_F(TexturePickerTest, OutOfRangeNumbersFromAViewFileFillTheControls)
{
    PropertyTexture texture;
    texture.scaleX = 0.0;
    texture.scaleY = -1.0;
    texture.offsetX = 1e300;
    texture.offsetY = -1e300;
    // The controls clamp: scales of 0 and -1 put both scale sliders at -1000 and the scale X spin
    // box at its 0.001 minimum. The offset sliders stop at 1000 and 0. The picker's texture still
    // keeps 1e300.
    mPicker.setTexture(texture);
    EXPECT_EQ(child<QSlider>(mPicker, "scaleXSlider")->value(), -1000);
    EXPECT_EQ(child<QSlider>(mPicker, "scaleYSlider")->value(), -1000);
    EXPECT_EQ(child<QSlider>(mPicker, "offsetXSlider")->value(), 1000);
    EXPECT_EQ(child<QSlider>(mPicker, "offsetYSlider")->value(), 0);
    EXPECT_EQ(child<QwtDoubleSpinBox>(mPicker, "scaleX")->value(), 0.001);
    EXPECT_EQ(mTextures.count(), 0);
    EXPECT_EQ(mPicker.texture().offsetX, 1e300);
}

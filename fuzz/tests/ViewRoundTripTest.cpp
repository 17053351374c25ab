// SPDX-License-Identifier: GPL-3.0-or-later
// The view harnesses' demand on a view that loaded: it saves and loads back.
#include "Model/Rectangle.h"
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "View/View.h"
#include "ViewRoundTrip.h"
#include "support/TestHome.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

// Pixels that the encoder refuses, as a libpng failure would.
class UnencodableImage : public Image
{
public:
    bool saveToPngBuffer(std::vector<char>&) const override { return false; }
};

SmartPtr<Object> texturedRectangle(unsigned imageId)
{
    SmartPtr<Object> rectangle(new Rectangle);
    PropertyFill fill = rectangle->propertyFill();
    PropertyTexture texture = fill.texture();
    texture.imageId = imageId;
    fill.setTexture(texture);
    rectangle->setPropertyFill(fill);
    return rectangle;
}

std::string target()
{
    return QuarnTest::workDir() + "/again.q2d";
}

} // namespace

TEST(ViewRoundTripTest, AViewWithAnEmptyImagePasses)
{
    // What a broken image entry leaves behind: a texture of an image without pixels.
    const unsigned empty = ImageContainer::instance().add(SmartPtr<Image>(new Image));
    ASSERT_NE(empty, 0u);
    View view;
    view.objects().append(texturedRectangle(empty));
    QuarnFuzz::expectSavesAndLoadsBack("Harness", view, target());
}

TEST(ViewRoundTripTest, AViewThatDoesNotSaveStopsTheRun)
{
    const unsigned char pixels[4] = {1, 2, 3, 255};
    SmartPtr<Image> image(new UnencodableImage);
    ASSERT_TRUE(image->setData(pixels, 1, 1));
    const unsigned id = ImageContainer::instance().add(image);
    ASSERT_NE(id, 0u);
    View view;
    view.objects().append(texturedRectangle(id));
    EXPECT_DEATH(QuarnFuzz::expectSavesAndLoadsBack("Harness", view, target()),
                 "Harness: the view did not save to <.*again\\.q2d>");
}

TEST(ViewRoundTripTest, AFileThatDoesNotLoadBackStopsTheRun)
{
    // An object kind the file cannot carry: it saves, but one object fewer comes back.
    View view;
    view.objects().append(texturedRectangle(0));
    view.objects().append(SmartPtr<Object>(new QuarnTest::TestObject));
    EXPECT_DEATH(QuarnFuzz::expectSavesAndLoadsBack("Harness", view, target()),
                 "Harness: the view saved to <.*again\\.q2d> did not load back \\(loaded; objects 2, back 1; "
                 "data sources 0, back 0\\)");

    // A file the view cannot be loaded from at all.
    View plain;
    EXPECT_DEATH(QuarnFuzz::expectSavesAndLoadsBack("Harness", plain, QuarnTest::workDir() + "/again.zip"),
                 "did not load back \\(load failed;");
}

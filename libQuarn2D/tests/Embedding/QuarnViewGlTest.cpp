// SPDX-License-Identifier: GPL-3.0-or-later
// The embedding interface drawing into a texture and into the bound framebuffer.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/GlHandler.h"
#include "Embedding/QuarnViewImpl.h"
#include "Model/Rectangle.h"
#include "Resources/ImageContainer.h"
#include "View/View.h"
#include "support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::hex;
using QuarnTest::pixelNear;

namespace {

using QuarnTest::workDir;

// Side length in pixels of the test framebuffer and of the textures; frame() sets the viewport and
// window size to it.
constexpr int kSize = 64;
// Opaque red in the 0xAARRGGBB layout that Texture::pixel and the framebuffer reads return.
constexpr uint32_t kRed = 0xffff0000;

// A red rectangle over -1..1 with a green one over the upper right quarter:
// under identity matrices it fills the viewport.
std::string squareView()
{
    const std::string path = workDir() + "/square.q2d";
    View view;
    auto add = [&](double size, double x, double y, const Color& color) {
        Rectangle* r = new Rectangle;
        PropertyRectangle geometry;
        geometry.width = size;
        geometry.height = size;
        r->setPropertyRectangle(geometry);
        PropertyLine line = r->propertyLine();
        line.setLineType(PropertyLine::LineNone);
        r->setPropertyLine(line);
        PropertyFill fill = r->propertyFill();
        fill.setColor(color);
        r->setPropertyFill(fill);
        r->moveTo(x, y);
        view.objects().append(SmartPtr<Object>(r));
    };
    // The red square is centred at 0,0 with size 2, so it spans -1..1; the green one, centred at
    // 0.5 with size 1, spans 0..1.
    add(2.0, 0.0, 0.0, Color(255, 0, 0));
    add(1.0, 0.5, 0.5, Color(0, 255, 0));
    EXPECT_TRUE(view.saveView(path, false));
    return path;
}

// An RGBA8 texture of the size, cleared to transparent black.
class Texture
{
public:
    Texture(int width, int height)
    {
        glGenTextures(1, &mName);
        resize(width, height);
    }
    ~Texture() { glDeleteTextures(1, &mName); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reuses the same texture name, so the view's framebuffers, which are made per name, are not
    // replaced by a resize.
    void resize(int width, int height)
    {
        mWidth = width;
        mHeight = height;
        // With width or height 0 the buffer is empty, and the texture ends up with no storage.
        const std::vector<unsigned char> zero(static_cast<size_t>(width * height * 4), 0);
        glBindTexture(GL_TEXTURE_2D, mName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
        // The default minification filter samples mipmaps, which this texture lacks; switching to
        // linear makes the single level complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // 0xAARRGGBB, y from the bottom row.
    uint32_t pixel(int x, int y) const
    {
        std::vector<unsigned char> bytes(static_cast<size_t>(mWidth * mHeight * 4));
        glBindTexture(GL_TEXTURE_2D, mName);
        // Rows are packed with no padding, so the byte offset of a texel is (y * width + x) * 4;
        // for 48,48 at width 64 that is 12480.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        const unsigned char* p = &bytes[static_cast<size_t>((y * mWidth + x) * 4)];
        // The RGBA bytes are repacked into 0xAARRGGBB.
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    GLuint name() const { return mName; }

private:
    GLuint mName = 0;
    int mWidth = 0;
    int mHeight = 0;
};

class QuarnViewGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skips the test when no GL context can be made.
        QUARN_REQUIRE_GL();
        ASSERT_TRUE(OpenGL::GlHandler::instance().usable());
        fb = std::make_unique<QuarnTest::GlFramebuffer>(kSize, kSize);
        ASSERT_TRUE(fb->complete());
        impl = std::make_unique<QuarnViewImpl>();
        // Every test starts from the two-square view saved by squareView().
        ASSERT_TRUE(impl->load(squareView()));
    }

    void TearDown() override
    {
        // The framebuffers and batches go while the context is current.
        impl.reset();
        fb.reset();
    }

    // A positive texture name draws into that texture; 0 or a negative value draws into the bound
    // framebuffer, and a negative one after a positive one reuses the earlier texture.
    void frame(int texture)
    {
        glViewport(0, 0, kSize, kSize);
        impl->setWindowSize(kSize, kSize);
        impl->render(texture);
    }

    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
    std::unique_ptr<QuarnViewImpl> impl;
};

} // namespace

TEST_F(QuarnViewGlTest, RendersIntoATextureUnderIdentityMatrices)
{
    Texture texture(kSize, kSize);
    // The bound framebuffer is cleared to blue so that a check can prove the texture draw left it
    // alone.
    fb->clear(0, 0, 1, 1);
    frame(static_cast<int>(texture.name()));

    const struct
    {
        const char* name;
        int x, y;
        uint32_t expected;
    } probes[] = {{"lower left corner", 0, 0, kRed},
                  {"upper left corner", 0, kSize - 1, kRed},
                  {"lower right corner", kSize - 1, 0, kRed},
                  {"centre of the red part", 16, 16, kRed},
                  {"green quarter", 48, 48, 0xff00ff00}};
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        const uint32_t got = texture.pixel(p.x, p.y);
        EXPECT_TRUE(pixelNear(got, p.expected, 8)) << hex(got);
    }
    EXPECT_EQ(impl->textureWidth(), kSize);
    EXPECT_EQ(impl->targetTexture(), texture.name());
    // The bound framebuffer is untouched and bound again.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), fb->id());
    // Still blue: the draw went only into the texture.
    EXPECT_TRUE(pixelNear(fb->pixel(10, 10), 0xff0000ff, 2)) << hex(fb->pixel(10, 10));
}

TEST_F(QuarnViewGlTest, FramebuffersAreMadeOncePerTexture)
{
    Texture texture(kSize, kSize);
    Texture other(kSize, kSize);
    {
        QuarnTest::GlCallCounter calls;
        frame(static_cast<int>(texture.name()));
        frame(static_cast<int>(texture.name()));
        // Both frames use one texture, so only the first frame creates framebuffers.
        EXPECT_EQ(calls.count("glGenFramebuffers"), 2) << "one multisample and one resolve framebuffer";
        EXPECT_EQ(calls.count("glGenRenderbuffers"), 1);
    }

    // A negative texture after a positive one draws into that texture again;
    // a new size under the same name keeps the old framebuffers.
    texture.resize(kSize / 2, kSize / 2);
    {
        QuarnTest::GlCallCounter calls;
        // No framebuffers are created, and the width stays 64 although the texture now has 32; the
        // size taken when the framebuffers were made stays in use.
        frame(-1);
        EXPECT_EQ(calls.count("glGenFramebuffers"), 0);
        EXPECT_EQ(impl->textureWidth(), kSize);
    }

    // Another texture makes them again.
    {
        QuarnTest::GlCallCounter calls;
        frame(static_cast<int>(other.name()));
        EXPECT_EQ(calls.count("glGenFramebuffers"), 2);
        // Switching the target deletes the multisample and resolve framebuffers, then creates two
        // new ones for the other texture.
        EXPECT_EQ(calls.count("glDeleteFramebuffers"), 2);
    }
    EXPECT_TRUE(pixelNear(other.pixel(5, 5), kRed, 8)) << hex(other.pixel(5, 5));
}

TEST_F(QuarnViewGlTest, TextureZeroAndNegativeDrawIntoTheBoundFramebuffer)
{
    for (int texture : {0, -1}) {
        SCOPED_TRACE(texture);
        fb->clear(0, 0, 0, 0);
        frame(texture);
        EXPECT_TRUE(pixelNear(fb->pixel(5, 5), kRed, 8)) << hex(fb->pixel(5, 5));
        // The frame leaves the blend source factor at GL_SRC_ALPHA for the caller.
        EXPECT_EQ(OpenGL::GlHandler::instance().blendFunction(), static_cast<unsigned>(GL_SRC_ALPHA));
    }
    // Since only 0 and -1 were drawn to, no resolve framebuffer was ever created.
    EXPECT_EQ(impl->resolveFramebuffer(), 0u);

    // The matrices reach the drawing: the green square fills the viewport.
    fb->clear(0, 0, 0, 0);
    // The matrix mode is chosen by its numeric value; the ortho call then maps 0..1 onto the
    // viewport, so the green square spanning 0..1 fills it.
    impl->glMatrixMode(5889);
    impl->glOrtho(0, 1, 0, 1, -1, 1);
    frame(0);
    EXPECT_TRUE(pixelNear(fb->pixel(40, 40), 0xff00ff00, 8)) << hex(fb->pixel(40, 40));
}

TEST_F(QuarnViewGlTest, AnEmptyTextureIsReportedAndTheFrameGoesOn)
{
    // A 0 by 0 texture gives framebuffers that cannot be complete.
    Texture empty(0, 0);
    fb->clear(0, 0, 1, 1);
    testing::internal::CaptureStderr();
    frame(static_cast<int>(empty.name()));
    const std::string errors = testing::internal::GetCapturedStderr();
    // Both the multisample and the resolve framebuffer report on stderr, yet render returns
    // normally.
    EXPECT_NE(errors.find("ERROR::MSAA FRAMEBUFFER:: Framebuffer is not complete!\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("ERROR::FRAMEBUFFER:: Framebuffer is not complete!\n"), std::string::npos) << errors;

    // The caller's framebuffer is bound again and untouched.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), fb->id());
    EXPECT_TRUE(pixelNear(fb->pixel(10, 10), 0xff0000ff, 2)) << hex(fb->pixel(10, 10));
    // A proper texture afterwards draws as usual.
    Texture texture(kSize, kSize);
    frame(static_cast<int>(texture.name()));
    EXPECT_TRUE(pixelNear(texture.pixel(5, 5), kRed, 8)) << hex(texture.pixel(5, 5));
}

TEST_F(QuarnViewGlTest, AnImageWithoutPixelsIsReportedOncePerLoad)
{
    // The saved file leaves the empty image out; a load stores an empty image
    // for the texture again.
    const std::string path = workDir() + "/empty-texture.q2d";
    {
        // A null image of size 0 is still registered; a nonzero id shows that it was stored.
        const unsigned id = ImageContainer::instance().add(nullptr, 0, 0);
        ASSERT_NE(id, 0u);
        View view;
        Rectangle* r = new Rectangle;
        PropertyRectangle geometry;
        geometry.width = 2.0;
        geometry.height = 2.0;
        r->setPropertyRectangle(geometry);
        PropertyFill fill = r->propertyFill();
        PropertyTexture texture;
        texture.imageId = id;
        fill.setTexture(texture);
        r->setPropertyFill(fill);
        view.objects().append(SmartPtr<Object>(r));
        ASSERT_TRUE(view.saveView(path, false));
    }
    // Each fresh QuarnViewImpl reloads the file, which stores the empty image again, so the count
    // starts anew per load.
    for (const char* load : {"first load", "second load"}) {
        SCOPED_TRACE(load);
        impl = std::make_unique<QuarnViewImpl>();
        ASSERT_TRUE(impl->load(path));
        testing::internal::CaptureStderr();
        for (int i = 0; i < 5; ++i)
            frame(0);
        const std::string errors = testing::internal::GetCapturedStderr();
        size_t reports = 0;
        for (size_t at = errors.find("has no pixels, no texture made"); at != std::string::npos;
             at = errors.find("has no pixels, no texture made", at + 1))
            ++reports;
        // Five frames give one report, not one per frame.
        EXPECT_EQ(reports, 1u) << errors;
    }
}

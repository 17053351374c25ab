// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTestContext.h"

#include "Resources/Image.h"
#include "Resources/ImageContainer.h"

#include <vector>

using namespace Quarn2D;

namespace {

// Two rows of three RGBA pixels; each row is 12 bytes, which an 8-byte unpack alignment would pad
// to 16.
const unsigned char Pixels[] = {
    0xff, 0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, // top row
    0x10, 0x20, 0x30, 0x40, 0xfe, 0xdc, 0xba, 0x98, 0x01, 0x02, 0x03, 0x04, // second row
};

std::vector<unsigned char> readTexture(GLuint texture, int width, int height)
{
    std::vector<unsigned char> out(size_t(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Pack alignment 1 makes the 12-byte rows come back unpadded into the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

GLint texParameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

} // namespace

TEST(ImageGlTest, TextureHoldsThePixelsAndGoesWithTheImage)
{
    QUARN_REQUIRE_GL();
    // An odd width with an 8-byte unpack alignment left behind by other code.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);

    GLuint texture = 0;
    {
        Image image;
        ASSERT_TRUE(image.setData(Pixels, 3, 2));
        // getTexture makes the texture on first use; the second call returns that same name.
        texture = image.getTexture();
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(image.getTexture(), texture);

        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), other);
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // The image must restore both the 2D binding and the unpack alignment it found.
        EXPECT_EQ(alignment, 8);

        // Equal bytes show the upload ignored the 8-byte alignment left by other code.
        EXPECT_EQ(readTexture(texture, 3, 2), std::vector<unsigned char>(Pixels, Pixels + sizeof Pixels));
        EXPECT_EQ(texParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(texParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(texParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(texParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    }
    // Destroying the image deletes its texture.
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    // Puts back the OpenGL default of 4 for the tests that follow.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDeleteTextures(1, &other);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(ImageGlTest, EmptyImageHasNoTexture)
{
    QUARN_REQUIRE_GL();
    Image image;
    EXPECT_EQ(image.getTexture(), 0u);
}

TEST(ImageGlTest, ClearingTheStoreDeletesItsTextures)
{
    QUARN_REQUIRE_GL();
    ImageContainer& store = ImageContainer::instance();
    const unsigned id = store.add(Pixels, 3, 2);
    ASSERT_NE(id, 0u);
    const GLuint texture = store.getImage(id)->getTexture();
    ASSERT_NE(texture, 0u);
    // The store outlives this test's context: release its images while it is current.
    store.clear();
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The texture side of Image: plain GL 1.1 texture calls, made with the
// drawing thread's context current. GLEW is set up by whoever made it.
#include "Resources/Image.h"

#include <GL/glew.h>

#include <cstdio>

namespace Quarn2D {

unsigned Image::getTexture()
{
    if (mTexture == 0)
        createTexture();
    return mTexture;
}

void Image::createTexture()
{
    if (mTexture != 0)
        return;
    if (!mData) {
        if (!mMissingPixelsReported)
            std::fprintf(stderr, "Image::createTexture: image %u has no pixels, no texture made\n", mId);
        mMissingPixelsReported = true;
        return;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize <= 0) {
        std::fprintf(stderr, "Image::createTexture: no current OpenGL context, no texture made\n");
        return;
    }
    if (mWidth > maxSize || mHeight > maxSize) {
        std::printf("Image too large, max = %d\n", maxSize);
        return;
    }

    // The caller's binding is put back: texture creation happens in the middle of drawing.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Our rows have no padding; an alignment of 8 left by other code would skew odd widths.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, mData.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    mTexture = texture;
}

void Image::deleteTexture()
{
    if (mTexture == 0)
        return;
    GLuint texture = mTexture;
    glDeleteTextures(1, &texture);
    mTexture = 0;
}

} // namespace Quarn2D

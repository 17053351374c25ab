// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlVertexBuffers.h"

#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"

#include <cstdio>

namespace Quarn2D {
namespace OpenGL {

GlVertexBuffers::GlVertexBuffers(std::initializer_list<Attribute> attributes, bool indexed)
    : mAttributes(attributes), mBuffers(attributes.size(), 0), mIndexed(indexed)
{
}

GlVertexBuffers::~GlVertexBuffers()
{
    clear();
}

void GlVertexBuffers::create()
{
    if (created())
        return;
    GlHandler::clearError();
    glGenVertexArrays(1, &mVertexArray);
    GlStateCache::instance().bindVertexArray(mVertexArray);
    glGenBuffers(GLsizei(mBuffers.size()), mBuffers.data());
    for (size_t i = 0; i < mAttributes.size(); ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[i]);
        glVertexAttribPointer(mAttributes[i].location, mAttributes[i].components, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(mAttributes[i].location);
    }
    if (mIndexed) {
        glGenBuffers(1, &mIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    }
    QUARN_GL_CHECK("glVertexAttribPointer");
}

void GlVertexBuffers::upload(std::initializer_list<Data> arrays, const std::vector<uint32_t>* indices)
{
    if (!created())
        return;
    if (arrays.size() != mBuffers.size()) {
        std::printf("GlVertexBuffers::upload: %zu arrays for %zu buffers, nothing uploaded\n", arrays.size(),
                    mBuffers.size());
        return;
    }
    GlHandler::clearError();
    GlStateCache::instance().bindVertexArray(mVertexArray);
    size_t i = 0;
    for (const Data& array : arrays) {
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[i++]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(array.bytes), array.data, GL_STATIC_DRAW);
    }
    if (mIndexed && indices) {
        // The element buffer binding belongs to the bound vertex array object.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices->size() * sizeof(uint32_t)), indices->data(),
                     GL_STATIC_DRAW);
    }
    QUARN_GL_CHECK("glBufferData");
}

void GlVertexBuffers::bind() const
{
    GlStateCache::instance().bindVertexArray(mVertexArray);
}

void GlVertexBuffers::clear()
{
    if (mVertexArray != 0) {
        glDeleteVertexArrays(1, &mVertexArray);
        GlStateCache::instance().vertexArrayDeleted(mVertexArray);
        mVertexArray = 0;
    }
    for (unsigned& buffer : mBuffers) {
        if (buffer != 0) {
            glDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    if (mIndexBuffer != 0) {
        glDeleteBuffers(1, &mIndexBuffer);
        mIndexBuffer = 0;
    }
}

} // namespace OpenGL
} // namespace Quarn2D

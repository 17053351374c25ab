// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlVertexBuffers.h"

#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Quarn2D {
namespace OpenGL {

// Each attribute gets one shadow and one zero buffer name; no GL call is made until create.
GlVertexBuffers::GlVertexBuffers(std::initializer_list<Attribute> attributes, bool indexed)
    : mAttributes(attributes), mShadows(attributes.size()), mBuffers(attributes.size(), 0), mIndexed(indexed)
{
}

GlVertexBuffers::~GlVertexBuffers()
{
    clear();
}

void GlVertexBuffers::create()
{
    // create does nothing while the vertex array exists, so it can be called again safely.
    if (created())
        return;
    GlHandler::clearError();
    // The vertex array is bound first so that the attribute pointers and enables below are
    // recorded in it.
    glGenVertexArrays(1, &mVertexArray);
    GlStateCache::instance().bindVertexArray(mVertexArray);
    glGenBuffers(GLsizei(mBuffers.size()), mBuffers.data());
    for (size_t i = 0; i < mAttributes.size(); ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[i]);
        // A stride of 0 and a null offset mean each buffer holds tightly packed floats from its
        // start.
        glVertexAttribPointer(mAttributes[i].location, mAttributes[i].components, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(mAttributes[i].location);
    }
    if (mIndexed) {
        // The element buffer is bound while the vertex array is bound, so the array keeps that
        // binding.
        glGenBuffers(1, &mIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    }
    QUARN_GL_CHECK("glVertexAttribPointer");
}

void GlVertexBuffers::upload(std::initializer_list<Data> arrays, const std::vector<uint32_t>* indices)
{
    // Before create, nothing is uploaded and the shadows are left untouched.
    if (!created())
        return;
    // A count that differs from the attributes rejects the whole upload instead of leaving some
    // buffers out of step.
    if (arrays.size() != mBuffers.size()) {
        std::printf("GlVertexBuffers::upload: %zu arrays for %zu buffers, nothing uploaded\n", arrays.size(),
                    mBuffers.size());
        return;
    }
    GlHandler::clearError();
    GlStateCache::instance().bindVertexArray(mVertexArray);
    size_t i = 0;
    for (const Data& array : arrays) {
        // Arrays are matched to buffers by position, so the caller's order must follow the
        // constructor's attribute order.
        update(GL_ARRAY_BUFFER, mBuffers[i], mShadows[i], array);
        ++i;
    }
    // The element buffer binding belongs to the bound vertex array object.
    if (mIndexed && indices)
        update(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer, mIndexShadow, data(*indices));
    QUARN_GL_CHECK("glBufferData");
}

void GlVertexBuffers::update(unsigned target, unsigned buffer, Shadow& shadow, const Data& array)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(array.data);
    // The first upload, or any change of size, replaces the whole buffer and copies it into the
    // shadow.
    if (!shadow.known || shadow.bytes.size() != array.bytes) {
        glBindBuffer(target, buffer);
        glBufferData(target, GLsizeiptr(array.bytes), array.data, GL_STATIC_DRAW);
        shadow.bytes.assign(bytes, bytes + array.bytes);
        shadow.known = true;
        return;
    }
    // Compared in blocks: memcmp is fast, a byte loop over a whole frame's
    // vertices is not.
    constexpr size_t kBlock = 256;
    const size_t size = array.bytes;
    // The scan finds the first differing 256-byte block from the front, then the last one from the
    // back. For example, with 1000 bytes changed at byte 600, the front stops at 512, the back
    // moves from 1000 to 744 and stops, so 232 bytes are uploaded from 512.
    size_t first = 0;
    while (first < size) {
        const size_t n = std::min(kBlock, size - first);
        if (std::memcmp(shadow.bytes.data() + first, bytes + first, n) != 0)
            break;
        first += n;
    }
    // Identical content makes no GL call at all; an empty array also ends here once known.
    if (first == size)
        return;
    size_t last = size;
    while (last > first) {
        const size_t n = std::min(kBlock, last - first);
        if (std::memcmp(shadow.bytes.data() + last - n, bytes + last - n, n) != 0)
            break;
        last -= n;
    }
    glBindBuffer(target, buffer);
    glBufferSubData(target, GLintptr(first), GLsizeiptr(last - first), bytes + first);
    // Only the uploaded range is copied into the shadow, so it keeps matching the buffer.
    std::memcpy(shadow.bytes.data() + first, bytes + first, last - first);
}

void GlVertexBuffers::bind() const
{
    // Binding goes through the state cache so that it sees the change.
    GlStateCache::instance().bindVertexArray(mVertexArray);
}

void GlVertexBuffers::clear()
{
    if (mVertexArray != 0) {
        glDeleteVertexArrays(1, &mVertexArray);
        // The state cache is told about the deletion so it does not keep the deleted name as the
        // bound array.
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
    // The shadows are reset so that, after a new create, the first upload sends every buffer in
    // full.
    for (Shadow& shadow : mShadows)
        shadow = Shadow();
    mIndexShadow = Shadow();
}

} // namespace OpenGL
} // namespace Quarn2D

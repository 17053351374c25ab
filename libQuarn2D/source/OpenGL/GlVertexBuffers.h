// SPDX-License-Identifier: GPL-3.0-or-later
// The GL objects of one batch: a vertex array object, one buffer per vertex
// attribute and, for indexed batches, the element buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Owns GL names: create, upload, bind and clear need the creating context
// to be current. Nothing is created before create(), so a batch holding
// this can be built without a context.
class GlVertexBuffers
{
public:
    struct Attribute
    {
        unsigned location;
        int components;
    };

    // The CPU-side content of one attribute buffer.
    struct Data
    {
        const void* data;
        size_t bytes;
    };

    template <typename T>
    static Data data(const std::vector<T>& array)
    {
        return {array.data(), array.size() * sizeof(T)};
    }

    GlVertexBuffers(std::initializer_list<Attribute> attributes, bool indexed);
    ~GlVertexBuffers();
    GlVertexBuffers(const GlVertexBuffers&) = delete;
    GlVertexBuffers& operator=(const GlVertexBuffers&) = delete;

    bool created() const { return mVertexArray != 0; }
    // Buffers read as tightly packed floats, each bound to its location and
    // enabled; the element buffer is bound into the vertex array object.
    void create();
    // Binds the vertex array object and brings every buffer to the arrays'
    // content, in the order of the attributes: a buffer of a new size is
    // replaced (GL_STATIC_DRAW), one of the same size gets only the range
    // that differs from its last upload. Empty arrays upload zero bytes.
    void upload(std::initializer_list<Data> arrays, const std::vector<uint32_t>* indices = nullptr);
    void bind() const;
    // Deletes every GL object that exists.
    void clear();

    unsigned vertexArray() const { return mVertexArray; }

private:
    // What a buffer last received, to find the range that changed.
    struct Shadow
    {
        std::vector<unsigned char> bytes;
        bool known = false;
    };

    void update(unsigned target, unsigned buffer, Shadow& shadow, const Data& array);

    std::vector<Attribute> mAttributes;
    std::vector<Shadow> mShadows;
    Shadow mIndexShadow;
    std::vector<unsigned> mBuffers;
    unsigned mVertexArray = 0;
    unsigned mIndexBuffer = 0;
    bool mIndexed;
};

} // namespace OpenGL
} // namespace Quarn2D

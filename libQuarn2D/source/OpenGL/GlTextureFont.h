// SPDX-License-Identifier: GPL-3.0-or-later
// Plain screen texts from a TrueType file of its own at one pixel size.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// FreeType's handle type, so that users of this header need no FreeType headers.
typedef struct FT_LibraryRec_* FT_Library;

namespace Quarn2D {
namespace OpenGL {

// Glyphs of the codes 32 to 255 in a 256-wide coverage atlas, drawn at once
// (renderFont) or queued as transformed quads that one call draws (addText,
// render). Every byte of a text is one code; bytes below 32 draw the space.
// Owns GL objects: not copyable; loading, drawing and destruction need a
// current context.
class GlTextureFont
{
public:
    // 3 × i + j: i = 0, 1, 2 puts the origin left, centre or right of the
    // text; j = 0, 1, 2 puts it on top, in the middle or on the baseline.
    // Any other value acts as ELeftBaseline.
    enum Alignment : int {
        ELeftTop = 0,
        ELeftCenter = 1,
        ELeftBaseline = 2,
        ECenterTop = 3,
        ECenter = 4,
        ECenterBaseline = 5,
        ERightTop = 6,
        ERightCenter = 7,
        ERightBaseline = 8
    };
    // Larger values leave every glyph at the start.
    enum Direction : int { ELeftToRight = 0, ERightToLeft = 1, ETopToBottom = 2, EBottomToTop = 3 };

    struct Glyph
    {
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
        int top = 0;
        int advance = 0;
        int left = 0;
        int width = 0;
        int height = 0;
        // Four corners relative to the pen; empty when the glyph did not load.
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec2> texCoords;
    };

    GlTextureFont();
    ~GlTextureFont();
    GlTextureFont(const GlTextureFont&) = delete;
    GlTextureFont& operator=(const GlTextureFont&) = delete;

    // Starts the FreeType library that all instances share.
    static bool init();
    // Returns what loading the file's bytes returned.
    bool load(const char* path, int pixelSize);
    // name only labels messages. A failed load keeps the previous font.
    bool loadData(const char* name, const char* data, int size, int pixelSize);

    void addText(const std::string& text, const glm::mat4& matrix, Alignment alignment, Direction direction);
    void clearVertex();
    // Draws the whole queue with one call.
    void render();
    void renderFont(const std::string& text, Alignment alignment);
    void renderFont(double x, double y, const std::string& text, Alignment alignment);

    void setColor(const glm::vec4& color) { mColor = color; }
    void setBaseColor(const glm::vec4& color) { mBaseColor = color; }
    unsigned texture() const { return mTexture; }
    void setData();
    unsigned createAlphaTexture(const unsigned char* data, int width, int height);
    // Smallest power of two not below n: 1 for n up to 1, 4096 above 2048.
    static int nextPower2(int n);
    void clear();

    // The record of a code of 32 to 255; other codes give the space.
    const Glyph& glyph(unsigned code) const;
    int rowHeight() const { return mRowHeight; }
    int maxGlyphWidth() const { return mMaxWidth; }
    int textureWidth() const { return mTextureWidth; }
    int textureHeight() const { return mTextureHeight; }
    const std::vector<glm::vec3>& queuedVertices() const { return mQueuedVertices; }
    const std::vector<glm::vec2>& queuedTexCoords() const { return mQueuedTexCoords; }
    const std::vector<uint32_t>& queuedIndices() const { return mQueuedIndices; }

private:
    static constexpr int kGlyphCount = 224;

    void uploadGlyphs();
    // Vertex array and atlas on unit 0, through the state cache.
    void bindAtlas();
    // Width and height for the alignment.
    glm::vec2 measure(const std::string& text, Direction direction) const;
    static glm::vec2 alignmentOffset(Alignment alignment, glm::vec2 size);

    std::vector<glm::vec3> mVertices;
    std::vector<glm::vec2> mTexCoords;
    std::vector<glm::vec3> mQueuedVertices;
    std::vector<glm::vec2> mQueuedTexCoords;
    std::vector<uint32_t> mQueuedIndices;
    int mNextIndex = 0;
    bool mDirty = false;
    std::array<Glyph, kGlyphCount> mGlyphs;
    int mMaxWidth = 0;
    int mRowHeight = 0;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    unsigned mTexture = 0;
    unsigned mVertexArray = 0;
    unsigned mVertexBuffer = 0;
    unsigned mTexCoordBuffer = 0;
    unsigned mIndexBuffer = 0;
    // The array buffers hold the glyph quads, not a queue, so renderFont can index them.
    bool mGlyphsUploaded = false;
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 mBaseColor{1.0f, 1.0f, 1.0f, 1.0f};

    static FT_Library mFtLibrary;
    static bool mInitDone;
};

} // namespace OpenGL
} // namespace Quarn2D

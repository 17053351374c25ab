// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the font into the atlas and the GL objects.
#include "GlTextureFont.h"

#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <new>

namespace Quarn2D {
namespace OpenGL {

namespace {

// Atlas slot i holds the glyph of code 32 + i, so the 224 slots cover codes 32 to 255.
const unsigned kFirstCode = 32;
// Boxes are packed left to right with kGap pixels between them. Rows are stacked rowHeight apart
// with no gap.
const int kRowWidth = 256;
const int kGap = 3;
// Font files are untrusted: a glyph box must fit a row, so a larger one is
// not a real glyph of a screen font and stays out of the atlas.
const int kMaxBox = kRowWidth - kGap - 1;

// FreeType positions are long values in 26.6 fixed point. A value from a malformed font can exceed
// int even after dividing by 64, so it is pinned to the int range instead of wrapping.
int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Where the first pass put a glyph's box. An entry left with placed false is skipped by the render
// pass and gets an empty quad.
struct Place
{
    int x = 0;
    int row = 0;
    bool placed = false;
};

// Copies the bitmap upside down (t grows upwards like the texture rows);
// what falls outside the atlas is dropped.
void copyBitmap(const FT_Bitmap& bitmap, int width, int height, uint64_t x, uint64_t y, std::vector<unsigned char>& atlas,
                uint64_t atlasWidth, uint64_t atlasHeight)
{
    // A null buffer is what an empty glyph such as the space gives. A negative pitch means the
    // rows run bottom-up, which the flipped copy below does not handle, so such a bitmap is not
    // copied.
    if (!bitmap.buffer || bitmap.pitch < 0)
        return;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    // Mono bitmaps pack eight pixels per byte. For example, a width of 10 needs 2 bytes per row,
    // while a gray row needs one byte per pixel.
    const uint64_t rowBytes = mono ? (uint64_t(bitmap.width) + 7) / 8 : bitmap.width;
    // A pitch shorter than one row's bytes would make the row reads below run into the next row,
    // so the bitmap is not copied.
    if (uint64_t(bitmap.pitch) < rowBytes)
        return;
    for (int m = 0; m < height; ++m) {
        const uint64_t row = y + uint64_t(m);
        if (row >= atlasHeight)
            break;
        // Atlas row y + m takes bitmap row height − 1 − m. With a height of 10, atlas row y gets
        // bitmap row 9, the bottom one.
        const unsigned char* src = bitmap.buffer + uint64_t(height - 1 - m) * uint64_t(bitmap.pitch);
        for (int k = 0; k < width; ++k) {
            const uint64_t col = x + uint64_t(k);
            if (col >= atlasWidth)
                break;
            // For mono, pixel k sits in byte k / 8, most significant bit first. For example, k =
            // 10 reads bit 5 of byte 1. Set bits become full coverage (255) and clear bits none.
            const unsigned char value = mono ? (((src[k >> 3] >> (7 - (k & 7))) & 1) ? 255 : 0) : src[k];
            atlas[row * atlasWidth + col] = value;
        }
    }
}

} // namespace

// The library is shared by all instances and is never released here.
FT_Library GlTextureFont::mFtLibrary = nullptr;
bool GlTextureFont::mInitDone = false;

// Only the first construction starts FreeType. If that fails, mInitDone stays false and the next
// construction tries again.
GlTextureFont::GlTextureFont()
{
    if (!mInitDone)
        init();
}

GlTextureFont::~GlTextureFont()
{
    // Deletes the GL objects, so a loaded instance must be destroyed with its context current.
    clear();
}

bool GlTextureFont::init()
{
    if (FT_Init_FreeType(&mFtLibrary) != 0) {
        std::printf("init freetype failed !\n");
        return false;
    }
    mInitDone = true;
    return true;
}

// Doubles from 1 until p reaches n. For example, 300 gives 512, and 0 or negative values give 1.
// Anything above 2048 gives 4096, even when n is larger than 4096.
int GlTextureFont::nextPower2(int n)
{
    if (n > 2048)
        return 4096;
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// Reads the whole file into memory and hands it to loadData. fstat with S_ISREG rejects
// directories and devices before any read.
bool GlTextureFont::load(const char* path, int pixelSize)
{
    const char* name = path ? path : "";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(path ? std::fopen(path, "rb") : nullptr, &std::fclose);
    struct stat status;
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::printf("TextureFontSdf::load could not open <%s>\n", name);
        return false;
    }
    // loadData takes the size as an int, so a larger file could not be passed on.
    if (status.st_size > INT_MAX) {
        std::printf("GlTextureFont::load: <%s> is too large for a font, nothing loaded\n", name);
        return false;
    }
    std::vector<char> buffer(static_cast<size_t>(status.st_size));
    // A short read fails the load, so the face is never built from partial bytes.
    if (!buffer.empty() && std::fread(buffer.data(), 1, buffer.size(), file.get()) != buffer.size()) {
        std::printf("GlTextureFont::load: could not read <%s>, nothing loaded\n", name);
        return false;
    }
    return loadData(name, buffer.data(), static_cast<int>(buffer.size()), pixelSize);
}

bool GlTextureFont::loadData(const char* name, const char* data, int size, int pixelSize)
{
    if (!name)
        name = "";
    if (!data || size <= 0) {
        std::printf("GlTextureFont::loadData: no bytes for <%s>, nothing loaded\n", name);
        return false;
    }
    FT_Face face = nullptr;
    // The face reads the bytes in place rather than copying them, so they must outlive the face.
    // It is released at the end of the render pass, before this function returns.
    const FT_Error error =
        FT_New_Memory_Face(mFtLibrary, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), 0, &face);
    if (error != 0) {
        std::printf("FT_New_Face failed %d ! <%s>\n", int(error), name);
        return false;
    }
    // Releases the face on every return path below.
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceOwner(face, &FT_Done_Face);
    // A negative size is sent as 0. A zero width makes FreeType use the height for both.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(pixelSize, 0))) != 0) {
        std::printf("FT_Set_Pixel_Sizes failed !\n");
        return false;
    }

    // First pass: the boxes, packed into rows 256 pixels wide.
    std::array<Place, kGlyphCount> places;
    int x = 0;
    int row = 0;
    int maxWidth = 0;
    int rowHeight = 0;
    int rejected = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        const FT_UInt index = FT_Get_Char_Index(face, kFirstCode + i);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_FORCE_AUTOHINT) != 0)
            std::printf("FT_Load_Glyph failed!\n");
        // Metrics are in 26.6 fixed point, so dividing by 64 gives whole pixels.
        const FT_Pos w = face->glyph->metrics.width / 64;
        const FT_Pos h = face->glyph->metrics.height / 64;
        if (w < 0 || h < 0 || w > kMaxBox || h > kMaxBox) {
            ++rejected;
            continue;
        }
        // Wraps to a new row when the box plus its gap would reach 256. For example, x = 240 and w
        // = 14 give 257, so the glyph starts row + 1 at x = 0.
        if (x + w + kGap >= kRowWidth) {
            ++row;
            x = 0;
        }
        places[i] = {x, row, true};
        x += static_cast<int>(w) + kGap;
        maxWidth = std::max(maxWidth, static_cast<int>(w));
        // One height serves every row: the tallest glyph of the whole set.
        rowHeight = std::max(rowHeight, static_cast<int>(h));
    }
    if (rejected > 0)
        std::printf("GlTextureFont::loadData: %d glyphs of <%s> larger than %d pixels, left out\n", rejected, name,
                    kMaxBox);

    // The count is at least 1, even when every glyph was left out.
    const int rows = row + 1;
    // A single row shrinks to the power of two above the final x, which includes the trailing gap.
    // For example, x = 100 gives 128.
    const int atlasWidth = rows > 1 ? kRowWidth : nextPower2(x);
    // For example, rowHeight 20 and 3 rows give 60, which rounds up to 64.
    const int atlasHeight = nextPower2(rowHeight * rows);
    std::vector<unsigned char> atlas;
    // A large atlas is caught as an allocation failure. The previous font is then still untouched.
    try {
        atlas.assign(static_cast<size_t>(atlasWidth) * static_cast<size_t>(atlasHeight), 0);
    } catch (const std::bad_alloc&) {
        std::printf("pixelData: out of memory\n");
        return false;
    }

    // Second pass: render and copy the bitmaps.
    std::array<Glyph, kGlyphCount> glyphs;
    std::array<bool, kGlyphCount> loaded{};
    for (int i = 0; i < kGlyphCount; ++i) {
        // Only glyphs the first pass placed are rendered. A failed render leaves the record at its
        // defaults, so the glyph has advance 0 and loaded stays false.
        if (!places[i].placed || FT_Load_Char(face, kFirstCode + i, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph& g = glyphs[i];
        // Distance from the baseline up to the bitmap's top row, used as the quad's top edge.
        g.top = slot->bitmap_top;
        g.advance = clampToInt(slot->advance.x / 64);
        g.left = clampToInt(slot->metrics.horiBearingX / 64);
        const uint64_t gx = uint64_t(places[i].x);
        // Rows stack without a gap. For example, row 2 with rowHeight 20 starts at y = 40.
        const uint64_t gy = uint64_t(places[i].row) * uint64_t(rowHeight);
        // A rendered bitmap is about its box; one that is larger than the cap
        // or reaches past the atlas is cut, so the record names atlas pixels only.
        const uint64_t roomX = gx < uint64_t(atlasWidth) ? uint64_t(atlasWidth) - gx : 0;
        const uint64_t roomY = gy < uint64_t(atlasHeight) ? uint64_t(atlasHeight) - gy : 0;
        // The width is clipped to the cap and to the atlas space right of gx, so s1 and the copy
        // never pass the atlas edge.
        g.width = static_cast<int>(std::min<uint64_t>({bitmap.width, uint64_t(kMaxBox), roomX}));
        g.height = static_cast<int>(std::min<uint64_t>({bitmap.rows, uint64_t(kMaxBox), roomY}));
        // Normalised atlas coordinates. For example, gx 64 in a 256-wide atlas gives s0 = 0.25.
        g.s0 = float(gx) / float(atlasWidth);
        g.t0 = float(gy) / float(atlasHeight);
        g.s1 = float(gx + uint64_t(g.width)) / float(atlasWidth);
        g.t1 = float(gy + uint64_t(g.height)) / float(atlasHeight);
        copyBitmap(bitmap, g.width, g.height, gx, gy, atlas, uint64_t(atlasWidth), uint64_t(atlasHeight));
        loaded[i] = true;
    }
    // The face is no longer needed, and the remaining steps only touch GL and the arrays.
    faceOwner.reset();

    // The old font is cleared only here, after every fallible step. An earlier failure therefore
    // keeps the previous glyphs and GL objects.
    clear();
    mGlyphs = std::move(glyphs);
    mMaxWidth = maxWidth;
    mRowHeight = rowHeight;
    mTextureWidth = atlasWidth;
    mTextureHeight = atlasHeight;
    // Quads use y-up pen coordinates. For example, top 12 with height 15 gives a bottom of −3, a
    // descender below the baseline.
    for (int i = 0; i < kGlyphCount; ++i) {
        Glyph& g = mGlyphs[i];
        if (loaded[i]) {
            const float l = float(g.left);
            const float r = float(g.left + g.width);
            const float top = float(g.top);
            const float bottom = float(g.top - g.height);
            g.vertices = {{l, bottom, 0.0f}, {l, top, 0.0f}, {r, top, 0.0f}, {r, bottom, 0.0f}};
            // t0 goes with the bottom corners because copyBitmap stored the bitmap upside down.
            g.texCoords = {{g.s0, g.t0}, {g.s0, g.t1}, {g.s1, g.t1}, {g.s1, g.t0}};
            mVertices.insert(mVertices.end(), g.vertices.begin(), g.vertices.end());
            mTexCoords.insert(mTexCoords.end(), g.texCoords.begin(), g.texCoords.end());
        } else {
            // renderFont finds a glyph at 4 × (code − 32): a failed one keeps its place, empty.
            mVertices.insert(mVertices.end(), 4, glm::vec3(0.0f));
            mTexCoords.insert(mTexCoords.end(), 4, glm::vec2(0.0f));
        }
    }

    // Without a context the glyph data is kept but no GL object is made. mVertexArray stays 0, so
    // render and renderFont return at once.
    if (!GlHandler::instance().usable())
        return true;
    // Binds its objects directly: loading is no batch draw.
    GlStateCache::Foreign foreign;
    mTexture = createAlphaTexture(atlas.data(), atlasWidth, atlasHeight);
    GlHandler::clearError();
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Attribute 0 takes positions and attribute 2 takes texture coordinates. Each is recorded in
    // the vertex array with the buffer bound at that moment.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glGenBuffers(1, &mTexCoordBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mTexCoordBuffer);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(2);
    // Binding the element buffer while the vertex array is bound makes it part of that array's
    // state.
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mQueuedIndices.size() * sizeof(uint32_t)),
                 mQueuedIndices.data(), GL_STATIC_DRAW);
    // Leaves the static glyph quads in both array buffers, which is the layout renderFont draws
    // from.
    uploadGlyphs();
    // The vertex array is unbound first, so the later buffer unbinds do not change what it
    // recorded.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    QUARN_GL_CHECK("TextureFont");
    return true;
}

void GlTextureFont::uploadGlyphs()
{
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(glm::vec3)), mVertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mTexCoordBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mTexCoords.size() * sizeof(glm::vec2)), mTexCoords.data(),
                 GL_STATIC_DRAW);
    // renderFont checks this flag to know the buffers still hold the glyph quads.
    mGlyphsUploaded = true;
}

// Overwrites the same array buffers with the queued quads. The glyph quads are gone afterwards,
// which is why the flag drops to false.
void GlTextureFont::setData()
{
    // No GL objects exist, either because no load happened or because it happened without a
    // context.
    if (mVertexArray == 0)
        return;
    GlHandler::clearError();
    GlStateCache::instance().bindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mQueuedVertices.size() * sizeof(glm::vec3)), mQueuedVertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mTexCoordBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mQueuedTexCoords.size() * sizeof(glm::vec2)), mQueuedTexCoords.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mQueuedIndices.size() * sizeof(uint32_t)),
                 mQueuedIndices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    QUARN_GL_CHECK("TextureFont");
    mGlyphsUploaded = false;
}

unsigned GlTextureFont::createAlphaTexture(const unsigned char* data, int width, int height)
{
    GLuint texture = 0;
    GlHandler::clearError();
    glGenTextures(1, &texture);
    QUARN_GL_CHECK("glGenTextures");
    glBindTexture(GL_TEXTURE_2D, texture);
    QUARN_GL_CHECK("glBindTexture");
    // Samplers then read (0, 0, 0, coverage) from the single red channel.
    const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Tightly packed rows: an alignment of 4 would read past an odd-width image.
    GLint alignment = 4;
    // The current unpack alignment is saved and restored, so uploads elsewhere keep their setting.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    QUARN_GL_CHECK("glTexParameteri");
    // Nearest filtering and edge clamping keep neighbouring atlas glyphs from bleeding into each
    // other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void GlTextureFont::clear()
{
    GlStateCache::Foreign foreign;
    // Non-zero names exist only after a load with a context, so an instance
    // that never loaded makes no GL call. Deleted names are forgotten: GL may
    // hand them out again to someone else.
    if (mTexture != 0)
        glDeleteTextures(1, &mTexture);
    if (mVertexArray != 0)
        glDeleteVertexArrays(1, &mVertexArray);
    // Each name is zeroed even when it was already 0, so a second clear deletes nothing twice.
    for (unsigned* buffer : {&mVertexBuffer, &mTexCoordBuffer, &mIndexBuffer}) {
        if (*buffer != 0)
            glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
    mTexture = 0;
    mVertexArray = 0;
    mGlyphsUploaded = false;
    mVertices.clear();
    mTexCoords.clear();
    mQueuedVertices.clear();
    mQueuedTexCoords.clear();
    mQueuedIndices.clear();
    mNextIndex = 0;
    // Emptied quads make addText skip every glyph until the next load, while the metrics stay in
    // place.
    for (Glyph& g : mGlyphs) {
        g.vertices.clear();
        g.texCoords.clear();
    }
}

} // namespace OpenGL
} // namespace Quarn2D

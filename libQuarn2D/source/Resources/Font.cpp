// SPDX-License-Identifier: GPL-3.0-or-later
#include "Font.h"

#include "Foundation/Message.h"
#include "Foundation/MiscFile.h"
#include "Foundation/MiscString.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Quarn2D {

namespace {

// Every renderer is built at kRendererSize. kOpenPixelSize is the pixel size each face gets when
// it is opened.
const unsigned kRendererSize = 80;
const int kOpenPixelSize = 36;
// Previews are drawn from font files that views bring along; a few million
// pixels are plenty for any label.
const uint64_t kMaxPreviewPixels = uint64_t(1) << 24;

// Draws with a size object of its own, so that the face's size (which the
// renderer's kerning reads) is the same afterwards.
class TemporarySize
{
public:
    // Creates and activates a size object of its own. If FT_New_Size fails, mOwn stays null,
    // valid() is false and the destructor restores nothing.
    explicit TemporarySize(FT_Face face) : mPrevious(face->size)
    {
        if (FT_New_Size(face, &mOwn) == 0)
            FT_Activate_Size(mOwn);
        else
            mOwn = nullptr;
    }
    ~TemporarySize()
    {
        if (!mOwn)
            return;
        // The previous size is reactivated before the own one is freed, so the face is never left
        // on a freed size.
        FT_Activate_Size(mPrevious);
        FT_Done_Size(mOwn);
    }
    TemporarySize(const TemporarySize&) = delete;
    TemporarySize& operator=(const TemporarySize&) = delete;
    bool valid() const { return mOwn != nullptr; }

private:
    FT_Size mPrevious;
    FT_Size mOwn = nullptr;
};

} // namespace

// One FreeType library handle is shared by all fonts and created on first use by init.
FT_Library Font::mLibrary = nullptr;
bool Font::mInitDone = false;

Font::Font() = default;

Font::~Font()
{
    closeFace();
}

// Copies everything but the face and the renderers; renderer() builds renderers again on demand.
Font::Font(const Font& other)
    : mFile(other.mFile), mStyle(other.mStyle), mFamily(other.mFamily), mData(other.mData), mPreview(other.mPreview),
      mPreviewWidth(other.mPreviewWidth), mPreviewHeight(other.mPreviewHeight), mMonoSpaced(other.mMonoSpaced)
{
    // If other has a face, init has already run, so mLibrary can be used here without calling it.
    if (!other.mFace)
        return;
    // The source's face reads the source's bytes; this copy opens its own.
    FT_Face face = nullptr;
    // Opened at kOpenPixelSize, as readFont does, so the copy's face starts at the same size.
    if (FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte*>(mData.data()), static_cast<FT_Long>(mData.size()),
                           0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, kOpenPixelSize);
        mFace = face;
    }
}

// This object starts default-built; the swap hands that state to other, which the moved-from
// object then keeps.
Font::Font(Font&& other) noexcept
{
    swap(other);
}

// Taking the argument by value routes copy assignment through the copy constructor and move
// assignment through the move constructor. The old contents go to other, which frees them on
// return.
Font& Font::operator=(Font other) noexcept
{
    swap(other);
    return *this;
}

void Font::swap(Font& other) noexcept
{
    // Vectors and maps exchange their buffers, so faces and renderers keep
    // pointing at the same bytes.
    std::swap(mFile, other.mFile);
    std::swap(mStyle, other.mStyle);
    std::swap(mFamily, other.mFamily);
    std::swap(mFace, other.mFace);
    mData.swap(other.mData);
    mPreview.swap(other.mPreview);
    std::swap(mPreviewWidth, other.mPreviewWidth);
    std::swap(mPreviewHeight, other.mPreviewHeight);
    std::swap(mMonoSpaced, other.mMonoSpaced);
    mRenderers.swap(other.mRenderers);
}

void Font::closeFace()
{
    // Renderers are dropped before the face they were built from is freed. The cached preview is
    // cleared too, so the next preview() draws again.
    mRenderers.clear();
    mPreview.clear();
    mPreviewWidth = 0;
    mPreviewHeight = 0;
    if (mFace)
        FT_Done_Face(mFace);
    mFace = nullptr;
}

void Font::init()
{
    // On failure mLibrary is null, but mInitDone still becomes true, so init is never tried again.
    if (FT_Init_FreeType(&mLibrary) != 0) {
        mLibrary = nullptr;
        logMsg("init freetype failed !\n");
    }
    mInitDone = true;
}

bool Font::readFont(std::string path)
{
    std::string bytes;
    // mFile is set only after the file was read, so a failed read keeps the old path.
    if (!Misc::readFile(path, bytes)) {
        logMsg("Font::readFont::load could not open <%s>\n", path.c_str());
        return false;
    }
    mFile = path;
    // The buffer overload copies the bytes, so the local string may be freed on return.
    return readFont(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

bool Font::usable(const char* data, size_t length)
{
    // Opens a throwaway face only to test the data; no member of any Font changes here.
    if (!mInitDone)
        init();
    // Empty data, and data over INT32_MAX bytes, are refused before FreeType sees them.
    if (!data || length == 0 || length > static_cast<size_t>(INT32_MAX))
        return false;
    FT_Face face = nullptr;
    const FT_Error e =
        FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length), 0, &face);
    if (e != 0)
        return false;
    // Usable means the face has a family name, is scalable and accepts kOpenPixelSize. readFont
    // itself needs only the last of these to succeed.
    const bool named = face->family_name && FT_IS_SCALABLE(face) && FT_Set_Pixel_Sizes(face, 0, kOpenPixelSize) == 0;
    FT_Done_Face(face);
    return named;
}

bool Font::readFont(const char* name, const char* data, int length)
{
    if (!mInitDone)
        init();
    // The data is copied into a vector that later becomes mData, because FreeType reads a memory
    // face's buffer for as long as the face is open.
    std::vector<char> bytes;
    if (data && length > 0)
        bytes.assign(data, data + length);
    FT_Face face = nullptr;
    const FT_Error e = FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                          static_cast<FT_Long>(bytes.size()), 0, &face);
    if (e != 0) {
        logMsg("FT_New_Face failed %d ! <%s>\n", e, name ? name : "");
        return false;
    }
    if (FT_Set_Pixel_Sizes(face, 0, kOpenPixelSize) != 0) {
        logMsg("FT_Set_Pixel_Sizes !\n");
        FT_Done_Face(face);
        return false;
    }
    // The old face is closed only once the new one has opened, so a failed read leaves the font as
    // it was.
    closeFace();
    // Swapping moves the vector's buffer into mData, so the face still points at live bytes after
    // the local vector goes out of scope.
    mData.swap(bytes);
    mFace = face;
    if (face->family_name && FT_IS_SCALABLE(face)) {
        mFamily = face->family_name;
        const bool bold = face->style_flags & FT_STYLE_FLAG_BOLD;
        const bool italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
        // Style codes: 8 is bold italic, 4 italic, 2 bold and 1 regular. Bitmap or nameless faces
        // stay open but leave family, style and the monospace flag as they were.
        mStyle = bold && italic ? 8 : italic ? 4 : bold ? 2 : 1;
        mMonoSpaced = FT_IS_FIXED_WIDTH(face);
    }
    return true;
}

// The size argument is ignored; every request shares the one kRendererSize entry.
FontRender& Font::renderer(unsigned)
{
    // One atlas serves every point size: the text scales it.
    const auto found = mRenderers.find(kRendererSize);
    if (found != mRenderers.end())
        return found->second;
    // With no face open, the font is first reopened from mFile.
    if (!mFace)
        readFont(mFile);
    // The entry is stored even when no face could be opened, so later calls return it
    // uninitialised without trying the file again.
    FontRender& r = mRenderers[kRendererSize];
    if (mFace) {
        r.setSize(kRendererSize);
        r.initFont(mFace);
    }
    return r;
}

FontPreview Font::preview(const std::string& text, int pixelSize)
{
    // The first preview drawn is cached: once mPreviewWidth is positive, later calls return it
    // whatever text or size they pass. Without a face or a readable file, the current empty
    // preview is returned.
    if (mPreviewWidth > 0 || (!mFace && !readFont(mFile)))
        return FontPreview{mPreview, mPreviewWidth, mPreviewHeight};

    // The temporary size is restored when size goes out of scope, on every return below.
    TemporarySize size(mFace);
    // A negative pixel size is raised to 0 before FreeType sees it.
    if (!size.valid() || FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(std::max(pixelSize, 0))) != 0) {
        logMsg("FT_Set_Pixel_Sizes !\n");
        return FontPreview{mPreview, mPreviewWidth, mPreviewHeight};
    }
    const FT_Error e = FT_Select_Charmap(mFace, FT_ENCODING_UNICODE);
    if (e != 0)
        logMsg("Error FT_Select_Charmap %d\n", e);

    const std::vector<unsigned int> codes = Misc::utf8ToUnicode(text);
    int64_t top = 0;
    int64_t bottom = 0;
    int64_t width = 0;
    for (unsigned int c : codes) {
        if (FT_Load_Glyph(mFace, FT_Get_Char_Index(mFace, c), FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_Glyph_Metrics& m = mFace->glyph->metrics;
        // Metrics are 26.6 fixed point, so dividing by 64 gives whole pixels. top is the highest
        // bearing above the baseline, and bottom the lowest point below it.
        top = std::max<int64_t>(top, m.horiBearingY / 64);
        bottom = std::min<int64_t>(bottom, m.horiBearingY / 64 - m.height / 64);
        // Each glyph adds its advance plus 3 pixels of slack; two glyphs with advance 20 give 46.
        width += mFace->glyph->advance.x / 64 + 3;
    }
    // Adds 5 pixels of margin on each side: 46 becomes 56 wide, and top 30 with bottom -8 gives 48
    // rows.
    const int64_t w = std::max<int64_t>(width, 0) + 10;
    const int64_t h = top - bottom + 10;
    // The product is taken in uint64_t so the check cannot overflow. At 4 bytes per pixel, 2^24
    // pixels caps the buffer at 64 MiB.
    if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kMaxPreviewPixels) {
        logMsg("Font::preview: a preview of %lldx%lld pixels is too large, none is drawn\n", static_cast<long long>(w),
               static_cast<long long>(h));
        return FontPreview{mPreview, mPreviewWidth, mPreviewHeight};
    }
    mPreviewWidth = static_cast<int>(w);
    mPreviewHeight = static_cast<int>(h);
    // RGBA bytes, all zero, so undrawn pixels stay fully transparent.
    mPreview.assign(static_cast<size_t>(w * h * 4), 0);
    drawPreview(codes, static_cast<int>(top));
    return FontPreview{mPreview, mPreviewWidth, mPreviewHeight};
}

void Font::drawPreview(const std::vector<unsigned int>& codes, int top)
{
    const bool kerning = FT_HAS_KERNING(mFace);
    int64_t pen = 0;
    FT_UInt previous = 0;
    for (unsigned int c : codes) {
        const FT_UInt index = FT_Get_Char_Index(mFace, c);
        if (FT_Load_Glyph(mFace, index, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0)
            continue;
        // Kerning is applied between consecutive glyphs that loaded. A glyph that fails to load is
        // skipped and never becomes previous.
        if (previous != 0 && kerning) {
            FT_Vector delta{0, 0};
            if (FT_Get_Kerning(mFace, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
                pen += delta.x / 64;
        }
        const FT_GlyphSlot g = mFace->glyph;
        const FT_Bitmap& bitmap = g->bitmap;
        // Bitmap rows beyond the preview height are never read.
        const unsigned rows = std::min<unsigned>(bitmap.rows, static_cast<unsigned>(mPreviewHeight));
        // Only 8-bit gray bitmaps stored top-down, with a pitch covering the width, are copied.
        // Other glyphs still advance the pen.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && rows > 0 && bitmap.pitch >= static_cast<int>(bitmap.width)) {
            for (unsigned i = 0; i < rows; ++i) {
                // The baseline sits at top + 5 in the image, and bitmap_top is the bitmap's height
                // above it. With top 30 and bitmap_top 20, bitmap row 0 lands on image row 15.
                const int64_t row = int64_t(top) + 5 + i - g->bitmap_top;
                if (row < 0 || row >= mPreviewHeight)
                    continue;
                const unsigned char* src = bitmap.buffer + static_cast<size_t>(i) * static_cast<size_t>(bitmap.pitch);
                for (unsigned j = 0; j < bitmap.width; ++j) {
                    const int64_t col = pen + 5 + j + g->bitmap_left;
                    if (col < 0 || col >= mPreviewWidth)
                        continue;
                    unsigned char* dst = &mPreview[static_cast<size_t>((row * mPreviewWidth + col) * 4)];
                    // The colour is black and the glyph's coverage is added to alpha, so
                    // overlapping glyphs combine.
                    dst[0] = dst[1] = dst[2] = 0;
                    dst[3] = static_cast<unsigned char>(dst[3] + src[j]);
                }
            }
        }
        // The advance is in 26.6 fixed point; only whole pixels move the pen.
        pen += g->advance.x / 64;
        previous = index;
    }
}

} // namespace Quarn2D

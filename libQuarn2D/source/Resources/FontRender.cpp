// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontRender.h"

#include "DistanceField.h"
#include "Foundation/Message.h"
#include "Foundation/MiscString.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace Quarn2D {

namespace {

const unsigned kFirstCode = 32;
const unsigned kLastCode = 255;
// Empty pixels around each glyph. The 8-pixel margins on both sides of a gap total 16, which is
// less than 18, so the texture rectangles of neighbouring glyphs do not overlap.
const uint64_t kGap = 18;
// The field radius in atlas pixels; it matches the 8-pixel margin that the glyph records add on
// each side.
const float kSdfRadius = 8.0f;
// Font files arrive inside view files: the atlas (1 byte per pixel) and the
// distance-field scratch (12 bytes per pixel) stay near 200 MB at most.
const uint64_t kMaxAtlasPixels = uint64_t(1) << 24;
// A glyph this many times the rendered pixel size is not a real glyph.
const unsigned kMaxGlyphFactor = 4;

// Doubling stops at 2^63, so the loop cannot overflow and any a above 2^63 gives 2^63; an a of 0
// or 1 gives 1.
uint64_t nextPower2of(uint64_t a)
{
    uint64_t p = 1;
    while (p < a && p < (uint64_t(1) << 63))
        p <<= 1;
    return p;
}

} // namespace

// Each renderer takes the next id from this counter, starting at 1.
unsigned FontRender::mNextId = 1;

FontRender::FontRender() : mId(mNextId++) {}

unsigned FontRender::nextPower2(unsigned a)
{
    const uint64_t p = nextPower2of(a);
    // For example, 0x80000001 needs 2^32, which does not fit in unsigned, so 0 is returned.
    return p > 0xFFFFFFFFull ? 0 : static_cast<unsigned>(p);
}

FontRender::Layout FontRender::layoutAtlas(const std::vector<unsigned>& widths, unsigned maxWidth, unsigned maxHeight)
{
    Layout layout;
    // About the square root of the glyph count per row, plus one: 9 glyphs give 4 slots of
    // maxWidth plus gap.
    const uint64_t perRow = static_cast<uint64_t>(std::sqrt(static_cast<double>(widths.size()))) + 1;
    // With maxWidth 30 this is 4 × 48 = 192, rounded up to 256.
    layout.width = nextPower2of((maxWidth + kGap) * perRow);
    const uint64_t shelf = maxHeight + kGap;
    uint64_t x = kGap;
    uint64_t y = kGap;
    layout.places.reserve(widths.size());
    for (unsigned w : widths) {
        // A glyph fits only when a gap stays to its right. With width 256, 30-pixel glyphs at x
        // 18, 66, 114 and 162 fit; the next, at 210, gives 276 and wraps.
        if (w + x + kGap + kGap < layout.width) {
            layout.places.push_back({x, y});
            x += w + kGap;
        } else {
            // The wrapping glyph opens a new shelf at the left gap, and x moves past it and its
            // right gap.
            layout.places.push_back({kGap, y + shelf});
            x = w + 2 * kGap;
            y += shelf;
        }
    }
    // The last shelf's height already includes a bottom gap. With maxHeight 40 and two shelves, 76
    // + 58 = 134, which rounds up to 256.
    layout.height = nextPower2of(y + shelf);
    return layout;
}

double FontRender::scale(double pointSize) const
{
    // For example, size 80 at scale 2 is 160 atlas pixels, so a 16-point text scales by 0.1.
    const double pixels = static_cast<double>(mSize) * mScale;
    // A renderer that never got a size measures nothing; 0 keeps its boxes at 0 × 0.
    return pixels > 0 ? pointSize / pixels : 0.0;
}

std::vector<FontRender::Measured> FontRender::measure(unsigned limit)
{
    std::vector<Measured> glyphs;
    unsigned rejected = 0;
    mMaxWidth = 0;
    mMaxHeight = 0;
    for (unsigned c = kFirstCode; c <= kLastCode; ++c) {
        // Index 0 means the face has no glyph for this code; the code then gets no record and
        // measures with zero advance.
        const FT_UInt index = FT_Get_Char_Index(mFace, c);
        if (index == 0)
            continue;
        if (FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT | FT_LOAD_FORCE_AUTOHINT) != 0)
            logMsg("FontRender::initFont: FT_Load_Glyph failed! %d glyph_index %d num %ld\n", c, index,
                   static_cast<long>(mFace->num_glyphs));
        // FreeType metrics are 26.6 fixed point; dividing by 64 gives whole pixels, truncated.
        const FT_Pos w = mFace->glyph->metrics.width / 64;
        const FT_Pos h = mFace->glyph->metrics.height / 64;
        // Negative or over-limit sizes are left out and do not widen mMaxWidth or mMaxHeight, so a
        // single outsized glyph does not enlarge the atlas.
        if (w < 0 || h < 0 || w > FT_Pos(limit) || h > FT_Pos(limit)) {
            ++rejected;
            continue;
        }
        mMaxWidth = std::max(mMaxWidth, static_cast<unsigned>(w));
        mMaxHeight = std::max(mMaxHeight, static_cast<unsigned>(h));
        glyphs.push_back({c, index, static_cast<unsigned>(w)});
    }
    if (rejected > 0)
        logMsg("FontRender::initFont: %u glyphs larger than %u pixels, left out of the atlas\n", rejected, limit);
    return glyphs;
}

bool FontRender::renderGlyph(const Measured& m, const Slot& slot, unsigned limit, std::vector<unsigned char>& atlas,
                             uint64_t atlasWidth, uint64_t atlasHeight)
{
    if (FT_Load_Glyph(mFace, m.glyphIndex, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT) != 0) {
        logMsg("Error loading glyph %d\n", m.codePoint);
        return false;
    }
    const FT_GlyphSlot g = mFace->glyph;
    const FT_Bitmap& bitmap = g->bitmap;
    // The rendered bitmap is checked again because it may differ from the measured box.
    if (bitmap.width > limit || bitmap.rows > limit) {
        logMsg("FontRender::initFont: glyph %u renders %ux%u pixels, left out of the atlas\n", m.codePoint, bitmap.width,
               bitmap.rows);
        return false;
    }

    // The record is written before the pixel-mode test below, so a glyph with no copied pixels
    // still has metrics and an advance.
    Glyph& r = mGlyphs[m.codePoint];
    r.left = static_cast<float>(g->bitmap_left);
    r.top = static_cast<float>(g->bitmap_top);
    r.advance = static_cast<float>(g->advance.x / 64.0);
    r.bearingX = static_cast<float>(g->metrics.horiBearingX / 64.0);
    r.width = static_cast<float>(bitmap.width);
    r.height = static_cast<float>(bitmap.rows);
    const float w = static_cast<float>(atlasWidth);
    const float h = static_cast<float>(atlasHeight);
    // The rectangle starts 8 pixels before the slot corner and spans 16 more than the bitmap: slot
    // x 18 and a 20-pixel bitmap in a 256-wide atlas give u from 10/256 to 46/256.
    r.uMin = static_cast<float>(slot.x - 8) / w;
    r.vMin = static_cast<float>(slot.y - 8) / h;
    r.uMax = r.uMin + (r.width + 16) / w;
    r.vMax = static_cast<float>(slot.y - 8 + bitmap.rows + 16) / h;
    // The lowest bottom and the highest top relative to the baseline over all rendered glyphs;
    // their difference is the height metrics() returns.
    mYMin = std::min(mYMin, g->bitmap_top - static_cast<int>(bitmap.rows));
    mYMax = std::max(mYMax, g->bitmap_top);

    // Empty bitmaps such as a space, modes other than gray, and rows stored bottom-up (pitch below
    // width) keep their record but copy no pixels.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.rows == 0 || bitmap.pitch < static_cast<int>(bitmap.width))
        return true;
    // Stored upside down, one pixel in from the slot's corner: atlas rows grow
    // upward like drawing coordinates. A rendered bitmap may exceed the
    // measured size; what leaves the atlas is dropped, not wrapped.
    for (unsigned r0 = 0; r0 < bitmap.rows; ++r0) {
        // Bitmap row 0 lands highest: with 3 rows at slot y 18, the rows go to atlas rows 21, 20
        // and 19.
        const uint64_t row = slot.y + 1 + (bitmap.rows - 1 - r0);
        if (row >= atlasHeight)
            continue;
        const unsigned char* src = bitmap.buffer + static_cast<size_t>(r0) * static_cast<size_t>(bitmap.pitch);
        for (unsigned k = 0; k < bitmap.width; ++k) {
            const uint64_t col = slot.x + 1 + k;
            if (col >= atlasWidth)
                break;
            atlas[row * atlasWidth + col] = src[k];
        }
    }
    return true;
}

bool FontRender::initFont(FT_Face face)
{
    mFace = face;
    // Glyphs are rendered at twice the set size: 80 becomes 160 pixels, with a limit of 640 per
    // glyph side.
    mScale = 2;
    const unsigned pixelSize = mSize * mScale;
    if (!face || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
        logMsg("FT_Set_Pixel_Sizes %d failed !\n", pixelSize);
        return false;
    }
    // The max with 1 keeps the limit at 4 when the size is 0.
    const unsigned limit = kMaxGlyphFactor * std::max(pixelSize, 1u);

    const std::vector<Measured> glyphs = measure(limit);
    std::vector<unsigned> widths;
    widths.reserve(glyphs.size());
    for (const Measured& m : glyphs)
        widths.push_back(m.width);
    const Layout layout = layoutAtlas(widths, mMaxWidth, mMaxHeight);
    const uint64_t W = layout.width;
    const uint64_t H = layout.height;
    // Each side is checked on its own first, so the product of two sides of at most 2^24 cannot
    // overflow 64 bits.
    if (W > kMaxAtlasPixels || H > kMaxAtlasPixels || W * H > kMaxAtlasPixels) {
        logMsg("FontRender::initFont: an atlas of %llux%llu pixels is too large, the font stays empty\n",
               static_cast<unsigned long long>(W), static_cast<unsigned long long>(H));
        return false;
    }

    // The atlas is built in a local buffer, so every return before the swap leaves the previous
    // atlas, records and ready flag as they were.
    std::vector<unsigned char> atlas;
    try {
        atlas.assign(W * H, 0);
    } catch (const std::bad_alloc&) {
        logMsg("FontRender::initFont: no memory for a %llux%llu atlas, the font stays empty\n",
               static_cast<unsigned long long>(W), static_cast<unsigned long long>(H));
        return false;
    }

    mGlyphs.clear();
    mKerning.clear();
    // Sentinels that any rendered glyph replaces; when none is rendered both become 0, so heights
    // measure 0.
    mYMin = 1000;
    mYMax = -1000;
    bool any = false;
    for (size_t i = 0; i < glyphs.size(); ++i)
        any |= renderGlyph(glyphs[i], layout.places[i], limit, atlas, W, H);
    if (!any)
        mYMin = mYMax = 0;

    // Records and metrics are final here; the field only serves drawing and
    // waits for the first read of the atlas (pixelData).
    mPixels.swap(atlas);
    // A renderer whose field build once failed has mSdf false and keeps plain coverage from then
    // on.
    mFieldPending = mSdf;
    mTextureWidth = static_cast<unsigned>(W);
    mTextureHeight = static_cast<unsigned>(H);
    mReady = true;
    return true;
}

const std::vector<unsigned char>& FontRender::pixelData() const
{
    if (mFieldPending)
        buildDistanceField();
    return mPixels;
}

void FontRender::buildDistanceField() const
{
    // Cleared first so that a failed allocation is not retried on every read.
    mFieldPending = false;
    const size_t count = mPixels.size();
    // Three planes of floats; the conversion fills them itself.
    const std::unique_ptr<float[]> scratch(new (std::nothrow) float[count * 3]);
    // On failure mSdf becomes false, so isSdf() tells drawing that the atlas holds coverage, not
    // distances.
    if (!scratch) {
        logMsg("FontRender::pixelData: no memory for the distance field, keeping the coverage atlas\n");
        mSdf = false;
        return;
    }
    const int stride = static_cast<int>(mTextureWidth);
    // Source and destination are the same buffer: the coverage is replaced in place.
    sdfBuildDistanceFieldFast(mPixels.data(), stride, kSdfRadius, mPixels.data(), stride,
                              static_cast<int>(mTextureHeight), stride, reinterpret_cast<unsigned char*>(scratch.get()));
}

FontRender::Glyph& FontRender::glyph(unsigned codePoint)
{
    // operator[] inserts a zeroed record for a code without one, so an unknown character takes no
    // width.
    return mGlyphs[codePoint];
}

int FontRender::kerning(unsigned first, unsigned second)
{
    if (!mReady)
        return 0;
    // The first code goes in the high 32 bits and the second in the low: 'A' then 'V' gives (65 <<
    // 32) | 86.
    const uint64_t key = (static_cast<uint64_t>(first) << 32) | second;
    const auto cached = mKerning.find(key);
    if (cached != mKerning.end())
        return cached->second;
    const FT_UInt a = FT_Get_Char_Index(mFace, first);
    const FT_UInt b = FT_Get_Char_Index(mFace, second);
    // A pair with a missing glyph returns 0 without being cached; a failing FreeType call is
    // cached as 0.
    if (a == 0 || b == 0)
        return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(mFace, a, b, FT_KERNING_DEFAULT, &delta) != 0)
        delta.x = 0;
    // Converts 26.6 fixed point to whole pixels, truncated toward zero.
    const int value = static_cast<int>(delta.x / 64);
    mKerning.emplace(key, value);
    return value;
}

std::pair<int, int> FontRender::metrics(const std::string& text, int spacing, EFontDirection)
{
    if (!mReady)
        return {0, 0};
    // Texts are measured every frame: decoded into storage kept between calls.
    Misc::utf8ToUnicode(text, mCodes);
    if (mCodes.empty())
        return {0, 0};
    float sum = 0;
    // Kerning and spacing are added only between neighbours: "AB" with spacing 2 gives advance(A)
    // + kerning(A,B) + advance(B) + 2.
    for (size_t i = 0; i < mCodes.size(); ++i) {
        if (i > 0)
            sum += static_cast<float>(kerning(mCodes[i - 1], mCodes[i]));
        sum += glyph(mCodes[i]).advance;
        if (i > 0)
            sum += static_cast<float>(spacing);
    }
    // A text long enough to pass the int range is kept from overflowing it.
    const float limit = 2147483520.0f;
    // 2147483520 is 2^31 − 128, the largest float below 2^31, so the cast stays defined. The
    // height is the font's whole yMax − yMin, whatever the text.
    return {static_cast<int>(std::clamp(sum, -limit, limit)), mYMax - mYMin};
}

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// FreeType's handle type, so that users of this header need no FreeType headers.
typedef struct FT_FaceRec_* FT_Face;

namespace Quarn2D {

enum EFontDirection { EFontLeftToRight = 0 };

// One face turned into a glyph atlas of the code points 32 to 255, rendered
// at twice the pixel size and stored as a signed distance field, with glyph
// records, kerning and text measurement in atlas pixels.
class FontRender
{
public:
    struct Glyph
    {
        // Texture rectangle including the 8-pixel distance-field margin.
        float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
        float left = 0, top = 0;
        float advance = 0, bearingX = 0;
        float width = 0, height = 0;
        // Written by the view renderer's text batch only.
        int firstVertex = 0;
    };

    struct Slot
    {
        uint64_t x = 0, y = 0;
    };

    // Where each glyph goes in the atlas and how large the atlas is.
    struct Layout
    {
        uint64_t width = 0, height = 0;
        // Not "slots": Qt defines that word as a macro.
        std::vector<Slot> places;
    };

    FontRender();

    void setSize(unsigned size) { mSize = size; }
    unsigned size() const { return mSize; }
    bool isSdf() const { return mSdf; }
    bool isReady() const { return mReady; }
    int yMin() const { return mYMin; }
    unsigned maxWidth() const { return mMaxWidth; }
    unsigned maxHeight() const { return mMaxHeight; }
    unsigned textureWidth() const { return mTextureWidth; }
    unsigned textureHeight() const { return mTextureHeight; }
    unsigned id() const { return mId; }
    // The atlas bytes; the first read turns the coverage into the distance field.
    const std::vector<unsigned char>& pixelData() const;
    // True while the atlas still waits for its first read to become a distance field.
    bool distanceFieldPending() const { return mFieldPending; }

    // Smallest power of two not below a (1 for 0); 0 when it does not fit.
    static unsigned nextPower2(unsigned a);
    // Shelf packing with 18-pixel gaps of glyphs of the given widths, the
    // atlas width following from the widest glyph and the glyph count.
    static Layout layoutAtlas(const std::vector<unsigned>& widths, unsigned maxWidth, unsigned maxHeight);

    // Factor from atlas pixels to a text of that point size; 0 without a size.
    double scale(double pointSize) const;

    // Builds the atlas from the face, which must outlive this renderer.
    bool initFont(FT_Face face);

    Glyph& glyph(unsigned codePoint);
    int kerning(unsigned first, unsigned second);
    // Width and height in atlas pixels; the direction is not used.
    std::pair<int, int> metrics(const std::string& text, int spacing, EFontDirection direction = EFontLeftToRight);

private:
    struct Measured
    {
        unsigned codePoint;
        unsigned glyphIndex;
        unsigned width;
    };

    std::vector<Measured> measure(unsigned limit);
    bool renderGlyph(const Measured& m, const Slot& slot, unsigned limit, std::vector<unsigned char>& atlas,
                     uint64_t atlasWidth, uint64_t atlasHeight);
    void buildDistanceField() const;

    // The atlas is converted in place on its first read: a cache of the field.
    mutable std::vector<unsigned char> mPixels;
    unsigned mTextureWidth = 0;
    unsigned mTextureHeight = 0;
    unsigned mSize = 0;
    unsigned mMaxWidth = 0;
    unsigned mMaxHeight = 0;
    int mYMin = 0;
    int mYMax = 0;
    std::unordered_map<unsigned, Glyph> mGlyphs;
    std::unordered_map<uint64_t, int> mKerning;
    // The codes of the text metrics() measures, storage kept between calls.
    std::vector<unsigned> mCodes;
    FT_Face mFace = nullptr;
    unsigned mId;
    // Cleared when the field cannot be built and the coverage atlas stays.
    mutable bool mSdf = true;
    unsigned mScale = 1;
    bool mReady = false;
    mutable bool mFieldPending = false;

    static unsigned mNextId;
};

} // namespace Quarn2D

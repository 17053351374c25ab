// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a view, drawn from one glyph renderer's atlas.
#pragma once

#include "Model/Alignment.h"
#include "Resources/FontRender.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace Quarn2D {

// One batch per glyph renderer: the first render uploads the atlas and a
// static quad for each of the codes 32 to 255; later renders only set
// uniforms and draw one quad per character, centred on the current origin.
// Owns GL objects: not copyable; render, clear and the destructor of a
// batch that has drawn need the creating context current.
class GlText
{
public:
    GlText() = default;
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    void setColor(const glm::vec4& color) { mColor = color; }
    void setOutlineColor(const glm::vec4& color) { mOutlineColor = color; }
    void setBaseColor(const glm::vec4& color) { mBaseColor = color; }
    void setOutlineWidth(double width) { mOutlineWidth = width; }
    void setScale(double scale) { mScale = scale; }
    void setSpacing(int spacing) { mSpacing = spacing; }
    void setUnderline(bool on) { mUnderline = on; }
    void setStrikethrough(bool on) { mStrikethrough = on; }
    void setIsSdf(bool sdf) { mSdf = sdf; }
    void setMask(unsigned texture, unsigned level)
    {
        mMaskTexture = texture;
        mMaskLevel = level;
    }

    // Draws the UTF-8 text centred on the origin. The alignment is not used;
    // the direction only reaches the font's metrics.
    void render(FontRender& font, const std::string& text, EAlignment alignment, EFontDirection direction);
    // Atlas, white texture and the static geometry of the font's glyphs.
    void initTexture(FontRender& font);
    // An 8-bit image as a texture that samples (0, 0, 0, byte / 255).
    unsigned createAlphaTexture(const unsigned char* data, int width, int height);
    // Deletes the GL objects; the next render builds everything again.
    void clear();
    void clearVertex();

    unsigned atlasTexture() const { return mTexture; }
    int unitQuadFirstVertex() const { return mUnitQuad; }

private:
    void drawBar(double y, double width, double height);

    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 mOutlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 mBaseColor{1.0f, 1.0f, 1.0f, 1.0f};
    double mOutlineWidth = 0.0;
    std::vector<glm::vec3> mVertices;
    std::vector<glm::vec2> mTexCoords;
    unsigned mVertexArray = 0;
    unsigned mVertexBuffer = 0;
    unsigned mTexCoordBuffer = 0;
    unsigned mMaskTexture = 0;
    unsigned mMaskLevel = 0;
    unsigned mTexture = 0;
    unsigned mWhiteTexture = 0;
    int mUnitQuad = 0;
    bool mSdf = false;
    double mScale = 1.0;
    bool mUnderline = false;
    bool mStrikethrough = false;
    int mSpacing = 0;
    // The codes of the text being drawn, kept so a frame allocates nothing.
    std::vector<unsigned int> mCodes;
    // Nothing fills these; clearVertex empties them.
    std::vector<glm::vec3> mExtraVertices;
    std::vector<glm::vec2> mExtraTexCoords;
};

} // namespace Quarn2D

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FontPreview.h"
#include "FontRender.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// FreeType's handle type, so that users of this header need no FreeType headers.
typedef struct FT_LibraryRec_* FT_Library;

namespace Quarn2D {

// One TrueType file: its bytes, the one FreeType face opened over them, its
// family, style code (1 regular, 2 bold, 4 italic, 8 bold italic) and the
// glyph renderer built from the face on first use.
class Font
{
public:
    Font();
    ~Font();
    // A copy owns its own bytes and face; its renderer is built again on first use.
    Font(const Font& other);
    Font(Font&& other) noexcept;
    Font& operator=(Font other) noexcept;

    // Starts FreeType once per process.
    static void init();

    bool readFont(std::string path);
    // True when readFont would give a family from these bytes; nothing is
    // kept or printed.
    static bool usable(const char* data, size_t length);
    // Copies the bytes and opens the face over the copy. A face replaced here
    // takes its renderer and preview with it.
    bool readFont(const char* name, const char* data, int length);

    int style() const { return mStyle; }
    void setStyle(int style) { mStyle = style; }
    const std::string& family() const { return mFamily; }
    const std::string& file() const { return mFile; }
    bool monoSpaced() const { return mMonoSpaced; }

    // The one renderer of pixel size 80, whatever size is asked; an empty
    // renderer when the font cannot be read.
    FontRender& renderer(unsigned size);
    // The text at that pixel size; the first preview is kept and returned for
    // every later call.
    FontPreview preview(const std::string& text, int pixelSize);

private:
    void closeFace();
    void swap(Font& other) noexcept;
    void drawPreview(const std::vector<unsigned int>& codes, int top);

    std::string mFile;
    int mStyle = 0;
    std::string mFamily;
    FT_Face mFace = nullptr;
    // The face reads these bytes for as long as it lives.
    std::vector<char> mData;
    std::vector<unsigned char> mPreview;
    int mPreviewWidth = 0;
    int mPreviewHeight = 0;
    bool mMonoSpaced = false;
    std::unordered_map<unsigned, FontRender> mRenderers;

    static FT_Library mLibrary;
    static bool mInitDone;
};

} // namespace Quarn2D

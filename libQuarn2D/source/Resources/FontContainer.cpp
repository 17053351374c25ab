// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontContainer.h"

#include "Foundation/Directory.h"
#include "Foundation/MiscString.h"

#include <sys/stat.h>
#include <utility>

namespace Quarn2D {

namespace {

// The product's own font, shipped in the product font directory.
const char* const kFallbackFamily = "DejaVu Sans";
// The style code that goes with the product family when a requested family or style is not held;
// code 1 is regular in Font's style table.
const int kFallbackStyle = 1;

} // namespace

FontContainer& FontContainer::instance()
{
    // A function-local static, built on the first call, so the whole process shares one store.
    static FontContainer store;
    return store;
}

void FontContainer::addPath(std::string dir)
{
    // A std::set: a directory string added twice is held once and scanned once.
    mPaths.insert(std::move(dir));
}

void FontContainer::scanFonts()
{
    // Directories are visited in the set's sorted order, and that order decides which file of a
    // family and style is met first and kept.
    for (const std::string& dir : mPaths)
        scanFonts(dir);
}

void FontContainer::scanFonts(const std::string& dir)
{
    // A family that fell back to the product font may be held now.
    mLastFont = nullptr;
    for (const std::string& path : Directory(dir).entryList(true)) {
        const std::string suffix = Misc::StringSection(path, ".", -1, -1);
        if (suffix != "ttf" && suffix != "TTF")
            continue;
        struct stat status;
        // When stat fails, no stamp is kept and the file is read again on every scan.
        if (stat(path.c_str(), &status) == 0) {
            const FileStamp stamp{static_cast<unsigned long long>(status.st_dev),
                                  static_cast<unsigned long long>(status.st_ino),
                                  static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
                                  static_cast<long long>(status.st_mtim.tv_nsec)};
            // A file whose device, inode, size and modification time all match the last scan is
            // skipped, whether or not it was kept then.
            const auto seen = mScanned.find(path);
            if (seen != mScanned.end() && seen->second == stamp)
                continue;
            // The stamp is stored before the read, so an unreadable file or a duplicate style is
            // not read again until the file changes.
            mScanned[path] = stamp;
        }
        Font font;
        if (!font.readFont(path))
            continue;
        auto& styles = mFamilies[font.family()].styles;
        // The first file of a family and style wins; a later one is dropped and does not appear in
        // files().
        if (styles.count(font.style()))
            continue;
        // Family and style are copied into the entry before the font is moved into the map.
        const FontFile entry{font.family(), path, font.style()};
        styles.emplace(font.style(), std::move(font));
        mFiles[path] = entry;
    }
}

Font* FontContainer::find(const std::string& family, int style)
{
    const auto f = mFamilies.find(family);
    if (f == mFamilies.end() || f->second.styles.empty())
        return nullptr;
    auto& styles = f->second.styles;
    // -1 takes begin(), the smallest style code held; with regular and bold held, that is 1.
    if (style == -1)
        return &styles.begin()->second;
    const auto s = styles.find(style);
    return s == styles.end() ? nullptr : &s->second;
}

Font& FontContainer::font(const std::string& family, int style)
{
    // The cache compares the requested family and style, so a request that fell back is answered
    // from the cache without another search.
    if (mLastFont && style == mLastStyle && family == mLastFamily)
        return *mLastFont;
    // Without a fallback every text in a family that is not installed would
    // measure 0 x 0 and vanish; the record keeps the family it names.
    Font* f = find(family, style);
    // The order is the requested font, then the product family in regular, then the empty
    // mDefaultFont, so a reference is always returned.
    if (!f)
        f = find(kFallbackFamily, kFallbackStyle);
    if (!f)
        f = &mDefaultFont;
    // Map nodes stay put until the store is cleared or grows.
    mLastFamily = family;
    mLastStyle = style;
    mLastFont = f;
    return *f;
}

FontRender& FontContainer::renderer(const std::string& family, int style, unsigned size)
{
    return font(family, style).renderer(size);
}

bool FontContainer::monoSpaced(const std::string& family) const
{
    const auto f = mFamilies.find(family);
    if (f == mFamilies.end())
        return false;
    // True when any one style of the family is monospaced.
    for (const auto& s : f->second.styles)
        if (s.second.monoSpaced())
            return true;
    return false;
}

int FontContainer::styles(const std::string& family) const
{
    const auto f = mFamilies.find(family);
    if (f == mFamilies.end())
        return 0;
    int bits = 0;
    // For example, regular (1) and bold italic (8) give 9.
    for (const auto& s : f->second.styles)
        bits |= s.first;
    return bits;
}

std::vector<std::string> FontContainer::families() const
{
    std::vector<std::string> names;
    // Names come out in the map's sorted order.
    for (const auto& f : mFamilies)
        names.push_back(f.first);
    return names;
}

std::vector<FontContainer::FontFile> FontContainer::files() const
{
    std::vector<FontFile> list;
    for (const auto& f : mFiles)
        list.push_back(f.second);
    return list;
}

void FontContainer::clear()
{
    // The cached pointer is dropped first because the fonts it points into are destroyed next;
    // mPaths is kept.
    mLastFont = nullptr;
    mFamilies.clear();
    mFiles.clear();
    mScanned.clear();
}

bool FontContainer::FileStamp::operator==(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && seconds == other.seconds &&
           nanoseconds == other.nanoseconds;
}

} // namespace Quarn2D

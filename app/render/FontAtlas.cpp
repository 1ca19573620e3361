/*
 * Turns code points into texture rectangles and metrics, filling one texture as text asks for
 * glyphs. A lookup searches the sorted cache first; on a miss it takes the glyph's distance bitmap
 * from the glyph maker, finds room on a shelf, uploads it and caches the entry. Since a miss
 * uploads, even a const lookup needs the GL context current and may change the bound texture.
 */
#include "app/render/FontAtlas.h"

#include <algorithm>
#include <stdexcept>

namespace rv {

namespace {
constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;
constexpr float kBakeEmPixels = 40.0f;
constexpr int kPadding = 6;
constexpr unsigned char kEdgeValue = 128;
// The distance value falls from 128 on the edge to 0 exactly kPadding pixels outside it: 128 / 6
// is about 21.3 a pixel.
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr uint32_t kMissing = '?';

}  // namespace

// Each glyph leaves one empty texel to its right and below, so linear filtering does not pick up a
// neighbour. The row height is that of its tallest glyph so far, and a new row starts beneath it.
// False means no room below, with outX and outY untouched.
bool FontAtlas::Shelf::Place(int width, int height, int& outX, int& outY) {
    if (x + width + 1 > kAtlasWidth) {
        x = 1;
        y += rowHeight + 1;
        rowHeight = 0;
    }
    if (y + height + 1 > kAtlasHeight) return false;
    outX = x;
    outY = y;
    x += width + 1;
    rowHeight = std::max(rowHeight, height);
    return true;
}

FontAtlas::FontAtlas(const std::filesystem::path& ttfFile) : FontAtlas(MakeGlyphs(ttfFile)) {}

GlyphSdfs FontAtlas::MakeGlyphs(const std::filesystem::path& ttfFile) {
    return GlyphSdfs(ttfFile, kBakeEmPixels, kPadding, kEdgeValue, kDistanceScale);
}

FontAtlas::FontAtlas(GlyphSdfs glyphs) : sdfs_(std::move(glyphs)) {
    ascent_ = sdfs_.Ascent();
    descent_ = sdfs_.Descent();
    lineHeight_ = sdfs_.LineHeight();

    // Starts empty: far outside every glyph, which is what sampling between glyphs must read.
    const std::vector<unsigned char> empty(size_t(kAtlasWidth) * kAtlasHeight, 0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphs_.reserve(128);
    // Must come after the texture exists, since making a glyph uploads to it, and before any
    // lookup: Make falls back on this entry without checking that it is there.
    Make(kMissing);
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture_); }

float FontAtlas::EdgeValue() { return kEdgeValue / 255.0f; }
float FontAtlas::ValuePerEm() { return kDistanceScale * kBakeEmPixels / 255.0f; }
// 0.8 * 6 / 40 = 0.12 em; staying short of the full padding keeps the outline's threshold at about
// 0.1, above the 0 of empty texels.
float FontAtlas::MaxOutlineEm() { return 0.8f * kPadding / kBakeEmPixels; }
float FontAtlas::PaddingEm() { return kPadding / kBakeEmPixels; }

const FontAtlas::Glyph* FontAtlas::Cached(uint32_t codePoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codePoint,
                               [](const Entry& e, uint32_t value) { return e.codePoint < value; });
    return it != glyphs_.end() && it->codePoint == codePoint ? &it->glyph : nullptr;
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codePoint) const {
    if (const Glyph* glyph = Cached(codePoint)) return *glyph;
    return Make(codePoint);
}

// The returned reference points into a sorted vector, so making another glyph may move or
// overwrite what it refers to. Copy the glyph if it must outlast the next lookup.
const FontAtlas::Glyph& FontAtlas::Make(uint32_t codePoint) const {
    const GlyphSdfs::Sdf sdf = sdfs_.Take(codePoint);
    if (sdf.missing) return *Cached(kMissing);
    Entry entry{codePoint, {}};
    entry.glyph.advance = sdf.advance;
    int x = 0, y = 0;
    // A full atlas leaves further glyphs blank but still spaced.
    if (!sdf.pixels.empty() && shelf_.Place(sdf.width, sdf.height, x, y)) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, sdf.width, sdf.height, GL_RED, GL_UNSIGNED_BYTE, sdf.pixels.data());
        Glyph& g = entry.glyph;
        g.u0 = float(x) / kAtlasWidth;
        g.v0 = float(y) / kAtlasHeight;
        g.u1 = float(x + sdf.width) / kAtlasWidth;
        g.v1 = float(y + sdf.height) / kAtlasHeight;
        g.left = float(sdf.xOffset) / kBakeEmPixels;
        // The bitmap's offset runs y down and the glyph's y up, hence the sign: an offset of -30
        // pixels gives a top of 30 / 40 = 0.75 em.
        g.top = float(-sdf.yOffset) / kBakeEmPixels;
        g.width = float(sdf.width) / kBakeEmPixels;
        g.height = float(sdf.height) / kBakeEmPixels;
    }
    auto at = std::lower_bound(glyphs_.begin(), glyphs_.end(), codePoint,
                               [](const Entry& e, uint32_t value) { return e.codePoint < value; });
    return glyphs_.insert(at, entry)->glyph;
}

// Needs `at` below the text's size. A bad lead byte or a cut-off sequence uses up one byte; a bad
// continuation byte is left in place, to be read as the start of the next code point.
uint32_t FontAtlas::NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + size_t(extra) > text.size()) return '?';
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t point = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(at) & 0xC0) != 0x80) return '?';
        point = (point << 6) | (byte(at++) & 0x3F);
    }
    return point;
}

}  // namespace rv

#include "app/render/FontAtlas.h"

#include <algorithm>
#include <stdexcept>

#include <stb_truetype.h>

#include "game/content/FontFile.h"

namespace rv {

namespace {
constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;
constexpr float kBakeEmPixels = 40.0f;
constexpr int kPadding = 6;
constexpr unsigned char kEdgeValue = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr uint32_t kMissing = '?';

}  // namespace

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

FontAtlas::FontAtlas(const std::filesystem::path& ttfFile)
    : ttf_(FontFile::Read(ttfFile, ttfFile.filename().string())), font_(new stbtt_fontinfo) {
    if (!stbtt_InitFont(font_.get(), ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0)))
        throw std::runtime_error("not a TrueType font: " + ttfFile.string());
    glyphCount_ = FontFile::GlyphCount(ttf_);
    scale_ = stbtt_ScaleForMappingEmToPixels(font_.get(), kBakeEmPixels);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font_.get(), &ascent, &descent, &lineGap);
    const float toEm = scale_ / kBakeEmPixels;
    ascent_ = float(ascent) * toEm;
    descent_ = float(descent) * toEm;
    lineHeight_ = float(ascent - descent + lineGap) * toEm;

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
    Make(kMissing);
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture_); }

float FontAtlas::EdgeValue() { return kEdgeValue / 255.0f; }
float FontAtlas::ValuePerEm() { return kDistanceScale * kBakeEmPixels / 255.0f; }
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

const FontAtlas::Glyph& FontAtlas::Make(uint32_t codePoint) const {
    int index = stbtt_FindGlyphIndex(font_.get(), int(codePoint));
    if (index >= glyphCount_) index = 0;  // a character map pointing past the glyphs
    if (index == 0 && codePoint != ' ' && codePoint != kMissing) return *Cached(kMissing);
    Entry entry{codePoint, {}};
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(font_.get(), index, &advance, &bearing);
    entry.glyph.advance = float(advance) * scale_ / kBakeEmPixels;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(font_.get(), scale_, index, kPadding, kEdgeValue, kDistanceScale, &w, &h, &xoff, &yoff);
    int x = 0, y = 0;
    if (sdf && shelf_.Place(w, h, x, y)) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, sdf);
        Glyph& g = entry.glyph;
        g.u0 = float(x) / kAtlasWidth;
        g.v0 = float(y) / kAtlasHeight;
        g.u1 = float(x + w) / kAtlasWidth;
        g.v1 = float(y + h) / kAtlasHeight;
        g.left = float(xoff) / kBakeEmPixels;
        g.top = float(-yoff) / kBakeEmPixels;
        g.width = float(w) / kBakeEmPixels;
        g.height = float(h) / kBakeEmPixels;
    }
    // A full atlas leaves further glyphs blank but still spaced.
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    auto at = std::lower_bound(glyphs_.begin(), glyphs_.end(), codePoint,
                               [](const Entry& e, uint32_t value) { return e.codePoint < value; });
    return glyphs_.insert(at, entry)->glyph;
}

uint32_t FontAtlas::NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + size_t(extra) > text.size()) return '?';
    uint32_t point = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(at) & 0xC0) != 0x80) return '?';
        point = (point << 6) | (byte(at++) & 0x3F);
    }
    return point;
}

}  // namespace rv

/*
 * Loads a font once and renders single glyphs from it as distance bitmaps, either in bulk ahead of
 * time or on demand. Bitmaps made ahead wait in a list sorted by code point until Take moves them
 * out; anything not waiting there is made on the spot by the same Make, so both ways give equal
 * results. The object does no locking: MakeAhead must have returned before another thread calls
 * Take.
 */
#include "app/render/GlyphSdfs.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <stb_truetype.h>

#include "app/render/FontAtlas.h"
#include "game/content/FontFile.h"

namespace rv {

namespace {
constexpr uint32_t kMissing = '?';

auto ByCodePoint() {
    return [](const auto& made, uint32_t codePoint) { return made.codePoint < codePoint; };
}
}  // namespace

GlyphSdfs::GlyphSdfs(const std::filesystem::path& ttfFile, float bakeEmPixels, int padding, unsigned char edgeValue,
                     float distanceScale)
    : ttf_(FontFile::Read(ttfFile, ttfFile.filename().string())),
      font_(new stbtt_fontinfo),
      bakeEmPixels_(bakeEmPixels),
      padding_(padding),
      edgeValue_(edgeValue),
      distanceScale_(distanceScale) {
    if (!stbtt_InitFont(font_.get(), ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0)))
        throw std::runtime_error("not a TrueType font: " + ttfFile.string());
    glyphCount_ = FontFile::GlyphCount(ttf_);
    scale_ = stbtt_ScaleForMappingEmToPixels(font_.get(), bakeEmPixels_);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font_.get(), &ascent, &descent, &lineGap);
    // Font units times scale_ are bake pixels, and dividing by the pixels per em leaves em units
    // that do not depend on the bake size.
    const float toEm = scale_ / bakeEmPixels_;
    ascent_ = float(ascent) * toEm;
    descent_ = float(descent) * toEm;
    lineHeight_ = float(ascent - descent + lineGap) * toEm;
}

GlyphSdfs::~GlyphSdfs() = default;
// The font info keeps a raw pointer into the file's bytes. Moving the vector hands over its heap
// block without copying, so that pointer stays good; a copied object would need stbtt_InitFont
// again.
GlyphSdfs::GlyphSdfs(GlyphSdfs&&) noexcept = default;
GlyphSdfs& GlyphSdfs::operator=(GlyphSdfs&&) noexcept = default;

void GlyphSdfs::MakeAhead(std::string_view text, int threads) {
    std::vector<Ahead> made;
    for (size_t at = 0; at < text.size();) {
        const uint32_t codePoint = FontAtlas::NextCodePoint(text, at);
        auto place = std::lower_bound(made.begin(), made.end(), codePoint, ByCodePoint());
        // Inserting at the lower bound keeps the list sorted and free of repeats, which the merge
        // below and the later binary searches rely on.
        if ((place == made.end() || place->codePoint != codePoint) && !IsMadeAhead(codePoint))
            made.insert(place, {codePoint, {}});
    }
    // Every threads-th glyph to each thread: the glyphs of a text are much alike in work.
    const size_t shares = std::clamp<size_t>(size_t(std::max(threads, 1)), 1, std::max<size_t>(made.size(), 1));
    // Threads need no lock here: each writes its own elements, the vector keeps its size until all
    // are joined, and Make only reads the font.
    const auto makeShare = [this, &made, shares](size_t first) {
        for (size_t i = first; i < made.size(); i += shares) made[i].sdf = Make(made[i].codePoint);
    };
    std::vector<std::thread> helpers;
    for (size_t share = 1; share < shares; ++share) helpers.emplace_back(makeShare, share);
    makeShare(0);
    for (std::thread& helper : helpers) helper.join();

    std::vector<Ahead> all;
    all.reserve(ahead_.size() + made.size());
    std::merge(std::make_move_iterator(ahead_.begin()), std::make_move_iterator(ahead_.end()),
               std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()), std::back_inserter(all),
               [](const Ahead& a, const Ahead& b) { return a.codePoint < b.codePoint; });
    ahead_ = std::move(all);
}

bool GlyphSdfs::IsMadeAhead(uint32_t codePoint) const {
    auto made = std::lower_bound(ahead_.begin(), ahead_.end(), codePoint, ByCodePoint());
    return made != ahead_.end() && made->codePoint == codePoint;
}

// Hands the bitmap over and drops its entry, so a second Take of the same code point renders it
// again; the caller is expected to keep what it gets.
GlyphSdfs::Sdf GlyphSdfs::Take(uint32_t codePoint) {
    auto made = std::lower_bound(ahead_.begin(), ahead_.end(), codePoint, ByCodePoint());
    if (made == ahead_.end() || made->codePoint != codePoint) return Make(codePoint);
    Sdf sdf = std::move(made->sdf);
    ahead_.erase(made);
    return sdf;
}

GlyphSdfs::Sdf GlyphSdfs::Make(uint32_t codePoint) const {
    Sdf sdf;
    int index = stbtt_FindGlyphIndex(font_.get(), int(codePoint));
    if (index >= glyphCount_) index = 0;  // a character map pointing past the glyphs
    // Index 0 is the font's own missing-glyph shape. Space and '?' are let through even then, so
    // '?' is never reported missing and the atlas can always fall back on it.
    if (index == 0 && codePoint != ' ' && codePoint != kMissing) {
        sdf.missing = true;
        return sdf;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(font_.get(), index, &advance, &bearing);
    sdf.advance = float(advance) * scale_ / bakeEmPixels_;
    unsigned char* pixels = stbtt_GetGlyphSDF(font_.get(), scale_, index, padding_, edgeValue_, distanceScale_,
                                              &sdf.width, &sdf.height, &sdf.xOffset, &sdf.yOffset);
    // A glyph without an outline, such as a space, yields no bitmap; it keeps its advance, so text
    // still moves on.
    if (pixels) {
        sdf.pixels.assign(pixels, pixels + size_t(sdf.width) * size_t(sdf.height));
        stbtt_FreeSDF(pixels, nullptr);
    } else {
        sdf.width = sdf.height = sdf.xOffset = sdf.yOffset = 0;
    }
    return sdf;
}

}  // namespace rv

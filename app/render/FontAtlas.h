#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>

#include "app/render/GlyphSdfs.h"

namespace rv {

// The game's font as a signed-distance atlas: one small texture that stays sharp at every text
// size and lets the outline and the letters share the same glyphs. A glyph is made with
// stb_truetype the first time some text needs it (or taken from those made ahead), so start-up
// pays only for the letters the first screen shows.
class FontAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float left = 0, top = 0, width = 0, height = 0;  // in em units, from the pen, y up
        float advance = 0;                               // in em units
    };

    explicit FontAtlas(const std::filesystem::path& ttfFile);
    // An atlas of glyphs some of which may be made ahead (GlyphSdfs::MakeAhead).
    explicit FontAtlas(GlyphSdfs glyphs);
    // The font's glyphs as this atlas makes them, to make some ahead without a GL context.
    static GlyphSdfs MakeGlyphs(const std::filesystem::path& ttfFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph of a code point, made on first use; one the font lacks reads as '?'.
    const Glyph& Find(uint32_t codePoint) const;
    float Ascent() const { return ascent_; }    // em units
    float Descent() const { return descent_; }  // em units, negative
    float LineHeight() const { return lineHeight_; }
    GLuint Texture() const { return texture_; }
    size_t GlyphsMade() const { return glyphs_.size(); }

    // The atlas value on a glyph's edge, and how much it falls per em outwards: an outline of
    // t em follows the value EdgeValue() - t * ValuePerEm(), up to MaxOutlineEm().
    static float EdgeValue();
    static float ValuePerEm();
    static float MaxOutlineEm();
    // How far a glyph's tile reaches past its letter on every side, in em units.
    static float PaddingEm();

    // Decodes one UTF-8 code point at `at` and moves past it; bad bytes read as '?'.
    static uint32_t NextCodePoint(std::string_view text, size_t& at);

private:
    struct Entry {
        uint32_t codePoint;
        Glyph glyph;
    };
    // Shelf packing: glyphs left to right, a new row when the current one is full.
    struct Shelf {
        int x = 1, y = 1, rowHeight = 0;
        bool Place(int width, int height, int& outX, int& outY);
    };

    const Glyph* Cached(uint32_t codePoint) const;
    const Glyph& Make(uint32_t codePoint) const;

    mutable GlyphSdfs sdfs_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    GLuint texture_ = 0;
    // The cache behind Find: filling it changes nothing anyone can see but the speed.
    mutable std::vector<Entry> glyphs_;  // sorted by code point
    mutable Shelf shelf_;
};

}  // namespace rv

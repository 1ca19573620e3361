#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace rv {

// The game's font as signed-distance glyph bitmaps, made with stb_truetype. It touches no GL,
// so a front end can make the glyphs its first screen needs on another thread while its window
// opens (MakeAhead); the font atlas takes each glyph from here the first time text needs it and
// places it then, in the same order and at the same place as when it is made on the spot.
class GlyphSdfs {
public:
    struct Sdf {
        bool missing = false;  // the font has no such glyph: it is drawn as the missing glyph
        float advance = 0;     // in em units
        int width = 0, height = 0, xOffset = 0, yOffset = 0;  // atlas pixels, from the pen, y down
        std::vector<unsigned char> pixels;                    // width x height, row by row
    };

    // The glyphs are made at an em of bakeEmPixels, their distance field reaching `padding`
    // pixels past the outline, with `edgeValue` on it, falling by distanceScale a pixel.
    GlyphSdfs(const std::filesystem::path& ttfFile, float bakeEmPixels, int padding, unsigned char edgeValue,
              float distanceScale);
    ~GlyphSdfs();
    GlyphSdfs(GlyphSdfs&&) noexcept;
    GlyphSdfs& operator=(GlyphSdfs&&) noexcept;

    float Ascent() const { return ascent_; }    // em units
    float Descent() const { return descent_; }  // em units, negative
    float LineHeight() const { return lineHeight_; }

    // Makes the glyphs of every code point in `text` (UTF-8) that is not made yet, shared out
    // between `threads` threads (this one among them): each glyph is made from the font alone.
    void MakeAhead(std::string_view text, int threads = 1);
    // The glyph of a code point, made ahead or made now.
    Sdf Take(uint32_t codePoint);
    size_t MadeAhead() const { return ahead_.size(); }

private:
    struct Ahead {
        uint32_t codePoint;
        Sdf sdf;
    };
    Sdf Make(uint32_t codePoint) const;
    bool IsMadeAhead(uint32_t codePoint) const;

    std::vector<unsigned char> ttf_;
    int glyphCount_ = 0;
    std::unique_ptr<stbtt_fontinfo> font_;
    float bakeEmPixels_, scale_ = 0;
    int padding_;
    unsigned char edgeValue_;
    float distanceScale_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::vector<Ahead> ahead_;  // sorted by code point
};

}  // namespace rv

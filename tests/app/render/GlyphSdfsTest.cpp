// Glyphs made ahead, off the thread that draws: the same bitmaps, placed where the atlas would
// have placed them on the spot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/render/FontAtlas.h"
#include "app/render/GlyphSdfs.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

// 'A' and 'g' (a descender), a space (no pixels), the missing-glyph sign, a euro sign (two
// UTF-8 continuation bytes) and a private-use point the font lacks.
const std::vector<uint32_t> kCodePoints = {'A', 'g', ' ', '?', 0x20AC, 0xE123};
constexpr const char* kText = "Ag ?\xE2\x82\xAC\xEE\x84\xA3";

void ExpectSame(const GlyphSdfs::Sdf& ahead, const GlyphSdfs::Sdf& onTheSpot) {
    EXPECT_EQ(ahead.missing, onTheSpot.missing);
    EXPECT_EQ(ahead.advance, onTheSpot.advance);
    EXPECT_EQ(ahead.width, onTheSpot.width);
    EXPECT_EQ(ahead.height, onTheSpot.height);
    EXPECT_EQ(ahead.xOffset, onTheSpot.xOffset);
    EXPECT_EQ(ahead.yOffset, onTheSpot.yOffset);
    EXPECT_EQ(ahead.pixels, onTheSpot.pixels);
}

TEST(GlyphSdfs, AGlyphMadeAheadIsTheGlyphMadeOnTheSpot) {
    // On this thread alone, and shared out between threads (more of them than glyphs, too).
    for (int threads : {1, 3, 16}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        GlyphSdfs ahead = FontAtlas::MakeGlyphs(RAILVEX_FONT_FILE);
        GlyphSdfs onTheSpot = FontAtlas::MakeGlyphs(RAILVEX_FONT_FILE);
        ahead.MakeAhead("gA", threads);
        ahead.MakeAhead(kText, threads);
        ahead.MakeAhead("gA", threads);  // each made once
        ASSERT_EQ(ahead.MadeAhead(), kCodePoints.size());
        for (uint32_t codePoint : kCodePoints) {
            SCOPED_TRACE("U+" + std::to_string(codePoint));
            const GlyphSdfs::Sdf sdf = ahead.Take(codePoint);
            ExpectSame(sdf, onTheSpot.Take(codePoint));
            EXPECT_EQ(sdf.missing, codePoint == 0xE123);
            EXPECT_EQ(sdf.pixels.empty(), codePoint == ' ' || codePoint == 0xE123);
        }
        EXPECT_EQ(ahead.MadeAhead(), 0u) << "a glyph taken is handed over, not kept twice";
        ExpectSame(ahead.Take('A'), onTheSpot.Take('A'));  // and made again when asked again
    }
}

// The atlas places glyphs in the order text first asks for them, made ahead or not.
TEST(GlyphSdfs, AnAtlasOfGlyphsMadeAheadPlacesThemAsOneThatMakesThemOnTheSpot) {
    test::GlContext gl{{64, 64}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    GlyphSdfs glyphs = FontAtlas::MakeGlyphs(RAILVEX_FONT_FILE);
    glyphs.MakeAhead("zyx ?Ag");
    const FontAtlas ahead(std::move(glyphs));
    const FontAtlas onTheSpot(RAILVEX_FONT_FILE);
    for (uint32_t codePoint : std::vector<uint32_t>{'g', 'z', 'A', 'W', 'x', 0xE123}) {
        SCOPED_TRACE("U+" + std::to_string(codePoint));
        const FontAtlas::Glyph& a = ahead.Find(codePoint);
        const FontAtlas::Glyph& b = onTheSpot.Find(codePoint);
        EXPECT_EQ(a.u0, b.u0);
        EXPECT_EQ(a.v0, b.v0);
        EXPECT_EQ(a.u1, b.u1);
        EXPECT_EQ(a.v1, b.v1);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.advance, b.advance);
    }
    EXPECT_EQ(ahead.GlyphsMade(), onTheSpot.GlyphsMade());
    EXPECT_EQ(ahead.Ascent(), onTheSpot.Ascent());
    EXPECT_EQ(ahead.LineHeight(), onTheSpot.LineHeight());
}

}  // namespace
}  // namespace rv

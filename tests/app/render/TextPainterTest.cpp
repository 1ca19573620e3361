// Text from the font atlas: made on demand, wrapped, aligned and outlined.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/render/FontAtlas.h"
#include "app/render/TextPainter.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

// The target is square, so this one number serves as its width, its height and the argument of
// WindowSpace.
constexpr int kSide = 200;

struct TextPainterTest : ::testing::Test {
    // Members are built top down and destroyed bottom up, so the context is there before anything
    // that draws and outlasts it all. The three below stay empty until SetUp has seen that the
    // context is ready. The painter refers to both font and batch, and the batch to the font's
    // texture, hence their order.
    test::GlContext gl{{kSide, kSide}};
    std::optional<FontAtlas> font;
    std::optional<UiBatch> batch;
    std::optional<TextPainter> text;

    void SetUp() override {
        ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
        font.emplace(RAILVEX_FONT_FILE);
        batch.emplace(font->Texture());
        text.emplace(*font, *batch);
    }
};

TEST_F(TextPainterTest, GlyphsAreMadeTheFirstTimeTextNeedsThem) {
    // Counts are taken relative to this, since the atlas may hold glyphs before any text asks for
    // them.
    const size_t atStart = font->GlyphsMade();
    text->Width("HELLO", 40, 1000);
    EXPECT_EQ(font->GlyphsMade(), atStart + 4) << "H, E, L and O, each once";
    text->Width("HOLE", 40, 1000);
    EXPECT_EQ(font->GlyphsMade(), atStart + 4);
    EXPECT_EQ(font->Find(0x4E00).advance, font->Find('?').advance) << "a letter the font lacks shows as '?'";
}

TEST_F(TextPainterTest, LinesBreakAtWordsThatDoNotFitAndAtNewlines) {
    const float hello = text->Width("HELLO", 40, 1000);
    EXPECT_GT(hello, 40.0f);
    // One unit more than a word leaves no room for the space and a second word, so the text breaks
    // in two and Width gives its widest line, a single HELLO.
    EXPECT_FLOAT_EQ(text->Width("HELLO HELLO", 40, hello + 1), hello);
    // Unbroken, the line also holds the space, which makes it wider than the two words alone.
    EXPECT_GT(text->Width("HELLO HELLO", 40, 1000), 2 * hello);
    EXPECT_FLOAT_EQ(text->Width("HI\nHELLO", 40, 1000), hello);
    EXPECT_FLOAT_EQ(text->Width("HELLOHELLO", 40, 10), 2 * hello) << "a word too long for any line stays whole";
}

TEST_F(TextPainterTest, CentredLetterWithItsOutlineAround) {
    batch->Begin(glm::vec2(kSide));
    const TextPainter::Style style{80, TextAlignment::MiddleCenter, {1, 1, 1, 1}, 6, {1, 0, 0, 1}};
    text->Draw(UiBatch::WindowSpace(kSide), {{0, 0}, {200, 200}}, "I", style);
    // Text drawn above is only queued: clearing here wipes the target, not the letter, which
    // reaches it with batch->Draw().
    gl.Clear();
    batch->Draw();
    EXPECT_EQ(gl.Pixel(100, 100), glm::ivec4(255)) << "the stem of the I, in the middle of the box";
    const glm::ivec4 beside = gl.Pixel(100 + 10, 100);  // past the stem, within the 6 px outline
    EXPECT_GT(beside.x, 200);
    // White would have a high green too, so a low one tells the outline from the stem.
    EXPECT_LT(beside.y, 60);
    EXPECT_EQ(gl.Pixel(100 + 16, 100).w, 0) << "clear beyond the outline";
    EXPECT_EQ(gl.Pixel(100, 10).w, 0) << "clear above the letter";
}

// Letter and outline come in one pass, but must look as when every outline of a text was laid
// first and the letters over them: the outline of each T reaches back over the bar of the T
// before it, which must stay white.
TEST_F(TextPainterTest, OneOutlinedPassLooksLikeTheOutlinesUnderTheLetters) {
    const glm::mat3 toScreen = UiBatch::WindowSpace(kSide);
    const UiBatch::Box box{{0, 0}, {200, 200}};
    const glm::vec4 white{1, 1, 1, 1}, red{1, 0, 0, 1}, clear{0};
    const std::string_view words = "TTTT\nWAVY";
    // All layers go into one batch, in list order, so the second style's letters land over the
    // first style's outlines.
    auto shoot = [&](std::initializer_list<TextPainter::Style> layers) {
        batch->Begin(glm::vec2(kSide));
        for (const TextPainter::Style& style : layers) text->Draw(toScreen, box, words, style);
        gl.Clear();
        batch->Draw();
        return gl.Pixels();
    };
    const std::vector<unsigned char> onePass = shoot({{56, TextAlignment::MiddleCenter, white, 6, red}});
    const std::vector<unsigned char> layered =
        shoot({{56, TextAlignment::MiddleCenter, clear, 6, red}, {56, TextAlignment::MiddleCenter, white, 0, red}});
    int differing = 0, whites = 0, reds = 0;
    for (size_t i = 0; i < onePass.size(); i += 4) {
        // This counts colour channels, not pixels, and lets each differ by up to 3 of 255 for
        // rounding.
        for (size_t c = 0; c < 4; ++c) differing += std::abs(int(onePass[i + c]) - int(layered[i + c])) > 3;
        whites += onePass[i] > 250 && onePass[i + 1] > 250;
        reds += onePass[i] > 250 && onePass[i + 1] < 5;
    }
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also match, so both colours must show in quantity.
    EXPECT_GT(whites, 1000) << "the letters";
    EXPECT_GT(reds, 1000) << "the outlines";
}

}  // namespace
}  // namespace rv

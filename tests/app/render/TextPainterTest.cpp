// Text from the font atlas: made on demand, wrapped, aligned and outlined.
#include <gtest/gtest.h>

#include <optional>

#include "app/render/FontAtlas.h"
#include "app/render/TextPainter.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

constexpr int kSide = 200;

struct TextPainterTest : ::testing::Test {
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
    EXPECT_FLOAT_EQ(text->Width("HELLO HELLO", 40, hello + 1), hello);
    EXPECT_GT(text->Width("HELLO HELLO", 40, 1000), 2 * hello);
    EXPECT_FLOAT_EQ(text->Width("HI\nHELLO", 40, 1000), hello);
    EXPECT_FLOAT_EQ(text->Width("HELLOHELLO", 40, 10), 2 * hello) << "a word too long for any line stays whole";
}

TEST_F(TextPainterTest, CentredLetterWithItsOutlineAround) {
    batch->Begin(glm::vec2(kSide));
    const TextPainter::Style style{80, TextAlignment::MiddleCenter, {1, 1, 1, 1}, 6, {1, 0, 0, 1}};
    text->Draw(UiBatch::WindowSpace(kSide), {{0, 0}, {200, 200}}, "I", style);
    gl.Clear();
    batch->Draw();
    EXPECT_EQ(gl.Pixel(100, 100), glm::ivec4(255)) << "the stem of the I, in the middle of the box";
    const glm::ivec4 beside = gl.Pixel(100 + 10, 100);  // past the stem, within the 6 px outline
    EXPECT_GT(beside.x, 200);
    EXPECT_LT(beside.y, 60);
    EXPECT_EQ(gl.Pixel(100 + 16, 100).w, 0) << "clear beyond the outline";
    EXPECT_EQ(gl.Pixel(100, 10).w, 0) << "clear above the letter";
}

}  // namespace
}  // namespace rv

/*
 * Begin draws the scene before it starts the 2D batch that both painters share, and End draws that
 * batch, so every Begin needs its End for the widgets to show.
 */
#include "app/render/FrameRenderer.h"

#include "engine/Runtime.h"

namespace rv {

FrameRenderer::FrameRenderer(const std::filesystem::path& fontFile) : FrameRenderer(FontAtlas::MakeGlyphs(fontFile)) {}

FrameRenderer::FrameRenderer(GlyphSdfs glyphs)
    : font_(std::move(glyphs)), ui_(font_.Texture()), text_(font_, ui_), canvases_(ui_, text_), gui_(ui_, text_) {}

void FrameRenderer::Begin(Runtime& runtime, glm::ivec2 framebufferSize) {
    scene_.Draw(runtime, framebufferSize);
    ui_.Begin(glm::vec2(framebufferSize));
    canvases_.Draw(runtime.GetUi());
    gui_.Draw(runtime.GetGui(), float(framebufferSize.y));
}

void FrameRenderer::End() { ui_.Draw(); }

}  // namespace rv

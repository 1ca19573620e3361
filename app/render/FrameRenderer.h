#pragma once
#include <filesystem>

#include <glm/glm.hpp>

#include "app/render/CanvasPainter.h"
#include "app/render/FontAtlas.h"
#include "app/render/GuiPainter.h"
#include "app/render/SceneRenderer.h"
#include "app/render/TextPainter.h"
#include "app/render/UiBatch.h"

namespace rv {

class Runtime;

// One frame of the game on screen: the 3D scene, then the canvases' widgets, then the
// immediate-mode pass. Between Begin and End a front end may add its own overlay (the
// desktop's house ads) to the 2D layer, which then lies above everything else.
class FrameRenderer {
public:
    explicit FrameRenderer(const std::filesystem::path& fontFile);
    // With the font's glyphs, some perhaps made ahead (FontAtlas::MakeGlyphs).
    explicit FrameRenderer(GlyphSdfs glyphs);

    void Begin(Runtime& runtime, glm::ivec2 framebufferSize);
    void End();

    UiBatch& Ui() { return ui_; }
    TextPainter& Text() { return text_; }
    SceneRenderer& Scene() { return scene_; }

private:
    FontAtlas font_;
    SceneRenderer scene_;
    UiBatch ui_;
    TextPainter text_;
    CanvasPainter canvases_;
    GuiPainter gui_;
};

}  // namespace rv

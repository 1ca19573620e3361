#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "app/render/FrameRenderer.h"
#include "app/screen/HouseAdPanels.h"

namespace rv {

class GameSession;

// What a front end with a screen adds to a started game session, the same for the desktop's
// window and the page's canvas: the game drawn by the renderer at the screen's size, the house
// ads' panels over it when the ads are the house ads, the real finger handed to the game unless
// a panel takes it, and the game told when the screen hides it.
class GameOnScreen {
public:
    // Needs the screen's OpenGL ES 3.0 (or WebGL 2) context current. A scripted finger plays
    // the script's holds, so the real one is then kept out.
    GameOnScreen(GameSession& game, bool scriptedFinger);
    // With the font's glyphs, some perhaps made ahead (FontAtlas::MakeGlyphs).
    GameOnScreen(GameSession& game, bool scriptedFinger, GlyphSdfs glyphs);

    // Before each frame of the session: the screen's size in pixels and the finger, where it is
    // in those pixels from the top-left corner.
    void BeginFrame(glm::ivec2 framebuffer, bool fingerHeld, glm::vec2 pointerPixels);

    // The screen hiding (false) or showing (true) the game, as the social SDK's hide-game
    // callback hears it. Hiding pauses the game at once, since no frame runs while nothing is
    // seen; showing is told at the next frame.
    void SetShown(bool shown);

    FrameRenderer& Renderer() { return renderer_; }

private:
    GameSession& game_;
    bool scriptedFinger_;
    FrameRenderer renderer_;
    std::optional<HouseAdPanels> adPanels_;
    glm::ivec2 framebuffer_{0};
    bool shown_ = true;
};

}  // namespace rv

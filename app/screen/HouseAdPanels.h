#pragma once
#include <glm/glm.hpp>

#include "app/render/TextPainter.h"
#include "app/render/UiBatch.h"

namespace rv {

class HouseAdService;
class UiInput;

// The house ads of the local ad service on screen, above everything else: the rewarded
// video's panel with its five-second countdown and a close button (closing before the end
// forfeits the reward), the interstitial whose close button comes after a second, and the
// banner strip along the bottom of the window. While a panel is up it has the finger, so
// nothing behind it is touched; a press that outlives the panel is not passed on either.
class HouseAdPanels {
public:
    // The close button, in canvas units: the top-right corner of the card.
    static constexpr glm::vec2 kCloseCentre{905, 1565};
    static constexpr float kCloseRadius = 62;

    explicit HouseAdPanels(HouseAdService& ads) : ads_(ads) {}

    // The finger of the coming frame; true when the ads took it and the game must not see it.
    bool TakeFinger(bool held, glm::vec2 canvasPoint);
    void Draw(UiBatch& ui, TextPainter& text, const UiInput& layout, double realSeconds);

private:
    bool Covering() const;
    static bool OnClose(glm::vec2 canvasPoint);
    void DrawCard(UiBatch& ui, TextPainter& text, const glm::mat3& toWindow, float scale, double realSeconds);
    void DrawCountdown(UiBatch& ui, TextPainter& text, const glm::mat3& toWindow, float scale);
    void DrawClose(UiBatch& ui, TextPainter& text, const glm::mat3& toWindow, float scale);
    void DrawBanner(UiBatch& ui, TextPainter& text, const UiInput& layout);

    HouseAdService& ads_;
    bool pressedOnClose_ = false;
    bool swallowUntilRelease_ = false;
};

}  // namespace rv

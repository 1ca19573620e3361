/*
 * Joins a running session to a real screen. BeginFrame stores the framebuffer size and feeds the
 * finger first; the session's frame then reaches the draw callback set in the constructor, which
 * uses that size to draw the game and lays the ad panels over it.
 */
#include "app/screen/GameOnScreen.h"

#include "app/common/GameSession.h"
#include "game/content/GameContent.h"
#include "platform/HouseAdService.h"
#include "platform/Platform.h"

namespace rv {

GameOnScreen::GameOnScreen(GameSession& game, bool scriptedFinger)
    : GameOnScreen(game, scriptedFinger, FontAtlas::MakeGlyphs(GameContent::Loaded().dir / GameContent::kFontFile)) {}

GameOnScreen::GameOnScreen(GameSession& game, bool scriptedFinger, GlyphSdfs glyphs)
    : game_(game), scriptedFinger_(scriptedFinger), renderer_(std::move(glyphs)) {
    if (auto* houseAds = dynamic_cast<HouseAdService*>(&Platform::Ads())) adPanels_.emplace(*houseAds);
    Runtime& runtime = game_.GetRuntime();
    // The callback holds `this` and a reference to the runtime, so this object must keep its
    // address and outlive the last draw.
    runtime.SetDrawCallback([this, &runtime] {
        renderer_.Begin(runtime, framebuffer_);
        if (adPanels_) adPanels_->Draw(renderer_.Ui(), renderer_.Text(), runtime.GetUi(), runtime.Time().unscaledTime);
        renderer_.End();
    });
}

void GameOnScreen::BeginFrame(glm::ivec2 framebuffer, bool fingerHeld, glm::vec2 pointerPixels) {
    framebuffer_ = framebuffer;
    Runtime& runtime = game_.GetRuntime();
    runtime.GetUi().SetScreenSize(glm::vec2(framebuffer));
    // The screen size is set before this return, as layout needs it under a script too.
    if (scriptedFinger_) return;
    // In play, an ad on screen has the finger before the game.
    const glm::vec2 pointer = runtime.GetUi().ScreenToCanvas(pointerPixels);
    const bool takenByAd = adPanels_ && adPanels_->TakeFinger(fingerHeld, pointer);
    runtime.GetInput().Feed(fingerHeld && !takenByAd, pointer);
}

void GameOnScreen::SetShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    Platform::Social().ReportGameShown(shown);
    if (!shown) Platform::Social().Poll();
}

}  // namespace rv

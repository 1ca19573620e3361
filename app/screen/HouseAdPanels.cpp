/*
 * Shows the local ad service's state as panels and turns the finger into a tap on their close
 * button. The service is asked afresh on each call about what is showing; the only state kept here
 * is the press being followed. TakeFinger comes before the game gets its input, and Draw comes
 * after the game's own drawing, so that the panels lie on top. Layout is in canvas units scaled to
 * pixels, while the backdrop and the banner span the real window.
 */
#include "app/screen/HouseAdPanels.h"

#include <cmath>
#include <string>

#include "app/render/CanvasPainter.h"
#include "engine/UiInput.h"
#include "game/screens/UiKit.h"
#include "platform/HouseAdService.h"

namespace rv {

namespace {
using Box = UiBatch::Box;
using Shape = UiBatch::Shape;

// The house ads wear the game's own colours.
constexpr glm::vec4 kInk = UiKit::kInk, kOrange = UiKit::kOrange, kBlue = UiKit::kBlue, kRed = UiKit::kRed,
                    kGold = UiKit::kGold;
constexpr glm::vec4 kBackdrop{0.03f, 0.04f, 0.09f, 0.93f};
constexpr glm::vec4 kCard{1, 1, 1, 1};
constexpr glm::vec4 kSky{0.55f, 0.82f, 1.0f, 1};
constexpr glm::vec4 kGrass{0.36f, 0.78f, 0.38f, 1};
constexpr glm::vec4 kGrey{0.85f, 0.87f, 0.92f, 1};
constexpr glm::vec4 kOutline{0.1f, 0.1f, 0.2f, 0.9f};
constexpr glm::vec4 kBannerColour{0.1f, 0.12f, 0.25f, 0.96f};
constexpr float kBannerHeight = 96;  // canvas units; stays clear of the lowest buttons
constexpr glm::vec2 kCountdownCentre{540, 530};
constexpr float kCountdownSize = 200;

// A box in canvas units by its centre and size, in the canvas layout space of pixels.
Box Around(glm::vec2 centre, glm::vec2 size, float scale) {
    return {(centre - size * 0.5f) * scale, (centre + size * 0.5f) * scale};
}

// The outline grows with the letters, at a twentieth of their size: 64 units at scale 0.5 are 32
// pixels with a 1.6 pixel outline.
TextPainter::Style Bold(float size, glm::vec4 colour, float scale) {
    return {size * scale, TextAlignment::MiddleCenter, colour, size * 0.05f * scale, kOutline};
}

TextPainter::Style Plain(float size, glm::vec4 colour, float scale) {
    return {size * scale, TextAlignment::MiddleCenter, colour, 0, kOutline};
}
}  // namespace

bool HouseAdPanels::Covering() const { return ads_.ShowingNow() != HouseAdService::Showing::Nothing; }

// The point must be in canvas units like the centre, not in pixels; the rim itself counts as
// inside.
bool HouseAdPanels::OnClose(glm::vec2 p) { return glm::length(p - kCloseCentre) <= kCloseRadius; }

bool HouseAdPanels::TakeFinger(bool held, glm::vec2 canvasPoint) {
    if (!Covering()) {
        pressedOnClose_ = false;
        // A finger still down from the panel's time stays hidden from the game; the frame that
        // sees it up clears the flag and returns false, so the game hears a lifted finger.
        if (swallowUntilRelease_ && !held) swallowUntilRelease_ = false;
        return swallowUntilRelease_;
    }
    // A tap is a press and a release both on the button, as on any button of the game.
    if (held && !swallowUntilRelease_) {
        // The flag stays set for the whole hold, so where the press began is judged once and
        // sliding onto the button later does not count.
        swallowUntilRelease_ = true;
        pressedOnClose_ = OnClose(canvasPoint);
    } else if (!held && swallowUntilRelease_) {
        // A release elsewhere closes nothing, so sliding off the button cancels the tap.
        if (pressedOnClose_ && OnClose(canvasPoint)) ads_.Close();
        swallowUntilRelease_ = false;
        pressedOnClose_ = false;
    }
    return true;
}

void HouseAdPanels::Draw(UiBatch& ui, TextPainter& text, const UiInput& layout, double realSeconds) {
    if (ads_.IsBannerShown() && !Covering()) DrawBanner(ui, text, layout);
    if (!Covering()) return;
    const glm::vec2 window = layout.ScreenSize();
    ui.AddShape(UiBatch::WindowSpace(window.y), {{0, 0}, window}, Shape::Rect, 0, kBackdrop);
    const glm::mat3 toWindow = CanvasPainter::CanvasToWindow(layout);
    const float scale = layout.CanvasScale();
    DrawCard(ui, text, toWindow, scale, realSeconds);
    if (ads_.ShowingNow() == HouseAdService::Showing::RewardedVideo) DrawCountdown(ui, text, toWindow, scale);
    if (ads_.CloseEnabled()) DrawClose(ui, text, toWindow, scale);
}

// The advert itself: our own game, a little train running across a sunny strip of town.
void HouseAdPanels::DrawCard(UiBatch& ui, TextPainter& text, const glm::mat3& toWindow, float scale,
                             double realSeconds) {
    const bool rewarded = ads_.ShowingNow() == HouseAdService::Showing::RewardedVideo;
    ui.AddShape(toWindow, Around({540, 960}, {920, 1320}, scale), Shape::Rounded, 56 * scale, kCard);
    ui.AddShape(toWindow, Around({540, 1520}, {920, 200}, scale), Shape::Rounded, 56 * scale,
                rewarded ? kOrange : kBlue);
    text.Draw(toWindow, Around({500, 1525}, {760, 150}, scale), rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT",
              Bold(64, kCard, scale));

    ui.AddShape(toWindow, Around({540, 1130}, {800, 460}, scale), Shape::Rounded, 36 * scale, kSky);
    ui.AddShape(toWindow, Around({540, 960}, {800, 120}, scale), Shape::Rounded, 36 * scale, kGrass);
    ui.AddShape(toWindow, Around({540, 1010}, {800, 14}, scale), Shape::Rect, 0, kInk);
    ui.AddShape(toWindow, Around({760, 1250}, {110, 110}, scale), Shape::Circle, 0, kGold);
    // The remainder is taken in double before narrowing, since a float of a long uptime would move
    // the train in jerks.
    const float run = float(std::fmod(realSeconds * 0.35, 1.0));  // one crossing every three seconds
    const float front = 160 + run * 760;
    for (int car = 0; car < 3; ++car) {
        const float x = front - float(car) * 150;
        // The picture spans x 140 to 940 and a car reaches 65 to each side, so its centre must lie
        // from 205 to 875. With `run` at 0.5 the front is 540 and the cars stand at 540, 390 and
        // 240, all drawn; at 0.1 the front is 236 and only the first is.
        if (x - 65 < 140 || x + 65 > 940) continue;  // only inside the picture
        ui.AddShape(toWindow, Around({x, 1075}, {130, 100}, scale), Shape::Rounded, 18 * scale,
                    car == 0 ? kRed : kOrange);
        for (float wheel : {-35.0f, 35.0f})
            ui.AddShape(toWindow, Around({x + wheel, 1022}, {44, 44}, scale), Shape::Circle, 0, kInk);
    }

    text.Draw(toWindow, Around({540, 800}, {860, 150}, scale), "RAILVEX", Bold(120, kOrange, scale));
    text.Draw(toWindow, Around({540, 690}, {820, 80}, scale), "One finger. Every line.", Plain(46, kInk, scale));
}

void HouseAdPanels::DrawCountdown(UiBatch& ui, TextPainter& text, const glm::mat3& toWindow, float scale) {
    const double left = ads_.SecondsLeft();
    const Box ring = Around(kCountdownCentre, glm::vec2(kCountdownSize), scale);
    const float band = 0.12f * kCountdownSize * scale;
    ui.AddShape(toWindow, ring, Shape::Ring, band, kGrey);
    // Over the full grey ring, the orange one keeps the share of the countdown still left.
    ui.AddShape(toWindow, ring, Shape::Ring, band, kOrange,
                {FillMethod::Radial360, float(left / HouseAdService::kRewardedCountdownSeconds), true});
    // Rounded up, so 4.2 shows 5 and 0 appears only at the end; the tiny step back keeps 4.0000005
    // from showing as 5.
    const int seconds = int(std::ceil(left - 1e-6));
    text.Draw(toWindow, ring, std::to_string(seconds), Bold(110, kInk, scale));
    text.Draw(toWindow, Around({540, 370}, {860, 70}, scale), "Watch to the end for your reward",
              Plain(40, kInk, scale));
}

void HouseAdPanels::DrawClose(UiBatch& ui, TextPainter& text, const glm::mat3& toWindow, float scale) {
    const Box button = Around(kCloseCentre, glm::vec2(2 * kCloseRadius), scale);
    ui.AddShape(toWindow, button, Shape::Circle, 0, kInk);
    text.Draw(toWindow, button, "X", Bold(64, kCard, scale));
}

void HouseAdPanels::DrawBanner(UiBatch& ui, TextPainter& text, const UiInput& layout) {
    const glm::vec2 window = layout.ScreenSize();
    const float scale = layout.CanvasScale();
    const float height = kBannerHeight * scale;
    // In window pixels turned y up: the full width of the window, along its bottom or top.
    const float bottom = ads_.ShownBannerPosition() == BannerPosition::Top ? window.y - height : 0;
    const glm::mat3 toWindow = UiBatch::WindowSpace(window.y);
    ui.AddShape(toWindow, {{0, bottom}, {window.x, bottom + height}}, Shape::Rect, 0, kBannerColour);
    const float middle = window.x * 0.5f;
    // At scale 1 in a window 1080 wide the badge runs from 110 to 190 and the text starts at 210;
    // the 24 units under and over the badge centre it in the 96 of the strip.
    const Box badge{{middle - 430 * scale, bottom + 24 * scale}, {middle - 350 * scale, bottom + 72 * scale}};
    ui.AddShape(toWindow, badge, Shape::Rounded, 10 * scale, kGold);
    text.Draw(toWindow, badge, "AD", Plain(32, kInk, scale));
    text.Draw(toWindow, {{badge.max.x + 20 * scale, bottom}, {middle + 520 * scale, bottom + height}},
              "RAILVEX - new trains in the shop!", Bold(40, kGold, scale));
}

}  // namespace rv

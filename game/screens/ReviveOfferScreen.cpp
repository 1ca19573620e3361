/*
 * Assembles the revive offer and wires it up: the panel is handed to GUIManager, and the labels,
 * the ring and the held-back button go to OneLastChanceGUI, which drives them from then on. The
 * buttons only forward taps to it. The completion label starts empty because its text is set when
 * the offer starts.
 */
#include "game/screens/ReviveOfferScreen.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "game/screens/GUIManager.h"
#include "game/screens/OneLastChanceGUI.h"
#include "game/screens/PopupAnim.h"
#include "game/screens/UiKit.h"

namespace rv {

namespace {
constexpr glm::vec4 kRingBack{0.85f, 0.87f, 0.92f, 1};
constexpr glm::vec4 kQuietGrey{0.6f, 0.62f, 0.7f, 1};
}  // namespace

void ReviveOfferScreen::Build(SceneObject& canvas, GUIManager& screens) {
    // The offer has a drawing layer of its own, switched off the moment it is refused.
    SceneObject* revive = UiKit::Screen("OneLastChanceGUI", canvas, false, UiKit::kShade);
    revive->AddComponent<Canvas>();
    auto* gui = revive->AddComponent<OneLastChanceGUI>();
    screens.oneLastChanceGUI = gui;
    SceneObject* card = UiKit::Card(revive, "ONE LAST CHANCE", UiKit::kOrange);
    gui->percentageCompleted =
        UiKit::Label("Completed", card, {{0.5f, 1.0f}, {0, -250}, {800, 90}}, "", 60, UiKit::kInk);

    // Same place and size as the ring above it, so the track shows through as that one empties.
    UiKit::Picture("RingBack", card, {{0.5f, 0.5f}, {0, 60}, {340, 340}}, "ring", kRingBack);
    Image* ring = UiKit::Picture("Ring", card, {{0.5f, 0.5f}, {0, 60}, {340, 340}}, "ring", UiKit::kOrange);
    // The countdown sets the fill to the share of time left: 4 of 8 seconds leaves half the ring.
    ring->fillMethod = FillMethod::Radial360;
    gui->timerProgress = ring;
    gui->timerText = UiKit::Label("Timer", card, {{0.5f, 0.5f}, {0, 60}, {300, 200}}, "8", 150, UiKit::kInk);

    // The handlers hold a Ref and test it before each call, so a tap does nothing once the offer
    // is gone.
    const Ref<OneLastChanceGUI> offer = gui;
    UiKit::ButtonWithLabel(
        "OnContinueButtonClick", card, {{0.5f, 0.0f}, {0, 270}, {620, 160}}, "CONTINUE", UiKit::kGreen,
        [offer] {
            if (offer) offer->OnContinueButtonClick(false);
        },
        76);
    // Held back at scale zero: the offer lets it pop in after a few seconds.
    Button* noThanks = UiKit::ButtonWithLabel(
        "OnNoThanksButtonClick", card, {{0.5f, 0.0f}, {0, 105}, {420, 110}}, "NO THANKS", kQuietGrey,
        [offer] {
            // True marks a real tap, which adds the game-over menu sound; the run-out countdown
            // passes false.
            if (offer) offer->OnNoThanksButtonClick(true);
        },
        48);
    auto* popup = noThanks->Object().AddComponent<PopupAnim>();
    popup->SetEnabled(false);
    gui->noThanksPopupAnim = popup;
}

}  // namespace rv

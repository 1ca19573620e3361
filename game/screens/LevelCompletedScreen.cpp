#include "game/screens/LevelCompletedScreen.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/progress/CoinValue.h"
#include "game/progress/CoinsMovementAnimation.h"
#include "game/screens/AdAvailibilityChecker.h"
#include "game/screens/GUIManager.h"
#include "game/screens/LevelCompletedGUI.h"
#include "game/screens/PopupAnim.h"
#include "game/screens/UiKit.h"

namespace rv {

namespace {
// The coins fly by their transforms, so the pay-out point and the counter are pinned by their
// transforms too, in canvas units: their rectangles hang from the bottom-left of the
// full-screen panel, where a transform position and a canvas point are one and the same.
constexpr glm::vec2 kPayOutPoint{540, 1110};
constexpr glm::vec2 kCounterPoint{860, 1810};
constexpr glm::vec2 kCounterSize{340, 110};
constexpr glm::vec2 kCounterIcon{-115, 0};  // from the counter's centre
constexpr float kCoinSize = 76;
constexpr glm::vec4 kCounterBack{0.1f, 0.12f, 0.25f, 0.8f};
constexpr glm::vec4 kTripleColor{0.85f, 0.35f, 0.95f, 1};

void PinAt(SceneObject& widget, glm::vec2 canvasPoint) { widget.GetTransform().SetLocalPosition({canvasPoint, 0}); }

UiKit::Place Pinned(glm::vec2 size) { return {{0, 0}, {0, 0}, size}; }

void BuildCounter(SceneObject& screen, LevelCompletedGUI& gui) {
    SceneObject* counter = UiKit::Panel("CoinCounter", &screen, Pinned(kCounterSize), kCounterBack);
    PinAt(*counter, kCounterPoint);
    UiKit::Picture("CoinIcon", counter, {{0.5f, 0.5f}, kCounterIcon, glm::vec2(kCoinSize)}, "circle", UiKit::kGold);
    Text* coins = UiKit::Label("Coins", counter, {{0.5f, 0.5f}, {45, 0}, {230, 100}}, "0", 64);
    gui.coinValueScript = coins->Object().AddComponent<CoinValue>();
    // The coins land on the counter's icon.
    gui.destinationCoinParent = counter;
    SceneObject* landing = SceneObject::Create("CoinLanding", counter);
    landing->GetTransform().SetLocalPosition({kCounterIcon, 0});
    gui.destinationCoinPos = landing;
}

void BuildReward(SceneObject& screen, SceneObject& card, LevelCompletedGUI& gui) {
    UiKit::Label("RewardTitle", &card, {{0.5f, 1.0f}, {0, -250}, {800, 80}}, "YOUR REWARD", 56, UiKit::kInk);
    Text* reward = UiKit::Label("Reward", &screen, Pinned({420, 170}), "0", 140, UiKit::kGold);
    PinAt(reward->Object(), kPayOutPoint);
    UiKit::Picture("RewardCoin", &reward->Object(), {{0.0f, 0.5f}, {-30, 0}, {100, 100}}, "circle", UiKit::kGold);
    gui.coinsForCollectingText = reward;
    gui.coinsForCollecting = &reward->Object();
}

// A multiplier button carries the ad-ready indicator: tappable with its video icon while a
// video is ready, a loading ring otherwise.
SceneObject* MultiplierButton(SceneObject& card, const char* handlerName, const char* label, glm::vec4 color,
                              std::function<void()> handler) {
    Button* button = UiKit::ButtonWithLabel(handlerName, &card, {{0.5f, 0.0f}, {40, 330}, {660, 170}}, label, color,
                                            std::move(handler), 76);
    SceneObject& object = button->Object();
    auto* indicator = object.AddComponent<AdAvailibilityChecker>();
    indicator->adIcon = UiKit::Picture("AdIcon", &object, {{0.0f, 0.5f}, {-20, 0}, {96, 96}}, "circle", UiKit::kWhite);
    indicator->loadingIcon =
        UiKit::Picture("LoadingIcon", &object, {{0.0f, 0.5f}, {-20, 0}, {96, 96}}, "ring", UiKit::kWhite);
    return &object;
}
}  // namespace

void LevelCompletedScreen::Register() { Resources::Register(kCoinPath, &BuildCoin); }

// A paid-out coin, centred on its parent's pivot so that it follows its transform.
SceneObject* LevelCompletedScreen::BuildCoin() {
    SceneObject* coin =
        UiKit::Panel("RewardCoin", nullptr, {{0.5f, 0.5f}, {0, 0}, glm::vec2(kCoinSize)}, UiKit::kGold, "circle");
    coin->AddComponent<CoinsMovementAnimation>();
    return coin;
}

void LevelCompletedScreen::Build(SceneObject& canvas, GUIManager& screens) {
    SceneObject* screen = UiKit::Screen("LevelCompletedGUI", canvas, false, UiKit::kShade);
    auto* gui = screen->AddComponent<LevelCompletedGUI>();
    screens.levelCompletedGUI = gui;
    SceneObject* card = UiKit::Card(screen, "LEVEL COMPLETED!", UiKit::kGreen);
    BuildReward(*screen, *card, *gui);

    gui->multiplierButtons[LevelCompletedGUI::kX2] = MultiplierButton(
        *card, "CollectX2Button", "x2 COINS", UiKit::kOrange, UiKit::Handler(gui, &LevelCompletedGUI::CollectX2Button));
    SceneObject* triple = MultiplierButton(*card, "CollectX3Button", "x3 COINS", kTripleColor,
                                           UiKit::Handler(gui, &LevelCompletedGUI::CollectX3Button));
    triple->SetActive(false);
    gui->multiplierButtons[LevelCompletedGUI::kX3] = triple;

    // Held back at scale zero: the screen lets it pop in after a second.
    Button* collect = UiKit::ButtonWithLabel("CollectButton", card, {{0.5f, 0.0f}, {0, 150}, {440, 120}}, "COLLECT",
                                             UiKit::kGreen, UiKit::Handler(gui, &LevelCompletedGUI::CollectButton), 56);
    auto* popup = collect->Object().AddComponent<PopupAnim>();
    popup->SetEnabled(false);
    gui->collectButtonPopupAnim = popup;
    gui->coinTemplate = Resources::Load(kCoinPath);

    // Over everything on the screen, so the flying coins pass in front of the card.
    BuildCounter(*screen, *gui);
}

}  // namespace rv

#pragma once
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Text.h"
#include "engine/UiRect.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/TimeManager.h"
#include "game/progress/CoinValue.h"
#include "game/progress/CoinsMovementAnimation.h"
#include "game/progress/StorageManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/InGameGUI.h"
#include "game/screens/LevelCompletedGUI.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/NotEnoughCoinsGUI.h"
#include "game/screens/OneLastChanceGUI.h"
#include "game/screens/PopupAnim.h"
#include "game/screens/SettingsGUI.h"
#include "game/shop/FreeTrainGUI.h"
#include "game/shop/TrainGUI.h"
#include "tests/game/GameSceneInstances.h"
#include "tests/game/feedback/SoundRig.h"

namespace rv::test {

// The game scene's screens as the scene loads them: a canvas with every panel, the main menu
// and the HUD up, the rest hidden; with the managers the screens talk to. The level flow is
// there for its queries only (disabled, so it loads no level): with no locomotive registered
// its completion reads 0.
struct ScreenRig {
    static constexpr const char* kScene = "ScreensUnderTest";

    Runtime& rt;
    GUIManager* gui = nullptr;
    InGameGUI* hud = nullptr;
    MainMenuGUI* menu = nullptr;
    OneLastChanceGUI* offer = nullptr;
    LevelCompletedGUI* completed = nullptr;
    // The HUD's bonusLevelDisplay object, kept here so that tests can look at it directly; it
    // starts hidden.
    SceneObject* badge = nullptr;

    // A flying coin of the level-completed screen.
    ObjectTemplate coin{"Test/Coin", [] {
                            // Made by SceneObject::Create without a parent; the screen that spawns
                            // a coin decides where it hangs.
                            SceneObject* root = SceneObject::Create("coin");
                            root->AddComponent<UiRect>()->size = {40, 40};
                            root->AddComponent<Image>()->shape = "circle";
                            root->AddComponent<CoinsMovementAnimation>();
                            return root;
                        }};

    // Loaded as a scene, so a reload builds every screen afresh, as the game's reload does.
    explicit ScreenRig(Runtime& runtime) : rt(runtime) {
        // The lambda captures this, so the rig must stay at its address for as long as the scene
        // can be loaded. Registration comes first because the load below looks the scene up by
        // name.
        Scenes::Register(kScene, [this] { Build(); });
        rt.LoadSceneNow(kScene);
    }

    void Build() {
        BuildSoundManager(rt);
        rt.CreateObject("KestrowGameManager")->AddComponent<KestrowGameManager>();
        rt.CreateObject("TimeManager")->AddComponent<TimeManager>();
        // Disabled right after it is added and before any frame is stepped, so no level starts
        // loading.
        rt.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>()->SetEnabled(false);
        SceneObject* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        gui = rt.CreateObject("GUIManager")->AddComponent<GUIManager>();
        // Each panel is stored in its GUIManager field, through which the manager shows and hides
        // it; the chained assignments also fill the rig's own typed pointers.
        gui->gameOverGUI = Panel<GameOverGUI>(canvas, false);
        gui->mainMenuGUI = menu = Panel<MainMenuGUI>(canvas, true);
        gui->inGameGUI = hud = Panel<InGameGUI>(canvas, true);
        gui->levelCompletedGUI = completed = Panel<LevelCompletedGUI>(canvas, false);
        gui->settingsGUI = Panel<SettingsGUI>(canvas, false);
        gui->trainGUI = Panel<TrainGUI>(canvas, false);
        gui->notEnoughCoinsGUI = Panel<NotEnoughCoinsGUI>(canvas, false);
        gui->oneLastChanceGUI = offer = Panel<OneLastChanceGUI>(canvas, false);
        gui->freeTrainGUI = Panel<FreeTrainGUI>(canvas, false);
        FillHud();
        FillMenu();
        FillOffer();
        FillLevelCompleted();
        BuildGameSceneInstances();
    }

    template <class Screen>
    Screen* Panel(SceneObject* canvas, bool visible) {
        // Visibility is set before the screen component is added, so the component of a hidden
        // panel joins an object that is already inactive.
        SceneObject* panel = rt.CreateObject("panel", canvas);
        panel->SetActive(visible);
        return panel->AddComponent<Screen>();
    }

    void FillHud() {
        SceneObject& panel = hud->Object();
        hud->currentLevelText = rt.CreateObject("currentLevelText", &panel)->AddComponent<Text>();
        hud->progressImg = rt.CreateObject("progressImg", &panel)->AddComponent<Image>();
        badge = rt.CreateObject("bonusLevelDisplay", &panel);
        badge->SetActive(false);
        hud->bonusLevelDisplay = badge;
        hud->destination = rt.CreateObject("destination", &panel)->AddComponent<Text>();
    }

    void FillOffer() {
        SceneObject& panel = offer->Object();
        // A refusal turns this layer off while the panel is still active, so the offer cannot
        // share the main canvas.
        panel.AddComponent<Canvas>();  // the offer's own drawing layer
        offer->percentageCompleted = rt.CreateObject("percentageCompleted", &panel)->AddComponent<Text>();
        offer->timerText = rt.CreateObject("timerText", &panel)->AddComponent<Text>();
        offer->timerProgress = rt.CreateObject("timerProgress", &panel)->AddComponent<Image>();
        // The handlers capture this local copy rather than the rig, so each button stays tied to
        // the screen it was built with, even after a reload has reassigned offer.
        OneLastChanceGUI* screen = offer;
        ButtonAt(panel, "OnContinueButtonClick", {540, 700}, [screen] { screen->OnContinueButtonClick(false); });
        // The buttons sit 300 units apart and are 150 high, so they do not overlap and a tap can
        // reach only one. The true passed here marks a refusal by hand, which ends with the
        // game-over menu sound; a timeout stays silent.
        SceneObject* noThanks =
            ButtonAt(panel, "OnNoThanksButtonClick", {540, 400}, [screen] { screen->OnNoThanksButtonClick(true); });
        offer->noThanksPopupAnim = HeldBack(noThanks);
    }

    void FillLevelCompleted() {
        SceneObject& panel = completed->Object();
        SceneObject* counter = rt.CreateObject("coinCounter", &panel);
        counter->GetTransform().SetLocalPosition({900, 1800, 0});
        counter->AddComponent<Text>();
        completed->coinValueScript = counter->AddComponent<CoinValue>();
        completed->destinationCoinParent = counter;
        SceneObject* target = rt.CreateObject("coinTarget", counter);
        // The target hangs under the counter, 60 units to its left, so it moves along with it: at
        // (840, 1800) in the panel for a counter at (900, 1800).
        target->GetTransform().SetLocalPosition({-60, 0, 0});
        completed->destinationCoinPos = target;
        completed->coinsForCollectingText = rt.CreateObject("reward", &panel)->AddComponent<Text>();
        SceneObject* payOut = rt.CreateObject("payOut", &panel);
        // Coins set off from here, so a flight to the target covers 300 units across and 700 up.
        payOut->GetTransform().SetLocalPosition({540, 1100, 0});
        completed->coinsForCollecting = payOut;
        // Points at the rig's own member, so the rig has to outlive the screen that spawns from
        // it.
        completed->coinTemplate = &coin;
        LevelCompletedGUI* screen = completed;
        completed->multiplierButtons[LevelCompletedGUI::kX2] =
            ButtonAt(panel, "CollectX2Button", {540, 800}, [screen] { screen->CollectX2Button(); });
        // Placed exactly where the X2 button is, so only one of the two may be active at a time;
        // this one starts hidden.
        completed->multiplierButtons[LevelCompletedGUI::kX3] =
            ButtonAt(panel, "CollectX3Button", {540, 800}, [screen] { screen->CollectX3Button(); });
        completed->multiplierButtons[LevelCompletedGUI::kX3]->SetActive(false);
        SceneObject* collect = ButtonAt(panel, "CollectButton", {540, 500}, [screen] { screen->CollectButton(); });
        completed->collectButtonPopupAnim = HeldBack(collect);
    }

    // The handler string names both the object and the button binding, and the binding is what
    // TapButtonByName looks for, so it must match the name a test taps.
    SceneObject* ButtonAt(SceneObject& panel, const std::string& handler, glm::vec2 at, std::function<void()> onClick) {
        SceneObject* object = rt.CreateObject(handler, &panel);
        // The rect gives the button an area to hit: 400 by 150 units at the given point, measured
        // from the panel's (0, 0) anchor.
        object->AddComponent<UiRect>()->Place({0, 0}, at, {400, 150});
        object->AddComponent<Image>();
        object->AddComponent<Button>()->Bind(handler, std::move(onClick));
        return object;
    }

    // A popup left disabled in the scene: the button stays invisible until the screen lets it in.
    static PopupAnim* HeldBack(SceneObject* object) {
        auto* popup = object->AddComponent<PopupAnim>();
        popup->SetEnabled(false);
        return popup;
    }

    void FillMenu() {
        SceneObject& panel = menu->Object();
        // All three markers start hidden, so any that shows in a test was switched on by the menu
        // itself from the coins it read.
        for (Ref<SceneObject>* marker : {&menu->crown, &menu->TrainCrown, &menu->Train}) {
            SceneObject* object = rt.CreateObject("marker", &panel);
            object->SetActive(false);
            *marker = object;
        }
        // The menu refers to the very panel the GUIManager holds, so the settings panel must exist
        // before this runs.
        menu->settings = &gui->settingsGUI->Object();
    }
};

}  // namespace rv::test

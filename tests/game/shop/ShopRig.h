#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Text.h"
#include "game/content/GameContent.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/CoinValue.h"
#include "game/progress/StorageManager.h"
#include "game/scenes/TrainIconTemplate.h"
#include "game/screens/GUIManager.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/NotEnoughCoinsGUI.h"
#include "game/shop/FreeTrainGUI.h"
#include "game/shop/FreeTrainOffer.h"
#include "game/shop/FreeTrainScreen.h"
#include "game/shop/ShopItem.h"
#include "game/shop/TrainGUI.h"
#include "game/shop/TrainIcon.h"
#include "game/shop/TrainShopScreen.h"
#include "game/train/CameraFollow.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"
#include "tests/game/GameSceneInstances.h"
#include "tests/game/feedback/SoundRig.h"
#include "tests/support/TraceCapture.h"

namespace rv::test {

// The items of the shop under test, in shop order: the default train, coin items of 1000 and
// of 50 coins, and level items at 6 (a gift), 7 (an advertisement) and 10.
inline GameContent ShopContent() {
    GameContent content;
    content.shop.items = {{"trainItem1", true, 0},  {"trainItem2", true, 1000}, {"trainItem3", false, 6},
                          {"trainItem4", false, 7}, {"trainItem5", false, 10},  {"trainItem20", true, 50}};
    for (const auto& item : content.shop.items) content.trains[item.name].name = item.name;
    return content;
}

// The game scene's part that the shop lives in, loaded as a scene so that closing the shop
// builds it all afresh: the managers, a camera rig, the main menu with the free train offer,
// the train shop and the free train panel laid out as in the game, and the not-enough-coins
// popup. The level flow is there for its shop flag only (switched off: it loads no level).
struct ShopRig {
    static constexpr const char* kScene = "ShopUnderTest";

    Runtime& rt;
    GameContent content = ShopContent();
    GUIManager* gui = nullptr;
    MainMenuGUI* menu = nullptr;
    TrainGUI* shop = nullptr;
    FreeTrainGUI* offer = nullptr;
    CameraFollow* camera = nullptr;
    bool offerOnMenu = true;

    // Without the offer, a level item due at the stored level waits in the shop instead of
    // popping up over the main menu first.
    explicit ShopRig(Runtime& runtime, bool freeTrainOfferOnMenu = true)
        : rt(runtime), offerOnMenu(freeTrainOfferOnMenu) {
        Platform::InstallScriptedForms();
        TrainIconTemplate::Register(content.shop, content.trains);
        Scenes::Register(kScene, [this] { Build(); });
        rt.LoadSceneNow(kScene);
    }
    ~ShopRig() { Platform::InstallScriptedForms(); }

    void Build() {
        BuildSoundManager(rt);
        rt.CreateObject("KestrowGameManager")->AddComponent<KestrowGameManager>();
        rt.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>()->SetEnabled(false);
        SceneObject* rig = rt.CreateObject("Main Camera");
        rig->AddComponent<Camera>();
        camera = rig->AddComponent<CameraFollow>();
        SceneObject* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        gui = canvas->AddComponent<GUIManager>();
        SceneObject* menuPanel = rt.CreateObject("MainMenuGUI", canvas);
        gui->mainMenuGUI = menu = menuPanel->AddComponent<MainMenuGUI>();
        if (offerOnMenu) menuPanel->AddComponent<FreeTrainOffer>();
        gui->trainGUI = shop = TrainShopScreen::Build(*canvas, content);
        SceneObject* poor = rt.CreateObject("NotEnoughCoinsGUI", canvas);
        poor->SetActive(false);
        gui->notEnoughCoinsGUI = poor->AddComponent<NotEnoughCoinsGUI>();
        gui->freeTrainGUI = offer = FreeTrainScreen::Build(*canvas);
        BuildGameSceneInstances();
    }

    void Frame() {
        rt.Step(kFrame);
        Platform::Poll(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // After the main menu's first frame, as its shop button does; the shop opens in the next.
    void OpenShop() {
        Frame();
        menu->OpenTrainShop();
        Frame();
    }
    // Taps a button by its handler name at its centre, as the simulator does, then runs a frame.
    bool Tap(const std::string& handler) {
        const bool hit = rt.GetUi().TapButtonByName(handler);
        Frame();
        return hit;
    }
    bool Visible(const Ref<SceneObject>& object) const { return object && object->ActiveInHierarchy(); }
    SceneObject* Item(const std::string& name) const { return shop->itemsParent->FindChild(name); }
    const Text* TagText(const std::string& item, int tagChild) const {
        return Item(item)->GetChild(tagChild)->GetChild(0)->GetComponent<Text>();
    }
    bool TagShown(const std::string& item, int tagChild) const { return Item(item)->GetChild(tagChild)->ActiveSelf(); }
    float IconAlpha(const std::string& item) const {
        return TrainIcon::Alpha(*Item(item)->GetChild(ShopItem::kIconChild));
    }
    std::vector<std::string> PreviewsShown() const {
        std::vector<std::string> shown;
        for (SceneObject* train : shop->trainShopTrainPack->Children())
            if (train->ActiveInHierarchy()) shown.push_back(train->Name());
        return shown;
    }
    const SceneObject* MarkerOn() const { return shop->selectedIcon ? shop->selectedIcon->Parent() : nullptr; }

    std::string Stored(const char* key, const std::string& fallback) { return rt.Prefs().GetString(key, fallback); }
    std::string BoughtList() { return Stored(StorageManager::kBoughtItemsListKey, "(none)"); }
    std::string Selected() { return Stored(StorageManager::kSelectedItemKey, "(none)"); }
    bool StoredNoTrain() {
        return !rt.Prefs().HasKey(StorageManager::kBoughtItemsListKey) &&
               !rt.Prefs().HasKey(StorageManager::kSelectedItemKey);
    }
    static ScriptedAdService::Options& Ads() { return static_cast<ScriptedAdService&>(Platform::Ads()).Script(); }
};

// Counts the sound operations of the trace.
inline int Sounds(const TraceCapture& trace, const std::string& op) {
    int count = 0;
    for (const auto& e : trace.Of("sound")) count += e.value("op", "") == op;
    return count;
}

}  // namespace rv::test

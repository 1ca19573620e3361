#include "game/shop/FreeTrainScreen.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "game/screens/AdAvailibilityChecker.h"
#include "game/screens/AdButton.h"
#include "game/screens/UiKit.h"
#include "game/shop/FreeTrainGUI.h"

namespace rv {

FreeTrainGUI* FreeTrainScreen::Build(SceneObject& canvas) {
    SceneObject* screen = UiKit::Screen("FreeTrainGUI", canvas, false, UiKit::kShade);
    auto* gui = screen->AddComponent<FreeTrainGUI>();
    SceneObject* card = UiKit::Card(screen, "FREE TRAIN!", UiKit::kGold);
    gui->trainImage =
        UiKit::Picture("TrainImage", card, {{0.5f, 0.5f}, {0, 130}, {700, 380}}, "rounded", {0.62f, 0.82f, 1.0f, 1});

    Button* equip = UiKit::ButtonWithLabel("Equip", card, {{0.5f, 0.0f}, {0, 330}, {640, 170}}, "EQUIP", UiKit::kGreen,
                                           UiKit::Handler(gui, &FreeTrainGUI::Equip), 80);
    // Only an offer from level 7 on asks for a video: until then the indicator and its icons rest.
    AdAvailibilityChecker* indicator = AdButton::AddIndicator(*equip, {70, 0});
    indicator->adIcon->SetEnabled(false);
    indicator->loadingIcon->SetEnabled(false);
    indicator->SetEnabled(false);
    gui->adAvailibilityChecker = indicator;
    SceneObject* adIcon = UiKit::Panel("AdIcon", &equip->Object(), {{1.0f, 1.0f}, {-10, -10}, {110, 70}}, UiKit::kBlue);
    UiKit::Label("Label", adIcon, {{0.5f, 0.5f}, {0, 2}, {100, 64}}, "AD", 44);
    adIcon->SetActive(false);
    gui->adIcon = adIcon;

    UiKit::ButtonWithLabel("NoThanks", card, {{0.5f, 0.0f}, {0, 140}, {420, 110}}, "NO THANKS", {0.6f, 0.62f, 0.7f, 1},
                           UiKit::Handler(gui, &FreeTrainGUI::NoThanks), 48);
    return gui;
}

}  // namespace rv

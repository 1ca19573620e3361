#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

class SceneObject;

// The start screen: play, settings, the train shop, and the marker of a rich player.
class MainMenuGUI : public Component, public SceneInstance<MainMenuGUI, InstanceRule::FirstWins> {
public:
    Ref<SceneObject> crown;
    Ref<SceneObject> TrainCrown;
    Ref<SceneObject> Train;
    Ref<SceneObject> settings;

    static constexpr int kCrownCoins = 1000;

    void Awake() override;
    void Start() override;

    void StartButtonClick();
    void OpenSettings();
    void OpenTrainShop();
};

}  // namespace rv

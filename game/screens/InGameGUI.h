#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class Image;
class SceneObject;
class Text;

// The HUD: level label, destination city, the bar of the level covered, the bonus badge.
class InGameGUI : public Component, public SceneInstance<InGameGUI, InstanceRule::FirstWins> {
public:
    Ref<Text> currentLevelText;
    Ref<Image> progressImg;
    Ref<SceneObject> bonusLevelDisplay;
    Ref<Text> destination;

    static constexpr float kLevelBarPollSeconds = 0.15f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void ShowBonusLevelDisplay();
    Sequence UpdateLevelBar();

private:
    void StartLevelBar();

    bool hasStarted_ = false;
    SequenceHandle levelBar_;
};

}  // namespace rv

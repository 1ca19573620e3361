#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class Canvas;

// The one game component that lives through scene reloads: brings up the platform services,
// starts runs, counts them, and reloads the scene to begin the next one.
class KestrowGameManager : public Component,
                           public SceneInstance<KestrowGameManager, InstanceRule::FirstSurvivesLoads> {
public:
    static constexpr int kTargetFrameRate = 60;

    int round = 0;
    int x3CoinCollectRound = 0;
    Ref<Canvas> TolvaneCanvas;

    void Awake() override;
    void Start() override;

    void StartGame();
    void Reload();
    Sequence ShowBannerAd();
    Sequence CreatePushNotification();
    void InitCallback();
    void OnHideGame(bool isGameShown);

private:
    void ActivateOrInitSocial();
};

}  // namespace rv

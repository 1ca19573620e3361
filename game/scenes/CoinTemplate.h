#pragma once

namespace rv {

class SceneObject;

// A coin lying on the track, as a level's coin rows lay them: a gold disc spinning on its
// edge, picked up by the train like a gift (it counts as a coin).
class CoinTemplate {
public:
    static constexpr const char* kPath = "Track/Coin";
    static constexpr float kSpinDegreesPerSecond = 180.0f;

    static void Register();
    static SceneObject* Build();
};

}  // namespace rv

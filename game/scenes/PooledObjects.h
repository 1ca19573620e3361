#pragma once
#include "game/track/ObjectPooler.h"

namespace rv {

class SceneObject;

// Templates of the objects the game makes during play rather than with the level: the pooled
// dropping passengers and the floating near-miss label and coin.
class PooledObjects {
public:
    static constexpr const char* kDroppingPassengerPath = "Pooled/droppingps";
    static constexpr const char* kNearMissLabelPath = "Ui/NearMissLabel";
    static constexpr const char* kCoinEffectPath = "Ui/NearMissCoin";

    static void Register();
    static ObjectPooler::Pool DroppingPassengers();

private:
    static SceneObject* BuildDroppingPassenger();
    static SceneObject* BuildNearMissLabel();
    static SceneObject* BuildCoinEffect();
};

}  // namespace rv

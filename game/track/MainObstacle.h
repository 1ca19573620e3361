#pragma once
#include "engine/Component.h"

namespace rv {

// A collider of an obstacle that ends the run when the train's pick-up volume runs into it.
class MainObstacle : public Component {
public:
    static constexpr const char* kTrainVolumeTag = "MagneticArea";

    void OnCollisionEnter(Collider& other) override;
};

}  // namespace rv

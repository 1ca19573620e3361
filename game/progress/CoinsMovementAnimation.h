#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace rv {

// One paid-out coin: it hangs itself under the level-completed screen's coin counter, flies
// there in 0.8 s of game time and removes itself.
class CoinsMovementAnimation : public Component {
public:
    static constexpr float kFlightSeconds = 0.8f;

    glm::vec3 finalPos{0.0f};

    void Start() override;

    Sequence MoveOverTime();
};

}  // namespace rv

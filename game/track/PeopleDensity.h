#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class SceneObject;

// Thins a crowd when the level starts: a random share of its people stays, the rest is hidden,
// so the same template looks a little different every time.
class PeopleDensity : public Component {
public:
    static constexpr float kShareOfChildren = 0.66f;

    float density = 1.1f;
    std::vector<Ref<SceneObject>> allChildren;

    void Start() override;
    void Shuffle();

    // How many of n people stay visible.
    int KeptCount(int childCount) const;
};

}  // namespace rv

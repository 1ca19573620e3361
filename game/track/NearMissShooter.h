#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

class ObjectTemplate;
class SceneObject;

// Creates the floating near-miss labels (and a coin effect) under its own object.
class NearMissShooter : public Component, public SceneInstance<NearMissShooter, InstanceRule::FirstWins> {
public:
    static constexpr int kLabelTemplate = 0;
    static constexpr int kCoinTemplate = 1;
    static constexpr float kLabelSpread = 50.0f;
    static constexpr float kCoinOffset = 40.0f;

    // Element 0: the near-miss label; element 1: the coin effect. Templates registered in
    // Resources.
    std::vector<const ObjectTemplate*> templates;

    void Awake() override;

    void PlayNearMiss();
    void PlayCoin();

private:
    const ObjectTemplate* TemplateAt(int index) const;
};

}  // namespace rv

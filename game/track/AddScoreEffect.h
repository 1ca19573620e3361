#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

class ObjectTemplate;

// A simple floating effect made under its own object that removes itself after its life.
class AddScoreEffect : public Component, public SceneInstance<AddScoreEffect, InstanceRule::FirstWins> {
public:
    static constexpr float kExtraLifeSeconds = 0.05f;

    const ObjectTemplate* effectTemplate = nullptr;  // a template registered in Resources
    float animTime = 1.0f;
    glm::vec3 pos{0.0f};

    void Awake() override;

    void Play();
};

}  // namespace rv

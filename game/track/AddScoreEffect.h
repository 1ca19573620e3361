#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class ObjectTemplate;

// A simple floating effect made under its own object that removes itself after its life.
class AddScoreEffect : public Component {
public:
    static constexpr float kExtraLifeSeconds = 0.05f;

    const ObjectTemplate* effectTemplate = nullptr;  // a template registered in Resources
    float animTime = 1.0f;
    glm::vec3 pos{0.0f};
    static inline Ref<AddScoreEffect> Instance;

    void Awake() override;

    void Play();
};

}  // namespace rv

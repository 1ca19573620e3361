#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class Outline;
class Text;

// One floating near-miss label: it drifts towards a set point, stays opaque for a moment, then
// fades out, and is gone two seconds after it appeared.
class NearMissText : public Component {
public:
    static constexpr float kOpaqueSeconds = 0.4f;
    static constexpr float kLifeSeconds = 2.0f;

    glm::vec3 endPosition{0.0f};
    float animTime = 1.0f;
    float speed = 100.0f;
    Ref<Text> textComp;
    Ref<Outline> effectComp;

    void Start() override;

    Sequence MovePlusOneOverTime();
    Sequence FadeTextOverTime();

private:
    void DriftTowardsEnd(float deltaTime);
    void SetAlpha(const glm::vec4& textColor, const glm::vec4& outlineColor, float alpha);
};

}  // namespace rv

#include "game/track/NearMissText.h"

#include "engine/Outline.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TimedStep.h"

namespace rv {

void NearMissText::Start() {
    textComp = GetComponent<Text>();
    effectComp = GetComponent<Outline>();
    StartSequence(MovePlusOneOverTime());
    StartSequence(FadeTextOverTime());
    // The label goes after its fixed life whatever its drift and fade were set to.
    GetRuntime().Destroy(&Object(), kLifeSeconds);
}

// Constant speed: the label may overshoot its end point and wobble about it until time is up.
Sequence NearMissText::MovePlusOneOverTime() {
    for (TimedStep step(animTime); step.Continues(); co_await step.Advance()) DriftTowardsEnd(Time::DeltaTime());
}

void NearMissText::DriftTowardsEnd(float deltaTime) {
    Transform& transform = GetTransform();
    const glm::vec3 toEnd = endPosition - transform.LocalPosition();
    const float distance = glm::length(toEnd);
    // Sitting exactly on the end point there is no way to go; standing still beats a NaN.
    if (distance <= 1e-6f) return;
    const glm::vec3 along = toEnd / distance * speed * deltaTime;
    transform.SetPosition(transform.Position() + transform.Rotation() * along);
}

// Opaque for a moment, then each step takes a growing share of what alpha is left, so the fade
// speeds up and is practically done before its time runs out. The outline follows the text's
// alpha so the two vanish together.
Sequence NearMissText::FadeTextOverTime() {
    const glm::vec4 textColor = textComp ? textComp->color : glm::vec4(1.0f);
    const glm::vec4 outlineColor = effectComp ? effectComp->effectColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    float alpha = textColor.w;
    co_await WaitSeconds{kOpaqueSeconds};
    for (TimedStep step(animTime - kOpaqueSeconds); step.Continues(); co_await step.Advance()) {
        alpha += (0.0f - alpha) * step.Fraction();
        SetAlpha(textColor, outlineColor, alpha);
    }
}

void NearMissText::SetAlpha(const glm::vec4& textColor, const glm::vec4& outlineColor, float alpha) {
    if (Text* text = textComp.Get()) text->color = glm::vec4(glm::vec3(textColor), alpha);
    if (Outline* outline = effectComp.Get()) outline->effectColor = glm::vec4(glm::vec3(outlineColor), alpha);
}

}  // namespace rv

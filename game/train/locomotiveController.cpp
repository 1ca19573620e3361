#include "game/train/locomotiveController.h"

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/train/Player.h"

namespace rv {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

void FillByName(const SceneObject& model, const char* prefix, std::array<Ref<SceneObject>, 3>& rods,
                std::array<glm::vec3, 3>& rest) {
    for (size_t i = 0; i < rods.size(); ++i) {
        rods[i] = model.FindChild(prefix + std::to_string(i + 1));
        if (rods[i]) rest[i] = rods[i]->GetTransform().LocalPosition();
    }
}

void TurnBy(const Ref<SceneObject>& part, const glm::quat& turn) {
    if (!part) return;
    Transform& t = part->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * turn);
}

}  // namespace

void locomotiveController::Start() { FindParts(); }

void locomotiveController::FindParts() {
    const SceneObject& model = Object();
    useLod = model.FindChild("lodL1") != nullptr;
    if (useLod) {
        FillByName(model, "lodL", lods_left, ll);
        FillByName(model, "lodR", lods_right, rr);
    }
    const char* wheelNames[] = {"wheelL1", "wheelL2", "wheelR1", "wheelR2"};
    for (size_t i = 0; i < wheels.size(); ++i) wheels[i] = model.FindChild(wheelNames[i]);
}

void locomotiveController::Update() {
    const Player* player = Player::Instance.Get();
    if (!player || player->maxSpeed <= 0) return;  // no train to follow: the parts stay put
    const float a = ((speed * Time::DeltaTime()) * player->speed) / player->maxSpeed;
    deg -= a;
    TurnWheels(a);
    if (!useLod) return;
    const Crank crank = CrankNow();
    MoveRods(lods_left, ll, crank);
    MoveRods(lods_right, rr, crank);
}

void locomotiveController::TurnWheels(float degrees) const {
    // The right wheels are mirrored, so the same roll is the other sense about their own z.
    // Each sense's turn about z is worked out once for the two wheels that share it.
    const glm::quat back = RollAt(-degrees);
    const glm::quat ahead = RollAt(degrees);
    TurnBy(wheels[0], back);
    TurnBy(wheels[1], back);
    TurnBy(wheels[2], ahead);
    TurnBy(wheels[3], ahead);
}

locomotiveController::Crank locomotiveController::CrankNow() const {
    const float c = std::cos(deg * kDegreesToRadians);
    const float s = std::sin(deg * kDegreesToRadians);
    return {c, s, -kCrankRadius * std::sin((deg - 90) * kDegreesToRadians), RockAt(s)};
}

glm::quat locomotiveController::RollAt(float degrees) {
    // No turn about y or x: their product is the same on every frame.
    static const glm::dquat still = TurnAboutDegrees(0, kEulerAxisY) * TurnAboutDegrees(0, kEulerAxisX);
    return glm::quat(still * TurnAboutDegrees(degrees, kEulerAxisZ));
}

glm::quat locomotiveController::RockAt(float crankSine) {
    // Rod 1 turns about y and z by a quarter turn each, always: those two turns are the same on
    // every frame, so only the rock about x is worked out, then all three are multiplied in
    // EulerToQuat's order.
    static const glm::dquat aboutY = TurnAboutDegrees(90, kEulerAxisY);
    static const glm::dquat aboutZ = TurnAboutDegrees(90, kEulerAxisZ);
    return glm::quat(aboutY * TurnAboutDegrees(kRodRockCentre + kRodRock * crankSine, kEulerAxisX) * aboutZ);
}

void locomotiveController::MoveRods(const std::array<Ref<SceneObject>, 3>& rods, const std::array<glm::vec3, 3>& rest,
                                    const Crank& crank) {
    for (size_t i = 0; i < 2; ++i) {
        if (!rods[i]) continue;
        Transform& t = rods[i]->GetTransform();
        t.SetLocalPosition({rest[i].x + kCrankRadius * crank.cosine,
                            rest[i].y + kCrankRadius + kCrankRadius * crank.sine, t.LocalPosition().z});
        if (i == 0) t.SetLocalRotation(crank.rock);  // as SetLocalEulerAngles sets it
    }
    if (rods[2]) {
        Transform& t = rods[2]->GetTransform();
        t.SetLocalPosition({rest[2].x + crank.slide, rest[2].y, t.LocalPosition().z});
    }
}

}  // namespace rv

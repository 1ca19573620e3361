#pragma once
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/flow/LevelGenerator.h"
#include "tests/game/GameSceneInstances.h"
#include "tests/support/Frame.h"

namespace rv::track_test {

using test::kFrame;

// A hand-built runtime with a level flow whose flags the test drives itself; the flow is kept
// disabled so that it never loads a level of its own; the game scene's other instances beside it.
struct TrackFixture : ::testing::Test {
    Runtime rt;
    LevelGenerator* level = nullptr;

    TrackFixture() {
        Random::InitState(7);
        rt.Build([&] {
            level = rt.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
            level->SetEnabled(false);
        });
    }

    // After the derived fixtures' own objects, which come first.
    void SetUp() override { test::BuildGameSceneInstances(); }

    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i) rt.Step(delta);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // A moving body with one box volume, placed away from everything until moved.
    SceneObject* TrainVolume(const std::string& tag, bool trigger = false, glm::vec3 at = {0, 0, -50}) {
        SceneObject* volume = rt.CreateObject("train " + tag);
        volume->SetTag(tag);
        volume->GetTransform().SetPosition(at);
        volume->AddComponent<Body>();
        volume->AddComponent<BoxCollider>()->isTrigger = trigger;
        return volume;
    }
};

}  // namespace rv::track_test

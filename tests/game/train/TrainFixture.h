#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/flow/LevelGenerator.h"
#include "game/train/CameraFollow.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "paths/PathCreator.h"
#include "tests/game/GameSceneInstances.h"
#include "tests/support/Frame.h"

namespace rv::test {

constexpr float kEngineStart = 30.0f;
constexpr float kWagonGap = 1.2f;
constexpr int kWagons = LevelRun::kWagonSlots;
constexpr float kTrackLength = 100.0f;

// A run in miniature: a straight track along z, the level flow holding it (its own level
// loading switched off), a camera rig, the game scene's other instances, and a train of a locomotive and 16 wagons 1.2
// apart, the way a train template is built. Trace events are caught for the tests that read them.
class TrainFixture : public ::testing::Test {
protected:
    TrainFixture() {
        Trace::SetSink([this](nlohmann::json&& event) { events.push_back(std::move(event)); });
        track = SceneObject::Create("Track")->AddComponent<PathCreator>(BezierPath({{0, 0, 0}, {0, 0, kTrackLength}}));
        level = SceneObject::Create("LevelFlow")->AddComponent<LevelGenerator>();
        level->SetEnabled(false);  // no level template to load here
        level->track = track;
        SceneObject* rig = SceneObject::Create("CameraRig");
        rig->GetTransform().SetPosition({1, 8, 20});
        rig->GetTransform().SetEulerAngles({55, 0, 0});
        camera = rig->AddComponent<CameraFollow>();
        rig->AddComponent<Camera>()->fieldOfView = 74;
    }
    // After the derived fixtures' own objects, which come first.
    void SetUp() override { test::BuildGameSceneInstances(); }
    ~TrainFixture() override { Trace::SetSink(nullptr); }

    void BuildTrain() {
        test::BuildGameSceneInstances();  // after the derived fixtures' own, which come first
        rt.Build([this] {
            SceneObject* root = SceneObject::Create("Train");
            player = root->AddComponent<Player>();
            locomotive = AddFollower(root, "Locomotive", kEngineStart);
            player->engine = locomotive;
            for (int i = 0; i < kWagons; ++i) {
                PathFollower* wagon =
                    AddFollower(root, "Wagon" + std::to_string(i), kEngineStart - kWagonGap * (i + 1));
                wagon->GetTransform().SetLocalScale(glm::vec3(i == 0 ? 1.0f : 0.2f));
                wagon->Object().GetChild(0)->SetActive(i == 0);
                player->boggies.push_back(wagon);
                player->trainBoggies.push_back(&wagon->Object());
            }
            for (const char* name : {"CrashModelA", "CrashModelB"}) {
                SceneObject* crashModel = SceneObject::Create(name, &locomotive->Object());
                crashModel->SetActive(false);
                player->engineCrashObj.push_back(crashModel);
            }
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kFrame);
    }
    void Hold(bool held) { rt.GetInput().FeedHeld(held); }

    std::vector<nlohmann::json> GameEvents(const std::string& op) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e.value("ev", "") == "game" && e.value("op", "") == op) found.push_back(e);
        return found;
    }

    Runtime rt;
    std::vector<nlohmann::json> events;
    PathCreator* track = nullptr;
    LevelGenerator* level = nullptr;
    CameraFollow* camera = nullptr;
    Player* player = nullptr;
    PathFollower* locomotive = nullptr;

private:
    static PathFollower* AddFollower(SceneObject* root, const std::string& name, float distance) {
        SceneObject* object = SceneObject::Create(name, root);
        SceneObject::Create(name + "Model", object);  // the visible model is the first child
        auto* follower = object->AddComponent<PathFollower>();
        follower->distanceTravelled = distance;
        return follower;
    }
};

}  // namespace rv::test

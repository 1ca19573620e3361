#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"
#include "tests/game/GameSceneInstances.h"
#include "tests/support/StepFrames.h"
#include "tests/support/TraceCapture.h"

namespace rv::test {

// A runtime with the scripted platform, the progress store and a listening trace: the small
// world that the level flow's pieces are tried in, objects made by hand, with the game scene's
// other instances beside them.
class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        Platform::InstallScriptedForms();
        Resources::Clear();
    }
    ~FlowTest() override { Resources::Clear(); }
    // After the fixtures' own objects, which come first; a test makes its level flow itself.
    void SetUp() override { BuildGameSceneInstances(LevelFlow::MadeByTheTest); }

    void Frames(int count) { StepFrames(rt, count); }

    // How many "game" (or other) trace events of an operation were written so far.
    int Count(const std::string& ev, const std::string& op) const {
        int n = 0;
        for (const nlohmann::json& e : trace.Of(ev))
            if (e.value("op", "") == op) ++n;
        return n;
    }

    // A moving body whose volume carries the tag, brought from 10 units back into place: the
    // way the train's volumes enter the triggers along the track.
    void Pass(const std::string& tag, const glm::vec3& at) {
        SceneObject* volume = SceneObject::Create("Volume");
        volume->SetTag(tag);
        volume->GetTransform().SetPosition({at.x, at.y, at.z - 10});
        volume->AddComponent<Body>();
        volume->AddComponent<BoxCollider>();
        Frames(1);
        volume->GetTransform().SetPosition(at);
        Frames(1);
    }

    // A template that builds one plain object named as given.
    static void RegisterPlain(const std::string& path, const std::string& objectName) {
        Resources::Register(path, [objectName] { return SceneObject::Create(objectName); });
    }

    Runtime rt;
    test::TraceCapture trace;
    StorageManager* storage = SceneObject::Create("Storage")->AddComponent<StorageManager>();
};

}  // namespace rv::test

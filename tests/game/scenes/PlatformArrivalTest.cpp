// At every shipped level's finish the five passengers step off onto the platform: each one's feet
// rest on the platform's top surface, wholly inside it, and clear of the stopped train. The
// platform and the train are read from the built scene, not from the numbers they were built with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/GameContent.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/StorageManager.h"
#include "game/scenes/GameLoader.h"
#include "game/scenes/GameScene.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "paths/PathCreator.h"
#include "paths/RoadRibbon.h"
#include "platform/Platform.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

// The train comes up to the finish line at full speed, as every drive of a shipped level does.
constexpr float kRunUp = 6.0f;
// The run-up takes under a second; past the finish line the train has stopped by 1.7 s, the
// passengers step off at 1.5 s and have grown by 2 s; the level-completed screen comes at 2.6 s.
constexpr int kFramesToStandStill = 200;
// Each figure takes up about this much ground around its feet.
constexpr float kFigureRadius = 0.12f;
// The first passenger steps off closest to the train: the steam locomotive's rods reach to
// within this of where it stands.
constexpr float kFeetClearance = 0.05f;
// The figures stand on the surface, neither sunk into it nor floating above it.
constexpr float kFootTolerance = 0.01f;

// A triangle of the platform's top surface in world space.
using Triangle = std::array<glm::vec3, 3>;

std::vector<Triangle> TopSurfaceOf(const SceneObject& platform) {
    const auto* renderer = platform.GetComponent<MeshRenderer>();
    std::vector<Triangle> top;
    if (!renderer || !renderer->mesh) return top;
    const Mesh& mesh = *renderer->mesh;
    const glm::mat4& toWorld = platform.GetTransform().LocalToWorld();
    const auto world = [&](uint32_t i) { return glm::vec3(toWorld * glm::vec4(mesh.Positions()[i], 1.0f)); };
    const auto& indices = mesh.SubMesh(RoadRibbon::kRoadSurface);
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        top.push_back({world(indices[i]), world(indices[i + 1]), world(indices[i + 2])});
    return top;
}

// The surface's height straight above or below a ground point, when the point lies on it.
std::optional<float> SurfaceHeightAt(const std::vector<Triangle>& surface, glm::vec2 at) {
    for (const Triangle& t : surface) {
        const glm::vec2 a(t[0].x, t[0].z), b(t[1].x, t[1].z), c(t[2].x, t[2].z);
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-8f) continue;
        const float u = ((b.x - at.x) * (c.y - at.y) - (c.x - at.x) * (b.y - at.y)) / area;
        const float v = ((c.x - at.x) * (a.y - at.y) - (a.x - at.x) * (c.y - at.y)) / area;
        const float w = 1.0f - u - v;
        if (u >= 0 && v >= 0 && w >= 0) return u * t[0].y + v * t[1].y + w * t[2].y;
    }
    return std::nullopt;
}

// The ground one part of a car covers: its mesh's bounds in the car's own axes.
struct PartFootprint {
    glm::mat4 worldToCar;
    glm::vec2 low, high;  // x across, z along
};

void AddFootprints(const SceneObject& car, std::vector<PartFootprint>& out) {
    const glm::mat4 worldToCar = car.GetTransform().WorldToLocal();
    std::vector<MeshRenderer*> parts;
    car.GetComponentsInChildren(parts);
    for (const MeshRenderer* part : parts) {
        if (!part->mesh || part->mesh->VertexCount() == 0) continue;
        const glm::mat4 partToCar = worldToCar * part->Object().GetTransform().LocalToWorld();
        glm::vec2 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : part->mesh->Positions()) {
            const glm::vec3 inCar(partToCar * glm::vec4(p, 1.0f));
            low = glm::min(low, glm::vec2(inCar.x, inCar.z));
            high = glm::max(high, glm::vec2(inCar.x, inCar.z));
        }
        out.push_back({worldToCar, low, high});
    }
}

// How far a ground point stands outside a part's footprint; negative inside it.
float ClearanceOf(const PartFootprint& part, const glm::vec3& world) {
    const glm::vec3 inCar(part.worldToCar * glm::vec4(world, 1.0f));
    const glm::vec2 p(inCar.x, inCar.z);
    const glm::vec2 outside = glm::max(part.low - p, p - part.high);
    if (outside.x <= 0 && outside.y <= 0) return std::max(outside.x, outside.y);
    return glm::length(glm::max(outside, glm::vec2(0)));
}

class PlatformArrival : public ::testing::TestWithParam<int> {
protected:
    // The content is read once for all thirty levels; each test builds its own scene from it.
    static void SetUpTestSuite() { contentError = GameLoader::Load(RAILVEX_CONTENT_DIR); }

    void DriveToStandstill() {
        ASSERT_FALSE(contentError) << *contentError;
        Platform::InstallScriptedForms();
        rt.Prefs().SetInt(StorageManager::kLevelKey, GetParam());
        ASSERT_TRUE(rt.LoadSceneNow(GameScene::kName));
        test::StepFrames(rt, 2);
        ASSERT_TRUE(LevelGenerator::Instance && LevelGenerator::Instance->engine && Player::Instance);
        KestrowGameManager::Instance->StartGame();
        rt.GetInput().FeedHeld(true);
        BringTrainUpToTheFinish();
        test::StepFrames(rt, kFramesToStandStill);
        ASSERT_EQ(Player::Instance->speed, 0.0f) << "the train has stopped";
    }

    // Every car moves on by the same distance, as a revive sets them back, so the gaps stay.
    void BringTrainUpToTheFinish() {
        LevelGenerator& flow = *LevelGenerator::Instance;
        const SceneObject* finish = Find("FinishLine");
        ASSERT_NE(finish, nullptr);
        const float finishAt = flow.track->Path().ClosestDistanceAlongPath(finish->GetTransform().Position());
        const float step = finishAt - kRunUp - flow.engine->distanceTravelled;
        flow.engine->distanceTravelled += step;
        for (const Ref<PathFollower>& wagon : flow.boggies)
            if (wagon) wagon->distanceTravelled += step;
        Player::Instance->speed = Player::Instance->maxSpeed;
    }

    SceneObject* Find(const std::string& name) const {
        for (const auto& object : rt.Objects())
            if (object->Name() == name && object->ActiveInHierarchy()) return object.get();
        return nullptr;
    }

    // The feet of each passenger who stepped off: where its chosen look stands.
    std::vector<glm::vec3> DroppedFeet() const {
        std::vector<glm::vec3> feet;
        for (const auto& object : rt.Objects()) {
            if (object->Name() != "DroppingPassenger" || !object->ActiveInHierarchy()) continue;
            const SceneObject* looks = object->FindChild("Person");
            for (int i = 0; looks && i < looks->ChildCount(); ++i)
                if (looks->GetChild(i)->ActiveSelf()) {
                    feet.push_back(looks->GetChild(i)->GetTransform().Position());
                    break;
                }
        }
        return feet;
    }

    std::vector<PartFootprint> TrainFootprint() const {
        const LevelGenerator& flow = *LevelGenerator::Instance;
        std::vector<PartFootprint> parts;
        AddFootprints(flow.engine->Object(), parts);
        for (const Ref<PathFollower>& wagon : flow.boggies)
            if (wagon && wagon->Object().ActiveInHierarchy()) AddFootprints(wagon->Object(), parts);
        return parts;
    }

    static inline std::optional<std::string> contentError;
    Runtime rt;
};

TEST_P(PlatformArrival, ThePassengersStepOffOntoThePlatformBesideTheTrain) {
    ASSERT_NO_FATAL_FAILURE(DriveToStandstill());
    const SceneObject* platform = Find("Platform");
    ASSERT_NE(platform, nullptr);
    const std::vector<Triangle> top = TopSurfaceOf(*platform);
    ASSERT_FALSE(top.empty()) << "the platform has a top surface";
    const std::vector<PartFootprint> train = TrainFootprint();
    ASSERT_FALSE(train.empty());

    const std::vector<glm::vec3> feet = DroppedFeet();
    ASSERT_EQ(feet.size(), 5u);
    for (size_t i = 0; i < feet.size(); ++i) {
        const glm::vec3& f = feet[i];
        std::ostringstream where;
        where << "passenger " << i + 1 << " at (" << f.x << ", " << f.y << ", " << f.z << ")";
        const std::optional<float> surface = SurfaceHeightAt(top, {f.x, f.z});
        ASSERT_TRUE(surface) << where.str() << " stands off the platform";
        EXPECT_NEAR(f.y, *surface, kFootTolerance) << where.str() << ": feet against the platform's top";
        for (const glm::vec2 side : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
            EXPECT_TRUE(SurfaceHeightAt(top, glm::vec2(f.x, f.z) + side * kFigureRadius))
                << where.str() << " stands over the platform's edge";
        float clearance = 1e9f;
        for (const PartFootprint& part : train) clearance = std::min(clearance, ClearanceOf(part, f));
        EXPECT_GE(clearance, kFeetClearance) << where.str() << " stands in the train";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, PlatformArrival, ::testing::Range(1, GameContent::kLevelTemplates + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace rv

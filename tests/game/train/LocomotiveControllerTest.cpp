#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/train/Player.h"
#include "game/train/locomotiveController.h"
#include "tests/game/train/AngleBetween.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::AngleBetween;

using test::kFrame;
constexpr float kMaxSpeed = 6.5f;

glm::vec3 Near(const glm::vec3& v) { return glm::round(v * 1e4f) / 1e4f; }

// A steam locomotive model as the train templates build it: wheels and, optionally, the six
// side rods as direct children of the model root, each at its own rest pose. The train
// controller is there for its speed only (switched off, so it binds nothing).
class LocomotiveTest : public ::testing::Test {
protected:
    void Build(bool withRods) {
        rt.Build([&] {
            player = SceneObject::Create("Train")->AddComponent<Player>();
            player->SetEnabled(false);
            player->maxSpeed = kMaxSpeed;
            model = SceneObject::Create("Locomotive");
            float x = 0;
            for (const char* name : {"wheelL1", "wheelL2", "wheelR1", "wheelR2"})
                Part(name, {x += 1, 0.36f, 0.6f}, {0, 30, 0});
            if (withRods)
                for (const char* name : {"lodL1", "lodL2", "lodL3", "lodR1", "lodR2", "lodR3"})
                    Part(name, {x += 1, 0.06f, 0.8f}, {353, 90, 90});
            else
                Part("lodR1", {5, 0.06f, -0.8f}, {0, 0, 0});  // not a rod set without lodL1
            controller = model->AddComponent<locomotiveController>();
        });
    }
    void Part(const std::string& name, glm::vec3 position, glm::vec3 euler) {
        SceneObject* part = SceneObject::Create(name, model);
        part->GetTransform().SetLocalPosition(position);
        part->GetTransform().SetLocalEulerAngles(euler);
        restPosition[name] = position;
        restRotation[name] = part->GetTransform().LocalRotation();
    }
    void Drive(float fractionOfMax, int frames) {
        player->speed = kMaxSpeed * fractionOfMax;
        for (int i = 0; i < frames; ++i) rt.Step(kFrame);
    }
    Transform& Of(const std::string& name) const { return model->FindChild(name)->GetTransform(); }
    // The wheel has turned this many degrees about its own z since rest.
    void ExpectWheelTurned(const std::string& name, float degrees) const {
        const glm::quat expected = restRotation.at(name) * EulerToQuat({0, 0, degrees});
        EXPECT_LT(AngleBetween(Of(name).LocalRotation(), expected), 0.05f) << name << " by " << degrees;
    }
    // Where the crank puts a rod at crank angle `deg` (degrees), from its rest position.
    static glm::vec3 CrankOffset(int rod, float deg) {
        const float c = std::cos(glm::radians(deg)), s = std::sin(glm::radians(deg));
        if (rod == 3) return {0.3f * c, 0, 0};
        return {0.3f * c, 0.3f + 0.3f * s, 0};
    }
    void ExpectRodsAt(float deg) const {
        for (const char* side : {"L", "R"}) {
            for (int rod = 1; rod <= 3; ++rod) {
                const std::string name = std::string("lod") + side + std::to_string(rod);
                EXPECT_EQ(Near(Of(name).LocalPosition()), Near(restPosition.at(name) + CrankOffset(rod, deg))) << name;
            }
            const std::string first = std::string("lod") + side + "1";
            const float rock = 353 + 9 * std::sin(glm::radians(deg));
            EXPECT_LT(AngleBetween(Of(first).LocalRotation(), EulerToQuat({rock, 90, 90})), 0.05f) << first;
        }
    }

    Runtime rt;
    Player* player = nullptr;
    SceneObject* model = nullptr;
    locomotiveController* controller = nullptr;
    std::map<std::string, glm::vec3> restPosition;
    std::map<std::string, glm::quat> restRotation;
};

struct SpeedCase {
    const char* name;
    float fractionOfMax;
    float degreesPerSecond;
};

class WheelAndRodMotion : public LocomotiveTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WheelAndRodMotion, FollowsTheTrainsSpeed) {
    Build(true);
    Drive(GetParam().fractionOfMax, 15);  // a quarter of a second
    const float turned = GetParam().degreesPerSecond * 0.25f;
    ExpectWheelTurned("wheelL1", -turned);
    ExpectWheelTurned("wheelL2", -turned);
    ExpectWheelTurned("wheelR1", turned);  // the right wheels are mirrored
    ExpectWheelTurned("wheelR2", turned);
    EXPECT_NEAR(controller->CrankAngle(), -turned, 0.01f);
    ExpectRodsAt(-turned);  // both sides in phase, at the crank angle reached
}

INSTANTIATE_TEST_SUITE_P(locomotiveController, WheelAndRodMotion,
                         ::testing::Values(SpeedCase{"atRest", 0.0f, 0.0f}, SpeedCase{"halfSpeed", 0.5f, 500.0f},
                                           SpeedCase{"fullSpeed", 1.0f, 1000.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocomotiveTest, AtRestTheRodsStandOnTheirCrankCircleNotAtTheirRestPose) {
    Build(true);
    Drive(0, 1);
    EXPECT_EQ(Near(Of("lodL1").LocalPosition()), Near(restPosition["lodL1"] + glm::vec3(0.3f, 0.3f, 0)));
    EXPECT_EQ(Near(Of("lodR3").LocalPosition()), Near(restPosition["lodR3"] + glm::vec3(0.3f, 0, 0)));
}

TEST_F(LocomotiveTest, BothSidesRodsStandBitForBitWhereTheCrankAngleAlonePutsThem) {
    Build(true);
    Drive(0.7f, 9);
    constexpr float kRadians = 0.017453292f;
    const float deg = controller->CrankAngle();
    const float c = std::cos(deg * kRadians), s = std::sin(deg * kRadians);
    SceneObject* reference = SceneObject::Create("reference");
    reference->GetTransform().SetLocalEulerAngles({353 + 9 * s, 90, 90});
    for (const char* side : {"L", "R"}) {
        SCOPED_TRACE(side);
        const std::string rod = std::string("lod") + side;
        const glm::vec3 rest1 = restPosition[rod + "1"], rest3 = restPosition[rod + "3"];
        EXPECT_EQ(Of(rod + "1").LocalRotation(), reference->GetTransform().LocalRotation());
        EXPECT_EQ(Of(rod + "1").LocalPosition(), glm::vec3(rest1.x + 0.3f * c, rest1.y + 0.3f + 0.3f * s, rest1.z));
        EXPECT_EQ(Of(rod + "3").LocalPosition().x, rest3.x + -0.3f * std::sin((deg - 90) * kRadians));
    }
}

// The rock's quarter turns about y and z are worked out once; over the whole crank circle (and
// the sines just past it that single-precision sine can give) the result is EulerToQuat's, to
// the bit, signs of zero included.
TEST(LocomotiveRock, IsEulerToQuatsTurnToTheBitAllRoundTheCrank) {
    std::vector<float> sines = {-1.0f, -0.0f, 0.0f, 1.0f, std::nextafter(1.0f, 2.0f), std::nextafter(-1.0f, -2.0f)};
    for (int step = 0; step < 3600; ++step) sines.push_back(std::sin(static_cast<float>(step) * 0.0017453292f));
    for (const float sine : sines) {
        const glm::quat expected =
            EulerToQuat({locomotiveController::kRodRockCentre + locomotiveController::kRodRock * sine, 90, 90});
        const glm::quat actual = locomotiveController::RockAt(sine);
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << "sine " << sine;
    }
}

// A wheel's roll, both senses, from a standstill to a fast frame's turn and a whole turn past.
TEST(LocomotiveRoll, IsEulerToQuatsTurnToTheBit) {
    std::vector<float> rolls = {0.0f, -0.0f, 1e-30f, 90.0f, 180.0f, 360.0f, 720.5f};
    for (int step = 1; step < 2000; ++step) rolls.push_back(static_cast<float>(step) * 0.0137f);
    for (const float magnitude : rolls) {
        for (const float roll : {magnitude, -magnitude}) {
            const glm::quat expected = EulerToQuat({0, 0, roll});
            const glm::quat actual = locomotiveController::RollAt(roll);
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << "roll " << roll;
        }
    }
}

TEST_F(LocomotiveTest, NothingMovesWhileGameTimeIsStopped) {
    Build(true);
    Drive(0.5f, 10);
    const glm::quat wheel = Of("wheelR2").LocalRotation();
    const glm::vec3 rod = Of("lodL2").LocalPosition();
    Time::SetTimeScale(0);
    Drive(1.0f, 30);
    EXPECT_EQ(Of("wheelR2").LocalRotation(), wheel);
    EXPECT_EQ(Of("lodL2").LocalPosition(), rod);
}

TEST_F(LocomotiveTest, AModelWithoutSideRodsOnlyTurnsItsWheels) {
    Build(false);
    Drive(1.0f, 6);
    EXPECT_FALSE(controller->UsesRods());
    ExpectWheelTurned("wheelL1", -100.0f);
    EXPECT_EQ(Of("lodR1").LocalPosition(), restPosition["lodR1"]) << "a rod without lodL1 is left alone";
    EXPECT_EQ(Of("lodR1").LocalRotation(), restRotation["lodR1"]);
}

}  // namespace
}  // namespace rv

/*
 * Runs a whole train on a track and checks where its followers stand after physics steps, path
 * edits, coupling and a revive. Each follower carries a distance along the path, and its pose is
 * derived from that distance. On the fixture's straight track the distance equals the world z, so
 * most tests compare the two directly; tests that need bends replace the curve and notify the
 * track. The train stands still until Cruise gives it speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Time.h"
#include "tests/game/train/TrainFixture.h"

namespace rv::test {
namespace {

class PathFollowerTest : public TrainFixture {
protected:
    PathFollowerTest() {
        BuildTrain();
        Frames(1);
    }
    // Drives at a steady speed: held at the maximum, the controller takes no further step.
    void Cruise(float speed) {
        level->isGameOn = true;
        player->maxSpeed = speed;
        player->speed = speed;
        Hold(true);
    }
    // Distances are checked against the physics time that has really passed, since a count of
    // frames need not match a whole number of physics steps.
    double PhysicsTime() const { return rt.Time().fixedTime; }
    // Slots count from 0 behind the engine: slot 0 rides one kWagonGap back, slot 15 sixteen gaps
    // back.
    PathFollower* Wagon(int slot) const { return player->boggies[static_cast<size_t>(slot)].Get(); }
};

TEST_F(PathFollowerTest, EachPhysicsStepAddsSpeedTimesStepAndStandsOnThePath) {
    Cruise(6.5f);
    const double before = PhysicsTime();
    Frames(37);
    const float travelled = static_cast<float>(6.5 * (PhysicsTime() - before));
    // Without a physics step in these frames the comparisons below would pass with nothing having
    // moved.
    ASSERT_GT(travelled, 0.0f);
    EXPECT_NEAR(locomotive->distanceTravelled, kEngineStart + travelled, 1e-3f);
    EXPECT_NEAR(locomotive->GetTransform().Position().z, locomotive->distanceTravelled, 1e-3f);
    for (int slot : {0, 7, 15}) {
        EXPECT_NEAR(locomotive->distanceTravelled - Wagon(slot)->distanceTravelled, kWagonGap * (slot + 1), 1e-3f);
        EXPECT_NEAR(Wagon(slot)->GetTransform().Position().z, Wagon(slot)->distanceTravelled, 1e-3f);
    }
}

TEST_F(PathFollowerTest, AtSpeedZeroTheFollowerIsPlacedAtItsDistanceFacingAlongTheCurve) {
    track->bezierPath = BezierPath({{0, 0, 0}, {10, 0, 20}, {0, 2, 40}, {-15, 0, 60}});
    track->NotifyPathModified();
    // Set after the notification, because an edited path makes the follower recompute its distance
    // and would overwrite the 25.
    locomotive->distanceTravelled = 25;
    Frames(3);
    const VertexPath& path = track->Path();
    EXPECT_EQ(locomotive->distanceTravelled, 25.0f);
    EXPECT_LT(glm::distance(locomotive->GetTransform().Position(), path.PointAtDistance(25)), 1e-4f);
    // A quaternion and its negation are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::abs(glm::dot(locomotive->GetTransform().Rotation(), path.RotationAtDistance(25))), 1 - 1e-5f);
}

TEST_F(PathFollowerTest, WithoutAccelerateOrWithoutAPathNothingMoves) {
    Cruise(6.5f);
    Frames(10);
    player->accelerate = false;
    const float stopped = locomotive->distanceTravelled;
    const glm::vec3 where = locomotive->GetTransform().Position();
    // The path is taken away before the wagon is moved aside, so no later step can put it back on
    // the track; it must then stay at (5, 5, 5) even when the engine runs again.
    Wagon(3)->pathComponent = nullptr;
    Wagon(3)->GetTransform().SetPosition({5, 5, 5});
    Frames(30);
    EXPECT_EQ(locomotive->distanceTravelled, stopped);
    EXPECT_EQ(locomotive->GetTransform().Position(), where);
    player->accelerate = true;
    const float pathless = Wagon(3)->distanceTravelled;
    Frames(30);
    EXPECT_GT(locomotive->distanceTravelled, stopped);
    EXPECT_EQ(Wagon(3)->distanceTravelled, pathless);
    EXPECT_EQ(Wagon(3)->GetTransform().Position(), glm::vec3(5, 5, 5));
}

struct EndCase {
    EndOfPathInstruction instruction;
    float expectedZ;  // where a follower 10 units past the end of the 100-unit track stands
};

class PathFollowerEndTest : public PathFollowerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathFollowerEndTest, BeyondTheEndTheInstructionDecides) {
    locomotive->endOfPathInstruction = GetParam().instruction;
    locomotive->distanceTravelled = kTrackLength + 10;
    Frames(2);
    EXPECT_NEAR(locomotive->GetTransform().Position().z, GetParam().expectedZ, 1e-3f);
}

// At distance 110 on the 100-unit track, Loop wraps to 110 - 100 = 10, Reverse runs back to 100 -
// 10 = 90 and Stop holds at 100.
INSTANTIATE_TEST_SUITE_P(Instructions, PathFollowerEndTest,
                         ::testing::Values(EndCase{EndOfPathInstruction::Loop, 10},
                                           EndCase{EndOfPathInstruction::Reverse, 90},
                                           EndCase{EndOfPathInstruction::Stop, 100}));

TEST_F(PathFollowerTest, AnEditedPathPutsTheFollowerAtItsClosestDistance) {
    Frames(1);
    ASSERT_NEAR(locomotive->GetTransform().Position().z, kEngineStart, 1e-4f);
    track->bezierPath.SetAnchor(0, {0, 0, -10});  // the track now begins 10 units further back
    track->NotifyPathModified();
    // No frame runs after the notification, so the follower must react to it at once. It keeps its
    // place in the world, and that place now lies 10 units further along the path.
    EXPECT_NEAR(locomotive->distanceTravelled, kEngineStart + 10, 1e-3f);
}

TEST_F(PathFollowerTest, CouplingShowsTheWagonAndGrowsItToFullSizeInTwoSeconds) {
    PathFollower* wagon = Wagon(1);
    ASSERT_FALSE(wagon->Object().GetChild(0)->ActiveSelf());
    wagon->AddBoggie();
    EXPECT_TRUE(wagon->Object().GetChild(0)->ActiveSelf());
    const auto coupled = GameEvents("AddBoggie");
    ASSERT_EQ(coupled.size(), 1u);
    EXPECT_EQ(coupled[0]["slot"], 1);
    Frames(30);
    const float halfway = wagon->GetTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1.0f);
    // With the 30 frames above this makes 122, just past the 120 that two seconds take.
    Frames(92);
    EXPECT_NEAR(wagon->GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(PathFollowerTest, AWagonCoupledWhileTimeStandsStillWaitsForTimeToRun) {
    Time::SetTimeScale(0);
    Frames(1);  // a frame that took no game time
    Wagon(2)->AddBoggie();
    Frames(60);
    EXPECT_EQ(Wagon(2)->GetTransform().LocalScale(), glm::vec3(0.2f));
    Time::SetTimeScale(1);
    // The full two seconds are still to come, since the 60 stopped frames must not count towards
    // the growth.
    Frames(125);
    EXPECT_NEAR(Wagon(2)->GetTransform().LocalScale().y, 1.0f, 1e-5f);
}

// A wagon's pose is worked out when first looked at. Whatever happens before that look, it must
// read, bit for bit, as the pose placed at the step: a twin placed at once stands beside it.
TEST_F(PathFollowerTest, AWagonLookedAtLateStandsWhereItsStepPutIt) {
    track->bezierPath = BezierPath({{0, 0, 0}, {10, 0, 20}, {0, 2, 40}, {-15, 0, 60}});
    track->NotifyPathModified();
    Cruise(6.5f);
    struct Between {
        const char* what;
        std::function<void(PathFollower& wagon)> act;
        // Zero leaves the twin where it was first placed.
        float goesBack = 0;  // the wagon placed again this much further back
    };
    // The cases share one train and run in this order, so an edited track or a moved train stays
    // so for the later ones. The case that destroys a follower comes last and uses a wagon of its
    // own, like the others.
    const Between cases[] = {
        {"nothing", [](PathFollower&) {}},
        {"the track is edited",
         [this](PathFollower&) {
             track->bezierPath.SetAnchor(0, {3, 0, -10});
             track->NotifyPathModified();
         }},
        {"the train is moved",
         [this](PathFollower&) {
             player->GetTransform().SetLocalPosition({1, 0, 2});
         }},
        {"the train goes back for a revive",
         [](PathFollower& wagon) {
             wagon.ReverseTrainForRevive();
             wagon.PlaceOnPath();
         },
         PathFollower::kReverseDistance},
        {"the wagon loses its follower",
         [this](PathFollower& wagon) {
             player->accelerate = false;  // no step places it again before it goes
             rt.Destroy(&wagon);
             Frames(1);
             player->accelerate = true;
         }},
    };
    int slot = 0;
    for (const Between& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the train on so that the wagon has a new pose nobody has read. Reading its
        // position or matrix before the act would work the pose out early and leave nothing to
        // test.
        Frames(40);
        PathFollower& wagon = *Wagon(slot++);
        SceneObject& object = wagon.Object();
        // Holds the path as it was at the step, whatever the act does to the track.
        const std::shared_ptr<const VertexPath> path = track->SharedPath();
        // Under the wagon's own parent, so moving the train carries both alike; the scale is
        // copied because the matrices compared below include it.
        SceneObject* twin = SceneObject::Create("twin", object.Parent());
        twin->GetTransform().SetLocalScale(object.GetTransform().LocalScale());
        auto placeTwin = [&](float at) {
            twin->GetTransform().SetPose(path->PointAtDistance(at, EndOfPathInstruction::Stop),
                                         path->RotationAtDistance(at, EndOfPathInstruction::Stop));
        };
        // Copied before the act, which may change the distance or destroy the follower; after the
        // act only the object is read.
        const float at = wagon.distanceTravelled;
        placeTwin(at);
        c.act(wagon);
        if (c.goesBack != 0) placeTwin(at - c.goesBack);
        // This is the first look at the wagon's pose, and it is compared exactly, without a
        // tolerance.
        const glm::mat4 &late = object.GetTransform().LocalToWorld(), &now = twin->GetTransform().LocalToWorld();
        for (int column = 0; column < 4; ++column) EXPECT_EQ(late[column], now[column]) << "column " << column;
    }
}

}  // namespace
}  // namespace rv::test

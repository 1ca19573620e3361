/*
 * Checks the people along the track: those waiting to be caught, those dropped from the pool, and
 * how a crowd is thinned out. A waiting passenger sets itself up on its first frame and is caught
 * when a volume tagged MagneticArea touches it during a run; the level's count then goes up by
 * one. Dropping passengers get a look at each hand-out, which the tests trigger by calling
 * OnObjectSpawn themselves. Looks come from a small maker function that numbers them, so a look's
 * name tells which one was picked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "game/track/DroppingPassenger.h"
#include "game/track/Passenger.h"
#include "game/track/PeopleDensity.h"
#include "tests/game/track/TrackFixture.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

// A look of a test passenger: an object named by the look's number, with a part under it.
SceneObject* NumberedLook(int look, SceneObject* parent) {
    SceneObject* made = SceneObject::Create("look " + std::to_string(look), parent);
    // The part lets a test see that a look is shown together with what lies under it.
    SceneObject::Create("part", made);
    return made;
}

struct PassengerFixture : track_test::TrackFixture {
    static constexpr int kLooks = 3;

    // A waiting passenger with three looks to pick from, standing at the track's side.
    Passenger* MakePassenger(bool isGift = false, bool isLeftSide = false) {
        SceneObject* person = rt.CreateObject("passenger");
        person->GetTransform().SetPosition({0.8f, 0.4f, 0.6f});
        // A trigger reports the train's touch without blocking it.
        person->AddComponent<BoxCollider>()->isTrigger = true;
        person->AddComponent<Animator>();
        auto* passenger = person->AddComponent<Passenger>();
        passenger->isGift = isGift;
        passenger->isLeftSide = isLeftSide;
        passenger->makeLook = &NumberedLook;
        passenger->lookCount = kLooks;
        return passenger;
    }
};

TEST_F(PassengerFixture, CaughtOnceEvenWhenTwoVolumesTouchInOneFrame) {
    Passenger* passenger = MakePassenger();
    SceneObject* front = TrainVolume("MagneticArea");
    SceneObject* rear = TrainVolume("MagneticArea");
    level->isGameOn = true;
    Frames(1);

    front->GetTransform().SetPosition({0, 0, 0});
    // Both volumes arrive in the same frame, so the passenger has to refuse the second contact by
    // itself, before its disabled collider could help.
    rear->GetTransform().SetPosition({0, 0, 0.2f});
    Frames(1);
    EXPECT_TRUE(passenger->isCaught);
    EXPECT_EQ(level->collectedPassengerCount, 2) << "counted once from its start of 1";
    EXPECT_FALSE(passenger->collider->Enabled());
    SceneObject& person = passenger->Object();
    ASSERT_NE(person.Parent(), nullptr);
    // Which of the two contacts is handled first is left open, so either volume may become the
    // parent.
    EXPECT_TRUE(person.Parent() == front || person.Parent() == rear);

    // It rides with the train, hopping towards its middle while shrinking, and is gone after 0.25 s.
    const float startDistance = glm::length(person.GetTransform().LocalPosition());
    Frames(8);
    EXPECT_LT(glm::length(person.GetTransform().LocalPosition()), startDistance);
    EXPECT_LT(person.GetTransform().LocalScale().x, 0.6f);
    // Eighteen frames in all outlast the 0.25 s of the hop.
    Frames(10);
    EXPECT_FALSE(person.ActiveSelf());
    // Once gone, it must not stay attached to the train.
    EXPECT_EQ(person.Parent(), nullptr);
    EXPECT_EQ(level->collectedPassengerCount, 2);
}

TEST_F(PassengerFixture, OutsideARunItStaysCatchableForLater) {
    Passenger* passenger = MakePassenger();
    SceneObject* train = TrainVolume("MagneticArea");
    Frames(1);
    train->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_FALSE(passenger->isCaught);
    EXPECT_EQ(level->collectedPassengerCount, 1);

    // The volume moves away before the run starts and then returns, so the catch comes from a new
    // contact. The earlier touch must not have marked the passenger as caught or switched off its
    // collider.
    train->GetTransform().SetPosition({0, 0, -50});
    level->isGameOn = true;
    Frames(2);
    train->GetTransform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(passenger->isCaught);
    EXPECT_EQ(level->collectedPassengerCount, 2);
}

TEST_F(PassengerFixture, OtherVolumesAreIgnored) {
    Passenger* passenger = MakePassenger();
    // The volume sits right where the passenger is, during a run, so only its tag can keep the
    // passenger from being caught.
    TrainVolume("EngineStopTrigger", false, {0, 0, 0});
    level->isGameOn = true;
    Frames(3);
    EXPECT_FALSE(passenger->isCaught);
}

TEST_F(PassengerFixture, AGiftIsReportedAsACoinAndLeavesTheAnimatorAlone) {
    test::TraceCapture trace;
    Passenger* gift = MakePassenger(true);
    TrainVolume("MagneticArea", false, {0, 0, 0});
    level->isGameOn = true;
    Frames(2);
    ASSERT_TRUE(gift->isCaught);
    // 0 means the parameter was never set, since waiting animations are numbered from 1.
    EXPECT_EQ(gift->Object().GetComponent<Animator>()->GetInteger(Passenger::kAnimationParameter), 0);
    const auto collected = trace.Of("game");
    ASSERT_FALSE(collected.empty());
    EXPECT_EQ(collected.back().value("op", ""), "PassengerCollected");
    EXPECT_TRUE(collected.back().value("isCoin", false));
}

TEST_F(PassengerFixture, SetUpFacesTheTrackShowsOneLookAndPicksAWaitingAnimation) {
    std::vector<Passenger*> left, right;
    // The picks are random, so 300 people are made. With even picks, each of the eight animations
    // turns up about 37 times, and missing one is next to impossible.
    for (int i = 0; i < 150; ++i) {
        left.push_back(MakePassenger(false, true));
        right.push_back(MakePassenger(false, false));
    }
    for (Passenger* p : left) EXPECT_EQ(p->Object().ChildCount(), 0) << "no look is made before the level starts";
    Frames(1);
    std::set<int> animations;
    std::set<std::string> looks;
    // Left and right share the limit of 180 degrees: each side turns up to 30 degrees away from
    // it, in opposite directions.
    for (const auto& [side, low, high] : {std::tuple{&left, 150.0f, 180.0f}, std::tuple{&right, 180.0f, 210.0f}}) {
        for (Passenger* p : *side) {
            const float facing = p->GetTransform().EulerAngles().y;
            EXPECT_GE(facing, low - 1e-3f);
            EXPECT_LE(facing, high + 1e-3f);
            // Exactly the one look it wears is made, alive and shown with its parts.
            ASSERT_EQ(p->Object().ChildCount(), 1);
            const SceneObject* look = p->Object().GetChild(0);
            EXPECT_TRUE(look->ActiveInHierarchy());
            ASSERT_EQ(look->ChildCount(), 1);
            EXPECT_TRUE(look->GetChild(0)->ActiveInHierarchy());
            looks.insert(look->Name());
            animations.insert(p->animator->GetInteger(Passenger::kAnimationParameter));
        }
    }
    EXPECT_EQ(looks, (std::set<std::string>{"look 0", "look 1", "look 2"})) << "every look is worn by someone";
    EXPECT_EQ(animations, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A dropping passenger with four looks, as the pool would hold it.
struct DroppingFixture : track_test::TrackFixture {
    ObjectTemplate dropping{"Test/Dropping", [] {
                                SceneObject* root = SceneObject::Create("dropping");
                                SceneObject* looks = SceneObject::Create("looks", root);
                                auto* passenger = root->AddComponent<DroppingPassenger>();
                                // Looks are made under this child, not under the root, so counting
                                // its children counts the looks made so far.
                                passenger->actualPerson = looks;
                                passenger->makeLook = &NumberedLook;
                                passenger->lookCount = 4;
                                // Starts almost invisible, which leaves room to see it grow to
                                // 0.22.
                                root->GetTransform().SetLocalScale(glm::vec3(0.01f));
                                return root;
                            }};
};

// Each hand-out shows one more look, made the first time it is picked and shown again after that;
// the last look of the set is never made.
TEST_F(DroppingFixture, NeverShowsTheLastLookAndGrowsToFullSize) {
    std::set<std::string> everShown;
    // Twenty people with six hand-outs each give 120 picks, enough for each look that can appear
    // to turn up.
    for (int i = 0; i < 20; ++i) {
        SceneObject* person = rt.Instantiate(dropping);
        auto* passenger = person->GetComponent<DroppingPassenger>();
        const SceneObject* looks = person->FindChild("looks");
        EXPECT_EQ(looks->ChildCount(), 0) << "nothing is made before it is handed out";
        std::set<std::string> shown;
        for (int again = 0; again < 6; ++again) {
            passenger->OnObjectSpawn();
            for (const SceneObject* look : looks->Children()) {
                EXPECT_TRUE(look->ActiveInHierarchy()) << look->Name() << " stays on";
                shown.insert(look->Name());
            }
            // Names in a set count once. If a look were made twice, there would be more children
            // than names.
            EXPECT_EQ(static_cast<int>(shown.size()), looks->ChildCount()) << "each look is made once";
        }
        everShown.insert(shown.begin(), shown.end());
        // A look switched off by someone else is switched on again when picked, not made twice.
        SceneObject* first = looks->GetChild(0);
        first->SetActive(false);
        // The pick is random, so the loop gives the switched-off look up to 40 chances. With three
        // looks picked evenly, missing it each time has a chance of about 1 in 10 million.
        for (int again = 0; again < 40 && !first->ActiveSelf(); ++again) passenger->OnObjectSpawn();
        EXPECT_TRUE(first->ActiveSelf());
        std::set<std::string> made;
        for (const SceneObject* look : looks->Children()) made.insert(look->Name());
        EXPECT_EQ(static_cast<int>(made.size()), looks->ChildCount()) << "no look is made twice";
    }
    // Four looks are on offer, yet "look 3" must be absent, so the pick stops one short of
    // lookCount.
    EXPECT_EQ(everShown, (std::set<std::string>{"look 0", "look 1", "look 2"}));

    // A fresh person is used because growth starts when the object does. It is not handed out
    // here, so growing does not depend on OnObjectSpawn.
    SceneObject* person = rt.Instantiate(dropping);
    Frames(10);
    const float growing = person->GetTransform().LocalScale().x;
    // After 10 frames it has to be between the two sizes, which rules out a jump straight to full
    // size.
    EXPECT_GT(growing, 0.05f);
    EXPECT_LT(growing, 0.22f);
    Frames(30);
    EXPECT_NEAR(person->GetTransform().LocalScale().x, 0.22f, 1e-3f);
}

struct DensityCase {
    int children;
    int kept;
};
void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.children << " people"; }

class PeopleDensityTest : public track_test::TrackFixture, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(PeopleDensityTest, KeepsAShareOfTheCrowd) {
    SceneObject* crowd = rt.CreateObject("crowd");
    for (int i = 0; i < GetParam().children; ++i) rt.CreateObject("person", crowd);
    auto* density = crowd->AddComponent<PeopleDensity>();
    // The crowd is thinned by the time the first frame ends.
    Frames(1);
    int visible = 0;
    for (const SceneObject* person : crowd->Children()) visible += person->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(visible, GetParam().kept);
    // The list keeps the hidden people too: thinning only switches them off.
    EXPECT_EQ(density->allChildren.size(), static_cast<size_t>(GetParam().children));
}

// The share kept is seven tenths, rounded down: 3 people give 2.1 and keep 2, 4 give 2.8 and also
// keep 2. A person standing alone gives 0.7 and is hidden.
INSTANTIATE_TEST_SUITE_P(Sizes, PeopleDensityTest,
                         ::testing::Values(DensityCase{1, 0}, DensityCase{2, 1}, DensityCase{3, 2}, DensityCase{4, 2},
                                           DensityCase{5, 3}, DensityCase{10, 7}, DensityCase{20, 14}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.children); });

}  // namespace
}  // namespace rv

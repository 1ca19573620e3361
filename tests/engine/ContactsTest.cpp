#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

// Counts the enter events its object receives.
class ContactCounter : public Component {
public:
    int triggers = 0, collisions = 0;
    std::vector<std::string> others;
    void OnTriggerEnter(Collider& other) override {
        ++triggers;
        others.push_back(other.Object().Name());
    }
    void OnCollisionEnter(Collider& other) override {
        ++collisions;
        others.push_back(other.Object().Name());
    }
};

struct ContactsFixture : ::testing::Test {
    Runtime rt;

    SceneObject* MakeTrain(glm::vec3 at) {
        SceneObject* train = rt.CreateObject("train");
        train->AddComponent<Body>();
        train->GetTransform().SetPosition(at);
        auto* box = train->AddComponent<BoxCollider>();
        box->size = {1, 1, 2};
        train->AddComponent<ContactCounter>();
        return train;
    }
    SceneObject* MakeBox(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger) {
        SceneObject* o = rt.CreateObject(name);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<ContactCounter>();
        return o;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) rt.Step(kFrame);
    }
};

TEST_F(ContactsFixture, EnterIsRaisedOncePerTouchAndAgainAfterSeparating) {
    SceneObject* train = MakeTrain({0, 0, 0});
    SceneObject* gate = MakeBox("gate", {0, 0, 5}, {2, 2, 1}, false);
    auto* seen = gate->GetComponent<ContactCounter>();

    Steps(3);
    EXPECT_EQ(seen->collisions, 0);
    train->GetTransform().SetPosition({0, 0, 4.5f});
    Steps(5);
    EXPECT_EQ(seen->collisions, 1) << "a lasting overlap raises its enter once";
    EXPECT_EQ(train->GetComponent<ContactCounter>()->collisions, 1) << "both sides hear of it";

    train->GetTransform().SetPosition({0, 0, -5});
    Steps(2);
    train->GetTransform().SetPosition({0, 0, 4.5f});
    Steps(2);
    EXPECT_EQ(seen->collisions, 2);
}

TEST_F(ContactsFixture, TriggerOnEitherSideMakesATriggerPair) {
    MakeTrain({0, 0, 0});
    auto* trigger = MakeBox("passenger", {0.5f, 0, 0}, {1, 1, 1}, true)->GetComponent<ContactCounter>();
    auto* solid = MakeBox("block", {-0.5f, 0, 0}, {1, 1, 1}, false)->GetComponent<ContactCounter>();
    Steps(2);
    EXPECT_EQ(trigger->triggers, 1);
    EXPECT_EQ(trigger->collisions, 0);
    EXPECT_EQ(solid->collisions, 1);
    EXPECT_EQ(solid->triggers, 0);
}

TEST_F(ContactsFixture, SwitchingAColliderOffAndOnRaisesAFreshEnter) {
    MakeTrain({0, 0, 0});
    SceneObject* gate = MakeBox("gate", {0, 0, 0.5f}, {1, 1, 1}, true);
    auto* seen = gate->GetComponent<ContactCounter>();
    Steps(2);
    ASSERT_EQ(seen->triggers, 1);

    gate->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(2);
    gate->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(seen->triggers, 2);

    gate->SetActive(false);
    Steps(2);
    gate->SetActive(true);
    Steps(2);
    EXPECT_EQ(seen->triggers, 3) << "deactivating the object counts as switching off";
}

TEST_F(ContactsFixture, CollidersOfOneBodyAndStaticPairsNeverTouch) {
    SceneObject* train = MakeTrain({0, 0, 0});
    SceneObject* wagon = rt.CreateObject("wagon", train);
    wagon->AddComponent<BoxCollider>();
    wagon->AddComponent<ContactCounter>();
    MakeBox("a", {10, 0, 0}, {1, 1, 1}, false);
    auto* b = MakeBox("b", {10.2f, 0, 0}, {1, 1, 1}, false)->GetComponent<ContactCounter>();
    Steps(3);
    EXPECT_EQ(train->GetComponent<ContactCounter>()->collisions, 0);
    EXPECT_EQ(wagon->GetComponent<ContactCounter>()->collisions, 0);
    EXPECT_EQ(b->collisions, 0) << "two colliders without a body are never tested";
}

// A body gathers its colliders again only when its own subtree changes, so each way a collider
// joins or leaves the train must reach it: attached under it, moved into it, moved out of it,
// destroyed; and a collider coming or going elsewhere must not disturb what it has.
TEST_F(ContactsFixture, ABodysCollidersFollowItsSubtree) {
    SceneObject* train = MakeTrain({0, 0, 0});
    SceneObject* gate = MakeBox("gate", {0, 0, 20}, {2, 2, 1}, true);
    auto* seen = gate->GetComponent<ContactCounter>();
    Steps(2);
    ASSERT_EQ(seen->triggers, 0);

    // A collider made elsewhere, after the train has gathered its own.
    SceneObject* loose = MakeBox("loose", {0, 0, 20}, {1, 1, 1}, false);
    Steps(2);
    EXPECT_EQ(seen->triggers, 0) << "two colliders without a body never touch";

    // Moved under the train, it is the train's and touches the gate.
    loose->SetParent(train, true);
    Steps(2);
    EXPECT_EQ(seen->triggers, 1) << "a collider moved into the train counts as the train's";

    // Moved out again, its pair with the gate must not raise again when it leaves and comes back.
    loose->SetParent(nullptr, true);
    loose->GetTransform().SetPosition({0, 0, -20});
    Steps(2);
    loose->GetTransform().SetPosition({0, 0, 20});
    Steps(2);
    EXPECT_EQ(seen->triggers, 1) << "a collider moved out of the train is no longer the train's";

    // A wagon attached under the train after it gathered its colliders, then destroyed.
    SceneObject* wagon = rt.CreateObject("wagon", train);
    wagon->GetTransform().SetLocalPosition({0, 0, 20});
    wagon->AddComponent<BoxCollider>();
    Steps(2);
    EXPECT_EQ(seen->triggers, 2) << "a collider attached under the train counts as the train's";
    rt.Destroy(wagon);
    Steps(2);
    SceneObject* again = rt.CreateObject("again", train);
    again->GetTransform().SetLocalPosition({0, 0, 20});
    again->AddComponent<BoxCollider>();
    Steps(2);
    EXPECT_EQ(seen->triggers, 3) << "the train still gathers its colliders after one was destroyed";
}

// What a train touches at once is told in the order a walk of its subtree meets its colliders,
// whatever the order they were made or moved in: the game's pick-ups count in that order.
TEST_F(ContactsFixture, ATrainsTouchesAreToldInTheOrderOfItsSubtree) {
    SceneObject* gate = MakeBox("gate", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject* moved = MakeBox("moved in", {0, 0, 0}, {1, 1, 1}, false);  // registered first
    SceneObject* train = MakeTrain({0, 0, 0});
    SceneObject* front = rt.CreateObject("front", train);
    SceneObject* back = rt.CreateObject("back", train);
    SceneObject* coupling = rt.CreateObject("coupling", front);
    for (SceneObject* part : {back, coupling, front}) part->AddComponent<BoxCollider>();
    back->AddComponent<BoxCollider>();  // a second one on the same part
    moved->SetParent(front, false);     // now between the coupling and the back
    Steps(2);

    std::vector<Collider*> walked;
    train->GetComponentsInChildren(walked, true);
    std::vector<std::string> expected;
    for (const Collider* c : walked) expected.push_back(c->Object().Name());
    ASSERT_EQ(expected, (std::vector<std::string>{"train", "front", "coupling", "moved in", "back", "back"}));
    EXPECT_EQ(gate->GetComponent<ContactCounter>()->others, expected);
}

TEST_F(ContactsFixture, ARotatingArmSweepsIntoTheTrain) {
    MakeTrain({0, 0, 0});
    // A barrier pivoting at (3, 0, 0): a 4 unit arm that points up, then swings down over the track.
    SceneObject* pivot = rt.CreateObject("pivot");
    pivot->GetTransform().SetPosition({3, 0, 0});
    SceneObject* arm = MakeBox("arm", {0, 0, 0}, {0.3f, 4, 0.3f}, false);
    arm->SetParent(pivot, false);
    arm->GetTransform().SetLocalPosition({0, 2, 0});
    auto* seen = arm->GetComponent<ContactCounter>();

    Steps(2);
    ASSERT_EQ(seen->collisions, 0);
    for (int angle = 0; angle <= 90 && seen->collisions == 0; angle += 5) {
        pivot->GetTransform().SetLocalEulerAngles({0, 0, float(angle)});
        Steps(1);
    }
    EXPECT_EQ(seen->collisions, 1) << "the arm must be tested where its parent has turned it";
}

TEST_F(ContactsFixture, SpheresUseTheirScaledRadius) {
    SceneObject* train = MakeTrain({0, 0, 0});
    train->GetComponent<BoxCollider>()->size = {1, 1, 1};
    SceneObject* coin = rt.CreateObject("coin");
    coin->AddComponent<ContactCounter>();
    auto* sphere = coin->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->isTrigger = true;
    coin->GetTransform().SetPosition({1.8f, 0, 0});
    Steps(2);
    EXPECT_EQ(coin->GetComponent<ContactCounter>()->triggers, 0);
    coin->GetTransform().SetLocalScale({3, 3, 3});  // radius 1.5 now reaches the box face at 0.5
    Steps(2);
    EXPECT_EQ(coin->GetComponent<ContactCounter>()->triggers, 1);
}

TEST_F(ContactsFixture, BroadPhaseFindsWhatBruteForceFinds) {
    Random::InitState(7);
    for (int b = 0; b < 17; ++b) {
        SceneObject* car = rt.CreateObject("car");
        car->AddComponent<Body>();
        car->GetTransform().SetPose({Random::Range(-20.0f, 20.0f), 0, Random::Range(-20.0f, 20.0f)},
                                    EulerToQuat({0, Random::Range(0.0f, 360.0f), 0}));
        car->AddComponent<BoxCollider>()->size = {1.2f, 1.5f, Random::Range(1.0f, 3.0f)};
        car->AddComponent<SphereCollider>()->radius = Random::Range(0.3f, 1.2f);
    }
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = rt.CreateObject("thing");
        o->GetTransform().SetPose(
            {Random::Range(-25.0f, 25.0f), Random::Range(-1.0f, 1.0f), Random::Range(-25.0f, 25.0f)},
            EulerToQuat({Random::Range(0.0f, 90.0f), Random::Range(0.0f, 360.0f), 0}));
        if (i % 3 == 0)
            o->AddComponent<SphereCollider>()->radius = Random::Range(0.1f, 1.0f);
        else
            o->AddComponent<BoxCollider>()->size = {Random::Range(0.1f, 4.0f), Random::Range(0.1f, 2.0f),
                                                    Random::Range(0.1f, 2.0f)};
    }
    std::vector<uint64_t> fast, slow;
    rt.GetContacts().CollectOverlaps(fast);
    rt.GetContacts().CollectOverlapsBruteForce(slow);
    EXPECT_GT(slow.size(), 10u) << "the scene should be dense enough to mean something";
    EXPECT_EQ(fast, slow);
}

}  // namespace
}  // namespace rv

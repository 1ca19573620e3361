/*
 * Checks which colliders the runtime finds touching and how it tells their objects. The tests
 * place a train, which has a Body, among boxes and spheres without one, change something, step the
 * runtime, and read the ContactCounter of the objects concerned. Enter events arrive during a
 * step, so a change shows in the counters only after stepping. Two tests skip the events and
 * compare the overlap lists of the fast sweep with those of the brute force search. Random scenes
 * use a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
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
    // Both kinds of event add a name to others, in the order they arrive, while the two counters
    // tell the kinds apart.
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

    // The Body is what lets the train touch anything, as pairs without one are not tested. At the
    // origin its box reaches from -0.5 to 0.5 across and from -1 to 1 along z, and the positions
    // in the tests below are worked out from that.
    SceneObject* MakeTrain(glm::vec3 at) {
        SceneObject* train = rt.CreateObject("train");
        train->AddComponent<Body>();
        train->GetTransform().SetPosition(at);
        auto* box = train->AddComponent<BoxCollider>();
        box->SetSize({1, 1, 2});
        train->AddComponent<ContactCounter>();
        return train;
    }
    // The box gets no Body, so it can meet a train but not another box made here. The size is
    // centred on the position: a gate of depth 1 at z = 5 fills 4.5 to 5.5.
    SceneObject* MakeBox(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger) {
        SceneObject* o = rt.CreateObject(name);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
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
    // The train now fills z from 3.5 to 5.5 and so overlaps the gate, which starts at 4.5.
    train->GetTransform().SetPosition({0, 0, 4.5f});
    Steps(5);
    EXPECT_EQ(seen->collisions, 1) << "a lasting overlap raises its enter once";
    EXPECT_EQ(train->GetComponent<ContactCounter>()->collisions, 1) << "both sides hear of it";

    // The steps spent away from the gate matter: they let the pair end, without which the return
    // would count as the same touch.
    train->GetTransform().SetPosition({0, 0, -5});
    Steps(2);
    train->GetTransform().SetPosition({0, 0, 4.5f});
    Steps(2);
    EXPECT_EQ(seen->collisions, 2);
}

TEST_F(ContactsFixture, TriggerOnEitherSideMakesATriggerPair) {
    // The train touches both boxes at the same time, so the kind of event has to be settled for
    // each pair and not once for the train.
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

    // Neither object moves in this test. The step while the collider is off ends the pair, and the
    // step after it is on again raises a new one.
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

// The sweep keeps a collider's bounds between steps until it hears of a change, so every way a
// collider standing still can come into the train's way must reach it. Each case starts with a
// gate 10 units ahead under a holder and a base, lets the sweep see it there, then changes one
// thing; the train must be touched where the gate is now.
struct StillCollider {
    // The name serves twice, as the failure message and, stripped to letters and digits, as the
    // name of the test case.
    std::string name;
    // The change gets the runtime as well, because some cases must step between their own moves or
    // create another object.
    std::function<void(SceneObject& gate, SceneObject& holder, SceneObject& base, Runtime& rt)> bringIntoTheWay;
};

// GoogleTest finds this by its name and argument type and prints the case by name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const StillCollider& change, std::ostream* out) { *out << change.name; }

class ContactsOfStillColliders : public ContactsFixture, public ::testing::WithParamInterface<StillCollider> {};

TEST_P(ContactsOfStillColliders, AChangeThatBringsItIntoTheWayIsSeen) {
    MakeTrain({0, 0, 0});
    SceneObject* base = rt.CreateObject("base");
    SceneObject* holder = rt.CreateObject("holder", base);
    SceneObject* gate = MakeBox("gate", {0, 0, 10}, {1, 1, 1}, true);
    // The holder and the base stand at the origin with no scaling, so the gate's local position is
    // also z = 10. The cases below rely on that number.
    gate->SetParent(holder, true);
    auto* seen = gate->GetComponent<ContactCounter>();
    // These steps give the sweep bounds for the gate at its first place. Without them the change
    // would come before anything was kept, and the test would prove nothing.
    Steps(3);
    ASSERT_EQ(seen->triggers, 0);

    GetParam().bringIntoTheWay(*gate, *holder, *base, rt);
    Steps(2);
    EXPECT_EQ(seen->triggers, 1) << GetParam().name;
}

const StillCollider kStillColliderChanges[] = {
    {"moved itself",
     [](SceneObject& gate, SceneObject&, SceneObject&, Runtime&) {
         // At z = 0.5 the gate fills 0 to 1, well inside the train's -1 to 1. Most of the cases
         // bring it to this same spot.
         gate.GetTransform().SetPosition({0, 0, 0.5f});
     }},
    {"its parent moved",
     [](SceneObject&, SceneObject& holder, SceneObject&, Runtime&) {
         // The gate's own local position stays 10, and 10 - 9.5 puts it at 0.5 in the world.
         holder.GetTransform().SetLocalPosition({0, 0, -9.5f});
     }},
    {"its grandparent shrank",  // which brings the gate to z = 0.5
     [](SceneObject&, SceneObject&, SceneObject& base, Runtime&) {
         base.GetTransform().SetLocalScale({1, 1, 0.05f});
     }},
    {"moved twice, stale in between",
     [](SceneObject& gate, SceneObject& holder, SceneObject&, Runtime&) {
         // No step runs between the two moves. The first alone would put the gate at z = 40;
         // together they give 30 - 29.5 = 0.5.
         holder.GetTransform().SetLocalPosition({0, 0, 30});
         gate.GetTransform().SetLocalPosition({0, 0, -29.5f});
     }},
    {"read between two moves",
     [](SceneObject& gate, SceneObject& holder, SceneObject&, Runtime&) {
         holder.GetTransform().SetLocalPosition({0, 0, 30});
         (void)gate.GetTransform().Position();
         // The read just before saw the gate at z = 40. A position remembered from that read must
         // be dropped again for this move to bring the gate to 0.5.
         holder.GetTransform().SetLocalPosition({0, 0, -9.5f});
     }},
    {"put under another parent",
     [](SceneObject& gate, SceneObject&, SceneObject&, Runtime& rt) {
         SceneObject* behind = rt.CreateObject("behind");
         behind->GetTransform().SetPosition({0, 0, -9.5f});
         // With false the gate keeps its local z of 10 under the new parent, which stands at -9.5,
         // so the change of parent alone moves it to 0.5.
         gate.SetParent(behind, false);
     }},
    {"grew",
     [](SceneObject& gate, SceneObject&, SceneObject&, Runtime&) {
         // The centre stays at z = 10, but a depth of 20 makes the gate fill 0 to 20 and reach the
         // train's front at 1.
         gate.GetComponent<BoxCollider>()->SetSize({1, 1, 20});
     }},
    {"its centre moved",
     [](SceneObject& gate, SceneObject&, SceneObject&, Runtime&) {
         // The transform does not change here at all; only the box shifts within its object, from
         // 10 to 0.5.
         gate.GetComponent<BoxCollider>()->SetCenter({0, 0, -9.5f});
     }},
    {"moved while switched off, then switched on",
     [](SceneObject& gate, SceneObject& holder, SceneObject&, Runtime& rt) {
         gate.GetComponent<BoxCollider>()->SetEnabled(false);
         // The step lets the sweep see the collider switched off before the holder moves, so the
         // move happens while the gate takes no part.
         rt.Step(kFrame);
         holder.GetTransform().SetLocalPosition({0, 0, -9.5f});
         rt.Step(kFrame);
         gate.GetComponent<BoxCollider>()->SetEnabled(true);
     }},
    {"moved while its parent was inactive, then shown",
     [](SceneObject& gate, SceneObject& holder, SceneObject&, Runtime& rt) {
         holder.SetActive(false);
         rt.Step(kFrame);
         // The gate is moved through its own transform while its parent hides it, so the new place
         // must be picked up when the holder is shown again.
         gate.GetTransform().SetLocalPosition({0, 0, 0.5f});
         rt.Step(kFrame);
         holder.SetActive(true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, ContactsOfStillColliders, ::testing::ValuesIn(kStillColliderChanges),
                         [](const ::testing::TestParamInfo<StillCollider>& info) {
                             // GoogleTest does not accept spaces or commas in a test name, so "its
                             // parent moved" becomes "itsparentmoved". Names must still differ
                             // from each other after this.
                             std::string name;
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST_F(ContactsFixture, AStillColliderThatMovesAwayEndsItsPair) {
    MakeTrain({0, 0, 0});
    SceneObject* holder = rt.CreateObject("holder");
    SceneObject* gate = MakeBox("gate", {0, 0, 0.5f}, {1, 1, 1}, true);
    gate->SetParent(holder, true);
    auto* seen = gate->GetComponent<ContactCounter>();
    Steps(2);
    ASSERT_EQ(seen->triggers, 1);
    // The gate goes to z = 20.5 by way of its parent only, and the steps after it are the ones in
    // which the pair has to end.
    holder->GetTransform().SetLocalPosition({0, 0, 20});
    Steps(2);
    // The holder stays at 20, so a local z of -19.5 brings the gate back to 0.5, where it first
    // touched the train.
    gate->GetTransform().SetLocalPosition({0, 0, -19.5f});
    Steps(2);
    EXPECT_EQ(seen->triggers, 2) << "the pair must have ended while the gate stood away";
}

// Things moved, switched, made and destroyed between steps in every way the sweep hears of,
// its answer checked against the slow one after each step.
TEST_F(ContactsFixture, BroadPhaseFollowsWhatChangesBetweenSteps) {
    Random::InitState(11);
    // The sphere reaches 1.5 around the train, further than its box does, so that more of the
    // scattered things touch it.
    MakeTrain({0, 0, 0})->AddComponent<SphereCollider>()->SetRadius(1.5f);
    std::vector<SceneObject*> holders, things;
    for (int h = 0; h < 6; ++h) holders.push_back(rt.CreateObject("holder"));
    auto anywhere = [] { return glm::vec3(Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f)); };
    auto pick = [](const std::vector<SceneObject*>& from) {
        // The upper end of an integer range is left out, so the index stays within the list. The
        // list must not be empty.
        return from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
    };
    auto make = [&] {
        SceneObject* o = rt.CreateObject("thing", pick(holders));
        o->GetTransform().SetLocalPosition(anywhere());
        if (Random::Range(0, 2) == 0)
            o->AddComponent<SphereCollider>()->SetRadius(0.4f);
        else
            o->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
        things.push_back(o);
    };
    for (int i = 0; i < 60; ++i) make();
    std::vector<uint64_t> fast, slow;
    size_t touchingSteps = 0;
    for (int step = 0; step < 80; ++step) {
        for (int change = 0; change < 3; ++change) {
            SceneObject* thing = pick(things);
            SceneObject* holder = pick(holders);
            // The range gives 0 to 7, so both 6 and 7 fall to the default, and making a new thing
            // is twice as likely as each other change.
            switch (Random::Range(0, 8)) {
                case 0:
                    thing->GetTransform().SetLocalPosition(anywhere());
                    break;
                case 1:
                    // The factor keeps the holders within 1.8 units of the middle, so the things
                    // under them stay near enough to the train to touch it.
                    holder->GetTransform().SetLocalPosition(anywhere() * 0.3f);
                    break;
                case 2:
                    thing->SetParent(holder, false);
                    break;
                case 3:
                    thing->SetActive(!thing->ActiveSelf());
                    break;
                case 4:
                    holder->GetTransform().SetLocalScale(glm::vec3(Random::Range(0.5f, 2.0f)));
                    break;
                case 5:
                    // The thing leaves the list before it is destroyed, so no later pick can
                    // return it. The new one made right after keeps the list from shrinking.
                    std::erase(things, thing);
                    rt.Destroy(thing);
                    make();
                    break;
                default:
                    make();
                    break;
            }
        }
        rt.Step(kFrame);
        rt.GetContacts().CollectOverlaps(fast);
        rt.GetContacts().CollectOverlapsBruteForce(slow);
        // The lists are compared entry by entry, so the fast sweep must give the same pairs as the
        // slow search and in the same order.
        ASSERT_EQ(fast, slow) << "after step " << step;
        // Two empty lists are equal too, so the steps with a real touch are counted and checked at
        // the end.
        touchingSteps += slow.empty() ? 0 : 1;
    }
    EXPECT_GT(touchingSteps, 10u) << "the train should be touched often enough to mean something";
}

TEST_F(ContactsFixture, CollidersOfOneBodyAndStaticPairsNeverTouch) {
    SceneObject* train = MakeTrain({0, 0, 0});
    SceneObject* wagon = rt.CreateObject("wagon", train);
    // The wagon's box sits at the train's own position and overlaps its box. They must still not
    // touch, because both belong to the train's Body.
    wagon->AddComponent<BoxCollider>();
    wagon->AddComponent<ContactCounter>();
    MakeBox("a", {10, 0, 0}, {1, 1, 1}, false);
    // Box a fills x from 9.5 to 10.5 and b from 9.7 to 10.7, so they do overlap; only the lack of
    // a Body keeps them from touching.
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
    // The gate stands 20 units from the train, out of reach of its own box, so each touch counted
    // below comes from a collider that joined the train.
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
    // The collider leaves the gate while it has no Body, then comes back to the same place. If the
    // train still claimed it, the return would raise another enter.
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
    // The wagon's pair with the gate has to end before the next collider takes the same place, so
    // that the third touch is a new one.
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
    // The gate is large enough to hold every part at once, so all the touches start in the same
    // step and only their order is left to check.
    SceneObject* gate = MakeBox("gate", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject* moved = MakeBox("moved in", {0, 0, 0}, {1, 1, 1}, false);  // registered first
    SceneObject* train = MakeTrain({0, 0, 0});
    SceneObject* front = rt.CreateObject("front", train);
    SceneObject* back = rt.CreateObject("back", train);
    SceneObject* coupling = rt.CreateObject("coupling", front);
    // The boxes are added in the order back, coupling, front, which is deliberately not the order
    // in which the subtree is walked.
    for (SceneObject* part : {back, coupling, front}) part->AddComponent<BoxCollider>();
    back->AddComponent<BoxCollider>();  // a second one on the same part
    moved->SetParent(front, false);     // now between the coupling and the back
    Steps(2);

    std::vector<Collider*> walked;
    train->GetComponentsInChildren(walked, true);
    std::vector<std::string> expected;
    for (const Collider* c : walked) expected.push_back(c->Object().Name());
    // The walk is checked against a written-out list first. Comparing only the walk with the
    // events would not notice if both had the same wrong order.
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
    // Half the arm's length of 4 puts its lower end on the pivot. Upright it stays at x = 3, clear
    // of the train; turned by 90 degrees it reaches from x = 3 to -1, across the track.
    arm->GetTransform().SetLocalPosition({0, 2, 0});
    auto* seen = arm->GetComponent<ContactCounter>();

    Steps(2);
    ASSERT_EQ(seen->collisions, 0);
    // Only the pivot turns, never the arm's own transform. The loop steps after each 5 degrees and
    // stops at the first touch.
    for (int angle = 0; angle <= 90 && seen->collisions == 0; angle += 5) {
        pivot->GetTransform().SetLocalEulerAngles({0, 0, float(angle)});
        Steps(1);
    }
    EXPECT_EQ(seen->collisions, 1) << "the arm must be tested where its parent has turned it";
}

TEST_F(ContactsFixture, SpheresUseTheirScaledRadius) {
    SceneObject* train = MakeTrain({0, 0, 0});
    train->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
    SceneObject* coin = rt.CreateObject("coin");
    coin->AddComponent<ContactCounter>();
    auto* sphere = coin->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->isTrigger = true;
    // With a radius of 0.5 the coin reaches down to x = 1.3, short of the box face at 0.5. Scaled
    // by 3 it reaches 0.3, past that face.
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
        // Turned boxes have bounds larger than themselves, so the fast sweep meets pairs whose
        // bounds overlap while the shapes do not, and has to sort them out as the slow search
        // does.
        car->GetTransform().SetPose({Random::Range(-20.0f, 20.0f), 0, Random::Range(-20.0f, 20.0f)},
                                    EulerToQuat({0, Random::Range(0.0f, 360.0f), 0}));
        car->AddComponent<BoxCollider>()->SetSize({1.2f, 1.5f, Random::Range(1.0f, 3.0f)});
        car->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.3f, 1.2f));
    }
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = rt.CreateObject("thing");
        o->GetTransform().SetPose(
            {Random::Range(-25.0f, 25.0f), Random::Range(-1.0f, 1.0f), Random::Range(-25.0f, 25.0f)},
            EulerToQuat({Random::Range(0.0f, 90.0f), Random::Range(0.0f, 360.0f), 0}));
        // Every third thing is a sphere, which makes 167 spheres and 333 boxes.
        if (i % 3 == 0)
            o->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.1f, 1.0f));
        else
            o->AddComponent<BoxCollider>()->SetSize(
                {Random::Range(0.1f, 4.0f), Random::Range(0.1f, 2.0f), Random::Range(0.1f, 2.0f)});
    }
    std::vector<uint64_t> fast, slow;
    // No step has run yet, so the sweep has to take in all the new colliders when it is asked.
    rt.GetContacts().CollectOverlaps(fast);
    rt.GetContacts().CollectOverlapsBruteForce(slow);
    EXPECT_GT(slow.size(), 10u) << "the scene should be dense enough to mean something";
    EXPECT_EQ(fast, slow);
}

}  // namespace
}  // namespace rv

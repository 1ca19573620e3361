/*
 * Steps a Runtime by hand, one frame at a time, to check how scene objects live, die, are copied
 * from templates and survive scene loads, and how their transforms keep cached world data right.
 * SceneObject::Create takes no runtime, yet what it makes turns up in the test's Runtime, so tests
 * make the Runtime before their objects. A destroyed object stays usable until the Step that ends
 * its frame, which is why checks stand on both sides of a Step. The transform tests mostly read a
 * value to fill a cache, move something, then compare with a freshly worked out value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

using test::kFrame;
using test::StepFrames;

// The tolerance is absolute and applies to each axis, and it serves for degrees as well as for
// positions.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The dot of two unit quaternions is the cosine of half the angle between them, so 1e-5 lets
// through about half a degree.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "the same rotation, whatever the quaternion's sign";
}

// Tests write value to recognise this very component later: a rebuilt one would be back at 0. The
// awakenings show whether Awake ran, and whether it ran twice.
struct Counter : Component {
    int value = 0;
    int awakenings = 0;
    void Awake() override { ++awakenings; }
};

TEST(Objects, RefsReadNullOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    Runtime rt;
    SceneObject* object = SceneObject::Create("coin");
    Ref<SceneObject> objectRef = object;
    Ref<Counter> componentRef = object->AddComponent<Counter>();
    rt.Step(kFrame);
    rt.Destroy(object);
    EXPECT_TRUE(objectRef);  // still there for the rest of the frame
    // References first taken once the end is already due, to an object and to a component that
    // nothing referred to before, read null all the same.
    SceneObject* child = SceneObject::Create("sparkle", object);
    Counter* childCounter = child->AddComponent<Counter>();
    Ref<SceneObject> lateObjectRef = object;
    Ref<SceneObject> childRef = child;
    Ref<Counter> childCounterRef = childCounter;
    // Being due to die does not hide the target: the references give the real pointers until the
    // frame ends.
    EXPECT_EQ(lateObjectRef.Get(), object);
    EXPECT_EQ(childCounterRef.Get(), childCounter);
    // This frame's end takes the child along with its parent, though Destroy was called on the
    // parent alone.
    rt.Step(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_FALSE(lateObjectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childCounterRef);
}

TEST(Objects, ADelayedDestroyWaitsForGameTime) {
    struct Case {
        float timeScale;
        int framesUntilGone;
    };
    // The delay of 0.1 is in scaled time, so half the speed takes twice the frames: 6 at scale 1,
    // 12 at 0.5.
    for (const Case c : {Case{1, 6}, Case{0.5f, 12}}) {
        SCOPED_TRACE(c.timeScale);
        Runtime rt;
        Time::SetTimeScale(c.timeScale);
        Ref<SceneObject> ref = SceneObject::Create("smoke");
        rt.Destroy(ref.Get(), 0.1f);
        // Stops one frame short, so the object must outlive this and be gone after exactly one
        // more step. An early death fails as surely as a late one.
        StepFrames(rt, c.framesUntilGone - 1);
        EXPECT_TRUE(ref);
        rt.Step(kFrame);
        EXPECT_FALSE(ref);
    }
}

TEST(Objects, DestroyingAComponentLeavesItsObject) {
    Runtime rt;
    SceneObject* object = SceneObject::Create("wagon");
    Ref<Counter> counter = object->AddComponent<Counter>();
    rt.Destroy(counter.Get());
    rt.Step(kFrame);
    EXPECT_FALSE(counter);
    // The reference reading null is not enough: the object's own list must have let go of the
    // component too.
    EXPECT_EQ(object->GetComponent<Counter>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
}

// The runtime forgets only what died: objects scattered through its list, a whole branch, an
// object made and destroyed in one frame, and a component of an object that lives on. What
// remains keeps the order in which it was made, and every component that was not destroyed.
TEST(Objects, WhatDiesIsForgottenAndTheRestKeepsItsOrder) {
    Runtime rt;
    // These are plain pointers and dangle once their object has died, so after a Step the test
    // goes on using just the indices that were spared.
    std::vector<SceneObject*> made;
    for (int i = 0; i < 12; ++i) made.push_back(SceneObject::Create("o" + std::to_string(i)));
    SceneObject* child = rt.CreateObject("child of o5", made[5]);
    rt.CreateObject("grandchild of o5", child);
    Counter* kept = made[8]->AddComponent<Counter>();
    Counter* lost = made[8]->AddComponent<Counter>();
    rt.Step(kFrame);

    // Takes the first and last of the twelve and two neighbours in the middle. Object 5 has a
    // child and a grandchild, which must go with it.
    for (int i : {0, 5, 6, 11}) rt.Destroy(made[i]);
    rt.Destroy(lost);
    // This one dies before it has seen a single Step, so the runtime has to find it among the
    // newest objects.
    rt.Destroy(SceneObject::Create("made and gone"));
    SceneObject* late = SceneObject::Create("made after");
    rt.Step(kFrame);

    std::vector<std::string> names;
    for (const auto& object : rt.Objects()) names.push_back(object->Name());
    const std::vector<std::string> expected = {"o1", "o2", "o3", "o4", "o7", "o8", "o9", "o10", "made after"};
    EXPECT_EQ(names, expected);
    // Two components of the same type sat on o8, so the right one has to be picked by identity,
    // not by type.
    ASSERT_EQ(made[8]->Components().size(), 1u);
    EXPECT_EQ(made[8]->Components()[0].get(), kept);

    // Both have moved forward in the list since they were made: o1 was second and is now first. A
    // position remembered from before the first round would point at the wrong object.
    rt.Destroy(made[1]);
    rt.Destroy(late);
    rt.Step(kFrame);
    names.clear();
    for (const auto& object : rt.Objects()) names.push_back(object->Name());
    const std::vector<std::string> afterMore = {"o2", "o3", "o4", "o7", "o8", "o9", "o10"};
    EXPECT_EQ(names, afterMore) << "a second round finds its dead in the shortened list";
}

// The dead are found one by one when few die among many, and swept out in one pass when most
// do (a scene load): either way the survivors keep the order they were made in.
TEST(Objects, FewOrMostDyingLeaveTheSurvivorsInOrder) {
    struct Case {
        const char* what;
        int every;  // every this many objects dies, the first of them included
    };
    for (const Case& c : {Case{"one in forty", 40}, Case{"one in nine", 9}, Case{"one in two", 2}, Case{"all", 1}}) {
        Runtime rt;
        std::vector<SceneObject*> made;
        for (int i = 0; i < 120; ++i) made.push_back(SceneObject::Create("o" + std::to_string(i)));
        rt.Step(kFrame);
        std::vector<std::string> expected;
        for (int i = 0; i < 120; ++i) {
            // The shift by 3 keeps the first object alive in the sparser cases. One in forty kills
            // o3, o43 and o83, one in two kills the 60 odd ones, and for 1 both sides are 0, so
            // all 120 die and the expected list is empty.
            if (i % c.every == 3 % c.every)
                rt.Destroy(made[static_cast<size_t>(i)]);
            else
                expected.push_back(made[static_cast<size_t>(i)]->Name());
        }
        rt.Step(kFrame);
        std::vector<std::string> names;
        for (const auto& object : rt.Objects()) names.push_back(object->Name());
        EXPECT_EQ(names, expected) << c.what;
    }
}

TEST(Objects, LoadingAnUnknownResourceGivesNothingAndAWarning) {
    Runtime rt;
    test::LogCapture log;
    Resources::Register("Trains/trainItem1", [] { return SceneObject::Create("trainItem1"); });
    EXPECT_NE(Resources::Load("Trains/trainItem1"), nullptr);
    // The log must still be empty here, so that the warning looked for below can only come from
    // the unknown name.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(Resources::Load("Trains/trainItem99"), nullptr);
    EXPECT_TRUE(log.Mentions("Trains/trainItem99"));
    // The registry is reached through static calls and not through the runtime, so the entry has
    // to be taken out by hand or it would outlast this test.
    Resources::Clear();
}

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest()
        : tmpl_("Tests/Wagon", [] {
              SceneObject* root = SceneObject::Create("wagon");
              root->GetTransform().SetLocalPosition({1, 0, 0});
              // The component sits on a child, so the tests can tell whether a copy brings the
              // whole branch along and not just the root.
              SceneObject::Create("wheel", root)->AddComponent<Counter>();
              return root;
          }) {
        parent_ = SceneObject::Create("train");
        parent_->GetTransform().SetLocalPose({0, 0, 10}, EulerToQuat({0, 90, 0}));
    }
    // Members are built in the order they are declared, so the runtime is there before the
    // template and goes after it.
    Runtime rt_;
    ObjectTemplate tmpl_;
    SceneObject* parent_;
};

TEST_F(InstantiateTest, WithoutAParentAtTheTemplatesPose) {
    SceneObject* a = rt_.Instantiate(tmpl_);
    SceneObject* b = rt_.Instantiate(tmpl_);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Parent(), nullptr);
    ExpectNear(a->GetTransform().Position(), {1, 0, 0});
    Counter* wheelA = a->FindChild("wheel")->GetComponent<Counter>();
    Counter* wheelB = b->FindChild("wheel")->GetComponent<Counter>();
    // Equal pointers would mean that both wagons share one wheel, and a change to one would show
    // in the other.
    ASSERT_NE(wheelA, wheelB);
    // No frame has been stepped, so Awake must have run before Instantiate returned, and run once.
    EXPECT_EQ(wheelA->awakenings, 1);
}

TEST_F(InstantiateTest, UnderAParentKeepsTheTemplatesLocalPose) {
    SceneObject* a = rt_.Instantiate(tmpl_, parent_);
    EXPECT_EQ(a->Parent(), parent_);
    ExpectNear(a->GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(a->GetTransform().Position(), {0, 0, 9});  // the parent's +x points along world -z
}

TEST_F(InstantiateTest, AtAGivenWorldPose) {
    const glm::quat heading = EulerToQuat({0, 45, 0});
    SceneObject* free = rt_.Instantiate(tmpl_, {3, 4, 5}, heading);
    // Under the parent the given world pose has to be turned into a local one. The parent stands
    // at (0, 0, 10) with heading 90, so the wagon's local position becomes (5, 4, 3) and its local
    // heading -45.
    SceneObject* held = rt_.Instantiate(tmpl_, {3, 4, 5}, heading, parent_);
    for (SceneObject* o : {free, held}) {
        ExpectNear(o->GetTransform().Position(), {3, 4, 5});
        ExpectSameRotation(o->GetTransform().Rotation(), heading);
    }
    EXPECT_EQ(held->Parent(), parent_);
}

TEST(Transforms, ReparentingKeepsTheWorldPose) {
    Runtime rt;
    SceneObject* oldParent = SceneObject::Create("old");
    oldParent->GetTransform().SetLocalPose({1, 2, 3}, EulerToQuat({10, 20, 30}));
    // Both parents scale evenly on all axes. With uneven scales under a turned child the world
    // matrix would shear, and no local scale could give the same shape back.
    oldParent->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* newParent = SceneObject::Create("new");
    newParent->GetTransform().SetLocalPose({-4, 0, 7}, EulerToQuat({0, -70, 15}));
    newParent->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    SceneObject* child = SceneObject::Create("child", oldParent);
    child->GetTransform().SetLocalPose({0.5f, -1, 2}, EulerToQuat({5, 60, 0}));

    const glm::vec3 position = child->GetTransform().Position();
    const glm::quat rotation = child->GetTransform().Rotation();
    const glm::vec3 scale = child->GetTransform().LossyScale();
    // The null in the middle is the step to having no parent. The child's world scale is 2, so its
    // local scale must become 4 under the new parent, 2 without one and 1 again under the old one.
    // Each round starts from the result of the round before, so errors would add up.
    for (SceneObject* parent : {newParent, static_cast<SceneObject*>(nullptr), oldParent}) {
        child->SetParent(parent);
        EXPECT_EQ(child->Parent(), parent);
        ExpectNear(child->GetTransform().Position(), position);
        ExpectSameRotation(child->GetTransform().Rotation(), rotation);
        ExpectNear(child->GetTransform().LossyScale(), scale);
    }
    // The loop ended under the old parent, where the local position is (0.5, -1, 2) once more.
    // Passing false keeps those numbers and lets the world pose jump.
    child->SetParent(newParent, false);  // the local pose stays instead
    ExpectNear(child->GetTransform().LocalPosition(), {0.5f, -1, 2});
    EXPECT_EQ(newParent->Children().back(), child);
}

TEST(Transforms, EulerAnglesTurnZThenXThenY) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 direction;
        glm::vec3 turned;
    };
    // The last three cases tell the orders apart. With {0, 90, 90} the roll takes +x to +y and the
    // heading leaves it there; with the heading first, +x would go to -z and the roll would leave
    // it there.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // heading right: forward becomes right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitching down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // rolling left
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // the roll comes before the heading
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // the roll comes before the pitch
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // the pitch comes before the heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector{c.degrees.x, c.degrees.y, c.degrees.z}));
        ExpectNear(EulerToQuat(c.degrees) * c.direction, c.turned);
    }
}

// Turns about one or two axes skip the sine and cosine of their zero angles: the quaternion must
// still be the one glm's angle-axis product gives, down to the sign of its zeros.
TEST(Transforms, EulerAnglesWithZerosAreExactlyTheAngleAxisProduct) {
    // The 1e-30 angles are tiny but not zero: half of one is about 8.7e-33 radians, which a float
    // still holds, so a shortcut that took them for zero would give a different component.
    const glm::vec3 cases[] = {{0, 0, 0},      {-0.0f, 0, 0},   {0, -0.0f, 0},  {0, 0, -0.0f},      {0, 0, 33.5f},
                               {0, 0, -33.5f}, {0, 90, 0},      {-12, 0, 0},    {0, -0.0f, 7},      {10, 20, 30},
                               {90, 0, 90},    {0, 180, -0.0f}, {1e-30f, 0, 0}, {-1e-30f, -0.0f, 0}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector{degrees.x, degrees.y, degrees.z}));
        // The product is worked out in doubles and rounded to float once, at the end. Doing it in
        // floats would change the last bits, and the comparison below allows no difference.
        const glm::dvec3 radians = glm::dvec3(degrees) * (1.0 / 57.29577951308232);
        const glm::quat expected(glm::angleAxis(radians.y, glm::dvec3(0, 1, 0)) *
                                 glm::angleAxis(radians.x, glm::dvec3(1, 0, 0)) *
                                 glm::angleAxis(radians.z, glm::dvec3(0, 0, 1)));
        const glm::quat actual = EulerToQuat(degrees);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(actual[i], expected[i]) << "component " << i;
            // Needed beside the equality above, because -0 and 0 compare equal.
            EXPECT_EQ(std::signbit(actual[i]), std::signbit(expected[i])) << "sign of component " << i;
        }
    }
}

TEST(Transforms, EulerAnglesRoundTrip) {
    for (const glm::vec3 degrees : {glm::vec3(0, 90, 0), glm::vec3(30, 45, 60), glm::vec3(350, 10, 200),
                                    glm::vec3(0, 0, 0), glm::vec3(80, 270, 5)}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector{degrees.x, degrees.y, degrees.z}));
        // Plain numbers are compared, not angles modulo a full turn, so a pitch of 350 has to come
        // back as 350 and not as -10.
        ExpectNear(QuatToEuler(EulerToQuat(degrees)), degrees);
    }
    // Straight up or down the roll folds into the heading, but the rotation is the same.
    const glm::quat steep = EulerToQuat({90, 30, 40});
    // With the nose straight down the roll axis points down too, so roll works against heading:
    // {90, 30, 40} is the same turn as {90, -10, 0}. The three numbers cannot be got back, so the
    // rotations are compared.
    ExpectSameRotation(EulerToQuat(QuatToEuler(steep)), steep);
}

TEST(Transforms, AChildsWorldVersionRisesWhenAnAncestorMoves) {
    // A cache of world data (a collider's bounds) keys on the version and may read only the
    // world rotation, never the matrix: the version must rise all the same.
    Runtime rt;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* leaf = SceneObject::Create("leaf", SceneObject::Create("middle", root));
    Transform& t = leaf->GetTransform();
    // The plus signs turn the lambdas into plain function pointers of one type; without them the
    // list would hold three unrelated types and not compile.
    for (auto move : {+[](Transform& r) {
                          r.SetLocalRotation(EulerToQuat({0, 30, 0}));
                      },
                      +[](Transform& r) {
                          r.SetLocalPosition({1, 2, 3});
                      },
                      +[](Transform& r) {
                          r.SetLocalScale({2, 2, 2});
                      }}) {
        // The version is noted before the rotation is read, and the matrix is not asked for inside
        // the loop. A move that stopped early because the chain was already marked stale would
        // leave the number where it was.
        const unsigned seen = t.WorldVersion();
        (void)t.Rotation();
        move(root->GetTransform());
        EXPECT_GT(t.WorldVersion(), seen);
    }
    // Middle and leaf sit at their parents' origins, so turning and growing the root leave them
    // where it stands.
    ExpectNear(t.Position(), {1, 2, 3});
}

// The inverse of a world matrix is kept between moves: every kind of move of the object or of
// any ancestor must reach it, or a wagon would be placed from where its train used to be.
TEST(Transforms, InverseTransformPointFollowsEveryMoveOfTheChain) {
    Runtime rt;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* middle = SceneObject::Create("middle", root);
    SceneObject* leaf = SceneObject::Create("leaf", middle);
    const glm::vec3 world(4, -1, 7);
    struct Move {
        const char* what;
        SceneObject* mover;
        void (*move)(Transform&);
    };
    const Move moves[] = {
        {"the leaf moves", leaf,
         [](Transform& t) {
             t.SetLocalPosition({1, 0, 2});
         }},
        {"the leaf turns", leaf,
         [](Transform& t) {
             t.SetLocalRotation(EulerToQuat({0, 45, 0}));
         }},
        {"the middle grows", middle,
         [](Transform& t) {
             // The leaf inside is already turned by 45 degrees, so this uneven scale shears its
             // world matrix. An inverse put together from a rotation and a scale would not undo
             // that.
             t.SetLocalScale({2, 1, 0.5f});
         }},
        {"the root turns", root,
         [](Transform& t) {
             t.SetLocalEulerAngles({10, 20, 30});
         }},
        {"the root moves", root,
         [](Transform& t) {
             t.SetLocalPose({-3, 5, 1}, EulerToQuat({0, -60, 0}));
         }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        (void)leaf->GetTransform().InverseTransformPoint(world);  // the inverse is made and kept
        m.move(m.mover->GetTransform());
        const glm::vec3 local = leaf->GetTransform().InverseTransformPoint(world);
        // Going back through the present matrix shows up a stale inverse. In the first round a
        // stale one would give (4, -1, 7) unchanged, and the leaf's shift by (1, 0, 2) would turn
        // that into (5, -1, 9).
        ExpectNear(leaf->GetTransform().TransformPoint(local), world);
    }
    SceneObject* other = SceneObject::Create("other");
    other->GetTransform().SetLocalPosition({100, 0, 0});
    (void)leaf->GetTransform().InverseTransformPoint(world);
    // With false the leaf keeps its local pose and so jumps in the world, though none of its own
    // numbers changed. The new parent has to spoil the kept inverse just as a move does.
    leaf->SetParent(other, false);
    ExpectNear(leaf->GetTransform().TransformPoint(leaf->GetTransform().InverseTransformPoint(world)), world);
}

// The world rotation is kept between moves like the matrix. Whatever the order of reads and moves
// (a rotation read with the matrix left stale, two moves in a row where the second stops at the
// first's stale mark, a new parent), it must equal, bit for bit, the rotation made from the chain.
TEST(Transforms, WorldRotationFollowsEveryMoveOfTheChain) {
    Runtime rt;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* middle = SceneObject::Create("middle", root);
    SceneObject* leaf = SceneObject::Create("leaf", middle);
    SceneObject* other = SceneObject::Create("other");
    // Gives the other parent a turn of its own, so that changing parents really changes the leaf's
    // world rotation.
    other->GetTransform().SetLocalRotation(EulerToQuat({0, 0, 25}));
    // Walks up to the root, putting each ancestor in front, then multiplies from the root down.
    auto fromTheChain = [](const SceneObject* o) {
        std::vector<const SceneObject*> chain;
        for (; o; o = o->Parent()) chain.insert(chain.begin(), o);
        glm::quat q = chain.front()->GetTransform().LocalRotation();
        // Normalising after each product is part of the expected result: doing it once at the end
        // could differ in the last bits, and the comparison is exact. The root's own rotation is
        // taken as it is.
        for (size_t i = 1; i < chain.size(); ++i) q = glm::normalize(q * chain[i]->GetTransform().LocalRotation());
        return q;
    };
    auto expectExact = [&](const SceneObject* o) {
        const glm::quat actual = o->GetTransform().Rotation(), expected = fromTheChain(o);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(actual[i], expected[i]) << o->Name() << " component " << i;
        // The local angles are kept too, and must follow every turn of the object itself.
        const glm::vec3 angles = o->GetTransform().LocalEulerAngles();
        const glm::vec3 fresh = QuatToEuler(o->GetTransform().LocalRotation());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(angles[i], fresh[i]) << o->Name() << " angle " << i;
    };
    // The steps are plain function pointers and capture nothing, so the four objects are handed to
    // them as arguments.
    struct Step {
        const char* what;
        void (*act)(SceneObject* root, SceneObject* middle, SceneObject* leaf, SceneObject* other);
    };
    const Step steps[] = {
        {"the root turns",
         [](SceneObject* r, SceneObject*, SceneObject*, SceneObject*) {
             r->GetTransform().SetLocalRotation(EulerToQuat({0, 30, 0}));
         }},
        {"the middle turns twice",
         [](SceneObject*, SceneObject* m, SceneObject*, SceneObject*) {
             m->GetTransform().SetLocalRotation(EulerToQuat({10, 0, 0}));
             // No read comes between the two turns, so the second finds the first still waiting to
             // be taken up. The leaf must end with the second.
             m->GetTransform().SetLocalRotation(EulerToQuat({20, 0, 5}));
         }},
        {"the root turns, then the middle",
         [](SceneObject* r, SceneObject* m, SceneObject*, SceneObject*) {
             r->GetTransform().SetLocalEulerAngles({0, -45, 10});
             m->GetTransform().SetLocalPose({1, 2, 3}, EulerToQuat({0, 15, 0}));
         }},
        {"the leaf turns after its matrix was read",
         [](SceneObject*, SceneObject*, SceneObject* l, SceneObject*) {
             (void)l->GetTransform().LocalToWorld();
             // The checks read rotations and angles but not the matrix, so this step asks for the
             // matrix itself to have the turn arrive just after such a read.
             l->GetTransform().SetLocalRotation(EulerToQuat({5, 5, 5}));
         }},
        {"the leaf takes another parent",
         [](SceneObject*, SceneObject*, SceneObject* l, SceneObject* o) { l->SetParent(o, false); }},
        {"the leaf is set to a world pose",
         [](SceneObject*, SceneObject*, SceneObject* l, SceneObject*) {
             l->GetTransform().SetPose({3, 0, 1}, EulerToQuat({0, 0, 60}));
         }},
        {"the leaf changes parent keeping its world pose",
         [](SceneObject* r, SceneObject*, SceneObject* l, SceneObject*) { l->SetParent(r); }},
        {"the new parent turns",
         [](SceneObject*, SceneObject*, SceneObject*, SceneObject* o) {
             o->GetTransform().SetRotation(EulerToQuat({0, 80, 0}));
         }},
    };
    // The second round starts from the rotations the first one left; just the leaf's parent is put
    // back. Reading the middle first changes which rotations are already fresh when the leaf is
    // read.
    for (bool readMiddleFirst : {false, true}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (readMiddleFirst ? ", the middle read first" : ""));
            if (readMiddleFirst) expectExact(middle);
            expectExact(leaf);  // read before the move: the cached value is what the move must replace
            step.act(root, middle, leaf, other);
            expectExact(leaf);
            // Checked after the leaf on purpose: the leaf's read then meets a parent whose
            // rotation has not been read since the move.
            expectExact(leaf->Parent());
        }
        leaf->SetParent(middle, false);
    }
}

// A straight line to set poses later on: `at` along it, turned by `at`, shifted by `how`.
struct Line final : WorldPoseSource {
    // The result depends on at and how alone. The hint is written but not read, so a late call
    // gives the same pose whatever it holds. For at = 2 and how = 1 the point is (3, 2, -3), with
    // heading 14 and roll 2.
    Pose PoseAt(float at, uint8_t how, size_t& hint) const override {
        hint = static_cast<size_t>(std::abs(at));
        return {glm::vec3(1.0f, 0.5f, -2.0f) * at + glm::vec3(how), EulerToQuat({0, at * 7, at})};
    }
};
// This and the hint live as long as the program, so a pose still waiting after PlaceOnLine has
// returned can be worked out from them.
const Line kLine;
size_t lineHint = 0;

void PlaceOnLine(SceneObject& o, float at, bool later) {
    // Both ways use the same line, the same distance and the same shift, so the two can differ in
    // nothing but the moment the pose is worked out.
    if (later) return o.GetTransform().SetPoseLater(kLine, at, 1, lineHint);
    const WorldPoseSource::Pose pose = kLine.PoseAt(at, 1, lineHint);
    o.GetTransform().SetPose(pose.point, pose.rotation);
}

// A pose set later is worked out on the first read; whatever comes in between, every read must
// give, bit for bit, what SetPose at that moment would have left. Two trees take the same steps,
// one placed later, one at once.
TEST(Transforms, APoseSetLaterReadsAsThePoseSetThen) {
    Runtime rt;
    struct Tree {
        SceneObject* root;
        SceneObject* train;
        SceneObject* wagon;
        SceneObject* model;
        SceneObject* other;
    };
    // The two trees differ in nothing but the root's name, which place uses to choose between
    // later and at once.
    auto grow = [](const char* name) {
        SceneObject* root = SceneObject::Create(name);
        root->GetTransform().SetLocalPose({1, 2, 3}, EulerToQuat({5, 40, 0}));
        SceneObject* train = SceneObject::Create("train", root);
        train->GetTransform().SetLocalPose({-2, 0, 7}, EulerToQuat({0, -15, 3}));
        // The uneven scale makes the wagon's local pose depend on all of the train's state, so
        // working it out against the wrong state shows in the bits.
        train->GetTransform().SetLocalScale({1, 2, 1});
        SceneObject* wagon = SceneObject::Create("wagon", train);
        SceneObject* model = SceneObject::Create("model", wagon);
        model->GetTransform().SetLocalPosition({0, 1, 0});
        SceneObject* other = SceneObject::Create("other");
        other->GetTransform().SetLocalPose({9, 0, -4}, EulerToQuat({0, 90, 0}));
        return Tree{root, train, wagon, model, other};
    };
    const Tree later = grow("later"), now = grow("now");
    auto place = [](const Tree& t, float at) { PlaceOnLine(*t.wagon, at, t.root->Name() == "later"); };
    auto expectSameBits = [](const SceneObject* a, const SceneObject* b) {
        const Transform &x = a->GetTransform(), &y = b->GetTransform();
        // Compared before any pose is read here, while the wagon may still be waiting: a pose set
        // later must raise the version as much as one set at once, or caches keyed on it would
        // miss the move.
        EXPECT_EQ(x.WorldVersion(), y.WorldVersion()) << a->Name();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(x.LocalPosition()[i], y.LocalPosition()[i]) << a->Name();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(x.LocalRotation()[i], y.LocalRotation()[i]) << a->Name();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(x.LocalEulerAngles()[i], y.LocalEulerAngles()[i]) << a->Name();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(x.Rotation()[i], y.Rotation()[i]) << a->Name();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_EQ(x.LocalToWorld()[c][r], y.LocalToWorld()[c][r]) << a->Name();
    };
    struct Between {
        const char* what;
        void (*act)(const Tree& t);
    };
    const Between cases[] = {
        {"nothing", [](const Tree&) {}},
        {"the train moves",
         [](const Tree& t) {
             // A pose worked out after this move would put the wagon at (4.75, 2.875, -6.5) on the
             // line, as if the train had not carried it. Set at once, it is fixed relative to the
             // train first and then rides along.
             t.train->GetTransform().SetLocalPosition({4, 1, -1});
         }},
        {"the train turns",
         [](const Tree& t) {
             t.train->GetTransform().SetLocalRotation(EulerToQuat({0, 70, 0}));
         }},
        {"the train shrinks",
         [](const Tree& t) {
             t.train->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"the root moves",
         [](const Tree& t) {
             t.root->GetTransform().SetLocalPose({0, -3, 2}, EulerToQuat({20, 0, 0}));
         }},
        {"the root moves after the train was read",
         [](const Tree& t) {
             (void)t.train->GetTransform().LocalToWorld();
             t.root->GetTransform().SetPosition({6, 6, 6});
         }},
        {"the wagon's model is read", [](const Tree& t) { (void)t.model->GetTransform().Position(); }},
        {"the wagon grows",
         [](const Tree& t) {
             // Changes the scale alone, so the waiting position and rotation must still arrive.
             t.wagon->GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"the wagon's position is set",
         [](const Tree& t) {
             // Replaces half of the waiting pose: the position is the new one, but the rotation
             // must still come from the line.
             t.wagon->GetTransform().SetLocalPosition({0, 0, 1});
         }},
        {"the wagon's rotation is set",
         [](const Tree& t) {
             // The mirror case: here the position must still come from the line.
             t.wagon->GetTransform().SetLocalRotation(EulerToQuat({0, 0, 9}));
         }},
        {"the wagon's angles are read then turned",
         [](const Tree& t) {
             (void)t.wagon->GetTransform().LocalEulerAngles();
             t.wagon->GetTransform().SetLocalEulerAngles({0, 33, 0});
         }},
        {"the wagon is placed again, later",
         [](const Tree& t) { PlaceOnLine(*t.wagon, -2.5f, t.root->Name() == "later"); }},
        {"the wagon is placed at once",
         [](const Tree& t) {
             // Replaces the whole pose, so the waiting one must be dropped; applied on a later
             // read, it would overwrite this one.
             t.wagon->GetTransform().SetPose({2, 0, 2}, glm::quat(1, 0, 0, 0));
         }},
        {"the wagon's local pose is set",
         [](const Tree& t) {
             // Replaces the waiting pose in local terms, so the line has no part left in the
             // result.
             t.wagon->GetTransform().SetLocalPose({0, 5, 0}, EulerToQuat({1, 2, 3}));
         }},
        {"the wagon takes another parent", [](const Tree& t) { t.wagon->SetParent(t.other, false); }},
        {"the wagon takes another parent, keeping its pose", [](const Tree& t) { t.wagon->SetParent(t.other); }},
        {"the train takes another parent", [](const Tree& t) { t.train->SetParent(t.other, false); }},
    };
    // The trees are not rebuilt between cases: poses, scales and versions run on from one to the
    // next, the same in both trees as long as they agree.
    for (const Between& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Tree* t : {&later, &now}) {
            place(*t, 3.75f);
            c.act(*t);
        }
        // The wagon comes first, so in the cases that did not touch it this is the read that works
        // the waiting pose out. Reading the model first would do that through the child.
        for (auto pick : {&Tree::wagon, &Tree::model, &Tree::train, &Tree::root})
            expectSameBits(later.*pick, now.*pick);
        for (const Tree* t : {&later, &now}) {
            // Just the parents are put back, with the local poses kept, so that the next case
            // again moves a wagon that hangs under the train and the root.
            t->wagon->SetParent(t->train, false);
            t->train->SetParent(t->root, false);
        }
    }
}

// More poses waiting at once than the table has room for: the rest are worked out at once, and
// a destroyed wagon gives its room back.
TEST(Transforms, ManyPosesSetLaterAllComeOutAsSetThen) {
    Runtime rt;
    SceneObject* train = SceneObject::Create("train");
    train->GetTransform().SetLocalPose({0, 1, 0}, EulerToQuat({0, 30, 0}));
    std::vector<SceneObject*> later, now;
    for (int i = 0; i < 600; ++i) {
        later.push_back(SceneObject::Create("later", train));
        now.push_back(SceneObject::Create("now", train));
    }
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < later.size(); ++i) {
            // Shifts with the round, so a pose left over from the round before is noticed: wagon
            // 10 stands at 5, then 6, then 7.
            const float at = float(i) * 0.5f + float(round);
            PlaceOnLine(*later[i], at, true);
            PlaceOnLine(*now[i], at, false);
        }
        // The train moves after the wagons were placed, so they have to ride along. Those still
        // waiting must be worked out against its old position.
        train->GetTransform().SetLocalPosition({float(round), 1, 0});  // every waiting pose is applied first
        for (size_t i = 0; i < later.size(); ++i) {
            const glm::mat4 &a = later[i]->GetTransform().LocalToWorld(), &b = now[i]->GetTransform().LocalToWorld();
            // Stops at the first difference, as one fault would otherwise be reported for hundreds
            // of wagons.
            for (int c = 0; c < 4; ++c) ASSERT_EQ(a[c], b[c]) << "round " << round << ", wagon " << i;
        }
        // Some go while their poses wait: the room they held is taken again next round.
        for (size_t i = 0; i < 150; ++i) {
            // Gives the wagon a fresh waiting pose just before it is destroyed, since the checks
            // above have read the earlier one. With 150 going in each round, 600, 450 and then 300
            // wagons are placed.
            PlaceOnLine(*later.back(), 1.0f, true);
            rt.Destroy(later.back());
            rt.Destroy(now.back());
            later.pop_back();
            now.pop_back();
        }
        // Ends the frame, so that the destroyed wagons are really gone before the next round
        // places its poses. Both lists have already dropped their pointers.
        rt.Step(kFrame);
    }
}

// A scene with a level object and a manager that survives loads.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // The builder runs again on each load and counts itself, which lets it treat the first
        // build differently and lets the test see that a reload took place.
        Scenes::Register("Tests/Game", [this] {
            ++builds_;
            SceneObject::Create("level")->AddComponent<Counter>();
            SceneObject* manager = SceneObject::Create("manager");
            manager->AddComponent<Counter>();
            SceneObject::Create("managerChild", manager);
            // The mark is given in the first build alone, so managers from later builds die with
            // their scene. It is set through the child to show that it reaches the whole tree.
            if (builds_ == 1) rt_.MarkSurvivesLoads(manager->FindChild("managerChild"));  // marks its root
        });
    }
    Runtime rt_;
    int builds_ = 0;
};

TEST_F(SceneTest, AReloadDestroysAllButTheSurvivorsAtTheEndOfTheFrame) {
    ASSERT_TRUE(rt_.LoadSceneNow("Tests/Game"));
    EXPECT_EQ(rt_.ActiveSceneName(), "Tests/Game");
    Ref<SceneObject> level = rt_.FindObject("level");
    // A reference and not a pointer, so that a manager lost in the reload reads null here instead
    // of dangling.
    Ref<Counter> manager = rt_.FindObject("manager")->GetComponent<Counter>();
    manager->value = 42;
    struct Ticker : Component {
        int ticks = 0;
        // Runs without end, one tick a frame, so the count tells how many frames the sequence has
        // lived through.
        Sequence Tick() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    auto* ticker = manager->Object().AddComponent<Ticker>();
    ticker->StartSequence(ticker->Tick());
    rt_.Step(kFrame);

    // Unlike LoadSceneNow, which has built the scene by the time it returns, this asks for the
    // load and leaves the old scene standing until the next Step is done.
    rt_.LoadScene("Tests/Game");
    EXPECT_TRUE(level);  // the load waits for the end of the frame
    rt_.Step(kFrame);
    EXPECT_FALSE(level);
    EXPECT_EQ(builds_, 2);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->value, 42);
    // The 42 shows that the component is the same one, and this shows that surviving did not wake
    // it a second time.
    EXPECT_EQ(manager->awakenings, 1);
    EXPECT_NE(manager->Object().FindChild("managerChild"), nullptr);
    // The old level is gone, so the one found by this name comes from the second build.
    EXPECT_NE(rt_.FindObject("level"), nullptr);
    rt_.Step(kFrame);
    // One tick when the sequence starts and one for each of the three steps since, the reloading
    // one included.
    EXPECT_EQ(ticker->ticks, 4) << "a survivor's sequences keep running";

    rt_.LoadScene("Tests/Game");
    rt_.Step(kFrame);
    int managers = 0;
    for (const auto& o : rt_.Objects()) managers += o->Name() == "manager";
    // The copy from the second build dies in this load and the third build makes another. Had each
    // build marked its manager, there would be three by now.
    EXPECT_EQ(managers, 2) << "the survivor and the newest scene's unmarked copy";
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithAnError) {
    test::LogCapture log;
    // A refused load returns false, and the message has to carry the name that was asked for.
    EXPECT_FALSE(rt_.LoadSceneNow("Tests/Nowhere"));
    EXPECT_TRUE(log.Mentions("Tests/Nowhere"));
}

}  // namespace
}  // namespace rv

/*
 * Checks the reward for brushing past an obstacle, from the contact to the label that floats away.
 * A volume with a NearMiss touches an obstacle and raises a flag on the level; the level's check
 * turns the flag into one label and clears it. The shooter makes each label as its own child, so
 * the tests count its children to see how many are alive. The later tests skip the contact and
 * call the shooter directly, then follow a label through its drift, fade and removal.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/ObjectTemplate.h"
#include "engine/Outline.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/track/NearMiss.h"
#include "game/track/NearMissShooter.h"
#include "game/track/NearMissText.h"
#include "tests/game/track/TrackFixture.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

// The label's outline starts at half alpha, unlike its text, so a test can tell whether the
// outline takes the text's alpha. The shooter stands away from the origin, so a label placed in
// world space instead of under it would show up in the local positions.
struct NearMissFixture : track_test::TrackFixture {
    ObjectTemplate label{"Test/NearMissLabel", [] {
                             SceneObject* root = SceneObject::Create("label");
                             root->AddComponent<Text>()->color = {1, 1, 0, 1};
                             root->AddComponent<Outline>()->effectColor = {0, 0, 1, 0.5f};
                             auto* text = root->AddComponent<NearMissText>();
                             text->endPosition = {0, 300, 0};
                             text->animTime = 1.0f;
                             text->speed = 120.0f;
                             return root;
                         }};
    NearMissShooter* shooter = nullptr;

    NearMissFixture() {
        SceneObject* at = rt.CreateObject("shooter");
        at->GetTransform().SetPosition({500, 900, 0});
        shooter = at->AddComponent<NearMissShooter>();
        shooter->templates = {&label};
    }
    int Labels() const { return shooter->Object().ChildCount(); }
};

TEST_F(NearMissFixture, SeveralBrushesBeforeACheckGiveOneLabel) {
    test::TraceCapture trace;
    SceneObject* bar = rt.CreateObject("bar");
    bar->SetTag("Obstacle");
    bar->AddComponent<BoxCollider>();
    SceneObject* volume = TrainVolume("Untagged", true);
    volume->AddComponent<NearMiss>();

    level->CheckAndPlayNearMiss();
    EXPECT_EQ(Labels(), 0) << "no brush, no label";
    // The volume leaves after each pass, so that every return is a new contact and the flag is
    // raised three times before anyone checks it.
    for (int pass = 0; pass < 3; ++pass) {
        volume->GetTransform().SetPosition({0, 0, 0});
        Frames(2);
        volume->GetTransform().SetPosition({0, 0, -50});
        Frames(2);
    }
    EXPECT_TRUE(level->isNearMiss);
    level->CheckAndPlayNearMiss();
    // The first check has used up the flag, so this one must add neither a label nor a trace
    // entry.
    level->CheckAndPlayNearMiss();
    EXPECT_FALSE(level->isNearMiss);
    EXPECT_EQ(Labels(), 1);
    EXPECT_EQ(trace.Of("game").size(), 1u);
    EXPECT_EQ(trace.Of("game")[0].value("op", ""), "NearMiss");
}

// The volume rests on a post whose tag is not Obstacle, so the contact itself must not be enough.
TEST_F(NearMissFixture, OnlyObstaclePartsRaiseTheFlag) {
    SceneObject* post = rt.CreateObject("post");
    post->SetTag("MagneticArea");
    post->AddComponent<BoxCollider>();
    TrainVolume("Untagged", true, {0, 0, 0})->AddComponent<NearMiss>();
    Frames(3);
    EXPECT_FALSE(level->isNearMiss);
}

TEST_F(NearMissFixture, LabelsLandWithinFiftyUnitsOfTheShooterAxis) {
    // A hundred labels sample the sideways spread; a single one could land within the limit by
    // luck.
    for (int i = 0; i < 100; ++i) shooter->PlayNearMiss();
    ASSERT_EQ(Labels(), 100);
    for (const SceneObject* made : shooter->Object().Children()) {
        const glm::vec3 local = made->GetTransform().LocalPosition();
        EXPECT_LE(std::abs(local.x), 50.0f);
        EXPECT_EQ(local.y, 0.0f);
        EXPECT_EQ(local.z, 0.0f);
        EXPECT_EQ(made->GetTransform().LocalScale(), glm::vec3(1.0f));
    }
}

TEST_F(NearMissFixture, ALabelDriftsStaysOpaqueThenFadesAndGoesAfterTwoSeconds) {
    shooter->PlayNearMiss();
    SceneObject* made = shooter->Object().GetChild(0);
    const glm::vec3 start = made->GetTransform().LocalPosition();
    auto* text = made->GetComponent<Text>();
    auto* outline = made->GetComponent<Outline>();

    Seconds(0.3);
    const glm::vec3 moved = made->GetTransform().LocalPosition() - start;
    // At 120 units a second, 0.3 s gives 36 units. The margin is two frames of travel, 4 units.
    EXPECT_NEAR(glm::length(moved), 120.0f * 0.3f, 120.0f * 2 / 60.0f) << "constant speed";
    EXPECT_GT(moved.y, 0.0f) << "towards the end point";
    EXPECT_EQ(text->color.w, 1.0f);

    Seconds(0.4);
    // At 0.7 s the fade is under way. It has to be over by 1.1 s, just past the animTime of 1 s.
    EXPECT_GT(text->color.w, 0.0f);
    EXPECT_LT(text->color.w, 1.0f);
    EXPECT_EQ(outline->effectColor.w, text->color.w) << "the outline takes the text's alpha";
    EXPECT_EQ(glm::vec3(outline->effectColor), glm::vec3(0, 0, 1));

    Seconds(0.4);
    EXPECT_LT(text->color.w, 1e-3f);
    const glm::vec3 settled = made->GetTransform().LocalPosition();
    Seconds(0.5);
    EXPECT_EQ(made->GetTransform().LocalPosition(), settled) << "the drift ends with animTime";
    // At 1.6 s the label is invisible and still, yet it exists. It is removed only around 2 s, and
    // the last look comes at 2.1 s.
    ASSERT_EQ(Labels(), 1);
    Seconds(0.5);
    EXPECT_EQ(Labels(), 0);
}

TEST_F(NearMissFixture, ALabelOnItsEndPointStaysPut) {
    shooter->PlayNearMiss();
    SceneObject* made = shooter->Object().GetChild(0);
    const glm::vec3 end = made->GetTransform().LocalPosition();
    // Start and end now coincide, so the drift has no direction. Normalising a zero vector would
    // give NaN, which compares unequal and would fail the test.
    made->GetComponent<NearMissText>()->endPosition = end;
    Seconds(0.5);
    EXPECT_EQ(made->GetTransform().LocalPosition(), end);
}

}  // namespace
}  // namespace rv

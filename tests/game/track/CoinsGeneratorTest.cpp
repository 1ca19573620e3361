/*
 * Checks how a generator lays a row of coins along a path during its first frame and what it does
 * when the path changes later. The fixture wires a path, a coin template and a generator together,
 * and nothing is laid until the runtime is stepped, so each test adjusts the generator before its
 * first step. The coins are then found by name among the runtime's objects and checked by their z
 * positions, since the path runs along z.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/track/CoinsGenerator.h"
#include "paths/PathCreator.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

// A straight path along z, turned a quarter about y so that its rotation is not the identity,
// and a generator with a coin template that only names its objects.
class CoinsGeneratorTest : public ::testing::Test {
protected:
    // Distance along the path equals z as long as the path starts at the origin, which lets the
    // tests compare coin positions with plain distances.
    explicit CoinsGeneratorTest(float pathLength = 100) {
        SceneObject* track = SceneObject::Create("Track");
        path = track->AddComponent<PathCreator>(BezierPath({{0, 0, 0}, {0, 0, pathLength}}));
        generator = SceneObject::Create("CoinsGenerator")->AddComponent<CoinsGenerator>();
        generator->coinPrefab = &coin;
        generator->pathCreator = path;
    }
    std::vector<SceneObject*> Coins() const {
        std::vector<SceneObject*> coins;
        // Keeps the runtime's own order, and the tests rely on it: front() has to be the first
        // coin laid and back() the last.
        for (const auto& o : rt.Objects())
            if (o->Name() == "Coin" && !o->IsDestroyed()) coins.push_back(o.get());
        return coins;
    }

    Runtime rt;
    ObjectTemplate coin{"Coins/Coin", [] { return SceneObject::Create("Coin"); }};
    PathCreator* path = nullptr;
    CoinsGenerator* generator = nullptr;
};

TEST_F(CoinsGeneratorTest, LaysSeventyFiveCoinsFromJustPastTheStartToOneSpacingPastTheEnd) {
    rt.Step(kFrame);
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 75u);
    EXPECT_NEAR(coins.front()->GetTransform().Position().z, 9.55f, 1e-4f);
    EXPECT_NEAR(coins[1]->GetTransform().Position().z, 10.1f, 1e-4f);
    // The start is 9 and the spacing 0.55. After 74 coins the generator is at 49.7, still short of
    // 50, so it lays one more at 50.25 and stops there.
    EXPECT_NEAR(coins.back()->GetTransform().Position().z, 9 + 75 * 0.55f, 1e-3f) << "past maxDistance 50";
    for (SceneObject* c : coins) {
        EXPECT_EQ(c->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "coins stand upright";
        EXPECT_EQ(c->Parent(), nullptr);
    }
    EXPECT_NEAR(generator->GetTransform().Position().z, coins.back()->GetTransform().Position().z, 1e-5f)
        << "the generator ends at the last coin";

    rt.Step(kFrame);
    EXPECT_EQ(Coins().size(), 75u) << "laid once";
}

TEST_F(CoinsGeneratorTest, AStartAtOrPastTheEndLaysNothing) {
    // Equal to the end distance, which already counts as finished.
    generator->distanceTravelled = 50;
    rt.Step(kFrame);
    EXPECT_TRUE(Coins().empty());
}

TEST_F(CoinsGeneratorTest, WithoutAPathNothingHappensNotEvenTheSubscription) {
    generator->pathCreator = nullptr;
    rt.Step(kFrame);
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(path->PathUpdatedListenerCount(), 0);
}

TEST_F(CoinsGeneratorTest, APathChangeOnlyMovesTheStartToWhereTheGeneratorStands) {
    rt.Step(kFrame);
    path->bezierPath = BezierPath({{0, 0, 20}, {0, 0, 120}});
    path->NotifyPathModified();
    // The generator still stands at z 50.25. On the new path, which begins at z 20, that point
    // lies 30.25 along.
    EXPECT_NEAR(generator->distanceTravelled, 9 + 75 * 0.55f - 20, 1e-3f);
    EXPECT_EQ(Coins().size(), 75u) << "no coin is laid or moved";
    EXPECT_NEAR(Coins().front()->GetTransform().Position().z, 9.55f, 1e-4f);
}

class ShortPath : public CoinsGeneratorTest {
protected:
    ShortPath() : CoinsGeneratorTest(20) {}
};

TEST_F(ShortPath, DistancesBeyondThePathFollowItsEndRule) {
    generator->endOfPathInstruction = EndOfPathInstruction::Stop;
    rt.Step(kFrame);
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 75u) << "the generator counts distance, not path";
    // The 20th coin reaches 9 + 20 * 0.55 = 20, the end of the path. With Stop, the coins after it
    // pile up on the same spot.
    EXPECT_NEAR(coins.back()->GetTransform().Position().z, 20, 1e-4f) << "held at the end";
}

}  // namespace
}  // namespace rv

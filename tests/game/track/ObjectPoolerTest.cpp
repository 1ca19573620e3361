/*
 * Checks a pool that hands out ready-made objects by tag instead of creating one each time. Each
 * definition gives a tag, a template, a starting count and whether the pool may grow. An object
 * counts as free while it is inactive, so switching it off is all a user does to give it back.
 * SpawnNotes rides on each pooled object and records its state at the moment of hand-out, which
 * shows that placing and activating come before the callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "game/track/IPooledObject.h"
#include "game/track/ObjectPooler.h"
#include "tests/game/track/TrackFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

// Notes how it stood each time the pool handed it out.
class SpawnNotes : public Component, public IPooledObject {
public:
    struct Note {
        bool active;
        glm::vec3 position;
    };
    std::vector<Note> notes;
    // Reads the state during the call itself, so an object that is placed or switched on only
    // afterwards leaves a wrong note.
    void OnObjectSpawn() override { notes.push_back({Object().ActiveInHierarchy(), GetTransform().Position()}); }
};

struct PoolFixture : track_test::TrackFixture {
    ObjectTemplate pooled{"Test/Pooled", [] {
                              SceneObject* root = SceneObject::Create("pooled");
                              root->AddComponent<SpawnNotes>();
                              return root;
                          }};
    ObjectPooler* pooler = nullptr;

    // The definitions are set inside the Build callback because the pooler fills its dictionary
    // from them as it starts. The tests read the dictionary straight after this returns, without
    // stepping a frame.
    ObjectPooler* MakePooler(std::vector<ObjectPooler::Pool> pools) {
        rt.Build([&] {
            pooler = rt.CreateObject("pooler")->AddComponent<ObjectPooler>();
            pooler->pools = std::move(pools);
        });
        return pooler;
    }
    // The half turn about y differs from the template's rotation, so a test can see that the pool
    // applies the one it is given.
    SceneObject* Spawn(const std::string& tag, glm::vec3 at = {1, 2, 3}) {
        return pooler->SpawnFromPool(tag, at, EulerToQuat({0, 180, 0}));
    }
    size_t LiveObjectCount() const { return rt.Objects().size(); }
};

TEST_F(PoolFixture, HandsOutPlacedObjectsThenReusesAFreedOne) {
    test::TraceCapture trace;
    MakePooler({{"droppingps", &pooled, 3, false}});
    ASSERT_EQ(pooler->poolDictionary.at("droppingps").size(), 3u);
    // Waiting objects are inactive, which is what marks them as free.
    for (const auto& object : pooler->poolDictionary.at("droppingps")) EXPECT_FALSE(object->ActiveSelf());

    SceneObject* first = Spawn("droppingps", {10.6f, -0.1f, 39.4f});
    SceneObject* second = Spawn("droppingps");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, pooler->poolDictionary.at("droppingps")[0].Get()) << "handed out in creation order";
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_NEAR(glm::distance(first->GetTransform().Position(), glm::vec3(10.6f, -0.1f, 39.4f)), 0.0f, 1e-5f);
    EXPECT_NEAR(first->GetTransform().EulerAngles().y, 180.0f, 1e-3f);

    first->SetActive(false);
    SceneObject* again = Spawn("droppingps", {4, 5, 6});
    // The third object has not been used yet, but the freed one stands before it, and the search
    // goes from the front of the pool.
    EXPECT_EQ(again, first);
    const auto& notes = first->GetComponent<SpawnNotes>()->notes;
    ASSERT_EQ(notes.size(), 2u) << "the spawn callback runs on every hand-out";
    EXPECT_TRUE(notes[1].active);
    EXPECT_NEAR(glm::distance(notes[1].position, glm::vec3(4, 5, 6)), 0.0f, 1e-5f);

    // Three hand-outs, three trace entries: reusing an object is reported like a first use.
    EXPECT_EQ(trace.Of("game").size(), 3u);
    EXPECT_EQ(trace.Of("game").back().value("tag", ""), "droppingps");
}

TEST_F(PoolFixture, AFullPoolThatMayNotGrowGivesNothingAndSaysSo) {
    test::LogCapture log;
    MakePooler({{"droppingps", &pooled, 1, false}});
    ASSERT_NE(Spawn("droppingps"), nullptr);
    const size_t objects = LiveObjectCount();
    EXPECT_EQ(Spawn("droppingps"), nullptr);
    // The refusal must not leave a stray object behind, so the runtime's object count is compared
    // as well as the result.
    EXPECT_EQ(LiveObjectCount(), objects);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Pool with tag droppingps is full and not expandable"}));
}

TEST_F(PoolFixture, AnEmptyPoolThatMayGrowMakesOneWhileAllAreInUse) {
    // With a starting count of 0, both first spawns have to grow the pool.
    MakePooler({{"fx", &pooled, 0, true}});
    SceneObject* first = Spawn("fx");
    SceneObject* second = Spawn("fx");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetComponent<SpawnNotes>()->notes.size(), 1u);
    first->SetActive(false);
    EXPECT_EQ(Spawn("fx"), first);
    // Objects made on demand join the pool: two were made, and the third spawn reused one of them.
    EXPECT_EQ(pooler->poolDictionary.at("fx").size(), 2u);
}

TEST_F(PoolFixture, UnknownTagsWarnAndGiveNothing) {
    test::LogCapture log;
    MakePooler({{"droppingps", &pooled, 1, true}});
    // A definition added after start was never set up.
    pooler->pools.push_back({"late", &pooled, 1, true});
    const size_t objects = LiveObjectCount();
    EXPECT_EQ(Spawn("nope"), nullptr);
    // Being allowed to grow does not help here, since the tag has no entry in the dictionary to
    // grow.
    EXPECT_EQ(Spawn("late"), nullptr);
    EXPECT_EQ(LiveObjectCount(), objects);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Pool with tag nope doesnt exist", "Pool with tag late doesnt exist"}));
}

TEST_F(PoolFixture, TheLastPoolMadeIsTheInstance) {
    ObjectPooler* first = MakePooler({});
    ObjectPooler* second = MakePooler({});
    EXPECT_NE(first, second);
    // A later pooler replaces the earlier one even though the earlier one still exists.
    EXPECT_EQ(ObjectPooler::Instance.Get(), second);
}

}  // namespace
}  // namespace rv

/*
 * Exercises the sound manager against a real runtime, advancing time frame by frame and reading
 * the state of its audio sources. The slots are the first children of the manager's object, and
 * the copies that ring for pick-ups follow them, so the helpers find copies by child index.
 * Engine, horn and crash play on their slots' own sources, while passengers and gifts ring on
 * copies that are reused once finished. The flag audioEnabled is static and outlives a runtime, so
 * tests must leave it on for the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scenes.h"
#include "tests/game/feedback/SoundRig.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::BuildSoundManager;
using test::kFrame;
using test::StepSeconds;

struct SoundManagerTest : ::testing::Test {
    Runtime rt;
    SoundManager* sounds = BuildSoundManager(rt);
    // One frame has to pass before a test body runs, so that the manager has started and its
    // prepared copies exist.
    SoundManagerTest() { rt.Step(kFrame); }
    // The flag is static, so a test that mutes would otherwise leave the sound off for the tests
    // after it.
    ~SoundManagerTest() override { SoundManager::audioEnabled = true; }

    AudioSource& Slot(int slot) { return *sounds->gameSounds[size_t(slot)]; }
    int Copies() const { return sounds->CopiesInUse(); }
    // Counts copies whether they ring or wait: with eleven slots and thirteen children, two copies
    // were made.
    int CopiesMade() const { return sounds->Object().ChildCount() - SoundManager::kSlotCount; }
    // New copies are added as the last child. With no copy made yet this would return the last
    // slot's source instead, so it relies on the prepared copies.
    AudioSource& LatestCopy() const {
        const SceneObject& root = sounds->Object();
        return *root.GetChild(root.ChildCount() - 1)->GetComponent<AudioSource>();
    }
    // The newest copy of the slot's sound that rings: the one its last pick-up started while the
    // ones before it still ring.
    AudioSource* RingingCopyOf(int slot) const {
        const SceneObject& root = sounds->Object();
        for (int child = root.ChildCount() - 1; child >= SoundManager::kSlotCount; --child) {
            auto* copy = root.GetChild(child)->GetComponent<AudioSource>();
            // The rig gives each slot a clip object of its own, so comparing clips tells which
            // slot a copy rings for, although all the clips sound alike.
            if (copy->IsPlaying() && copy->clip == sounds->gameSounds[size_t(slot)]->clip) return copy;
        }
        return nullptr;
    }
    float PitchRinging(int slot) const {
        const AudioSource* copy = RingingCopyOf(slot);
        // No expected pitch is negative, so -1 makes a comparison fail clearly when nothing rings
        // for the slot.
        return copy ? copy->Pitch() : -1.0f;
    }
};

// A copy of each pick-up sound (passenger first, then gift) is made as the scene starts.
constexpr int kPreparedCopies = 2;

TEST_F(SoundManagerTest, EachPickUpSoundHasACopyMadeAtTheStartSoTheFirstPickUpsMakeNone) {
    ASSERT_EQ(CopiesMade(), kPreparedCopies);
    EXPECT_EQ(Copies(), 0) << "the prepared copies wait, silent";
    const SceneObject& root = sounds->Object();
    // The prepared copies sit right behind the slots, passenger at index kSlotCount and gift at
    // kSlotCount + 1.
    for (int nth : {0, 1}) {
        const int slot = nth == 0 ? SoundManager::kCollectPassenger : SoundManager::kCollectCoin;
        const auto* copy = root.GetChild(SoundManager::kSlotCount + nth)->GetComponent<AudioSource>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->clip, Slot(slot).clip);
        EXPECT_FALSE(copy->IsPlaying());
    }

    sounds->PlayCollectPassenger();
    sounds->PlayCollectCoin();
    EXPECT_EQ(CopiesMade(), kPreparedCopies) << "the first passenger and gift ring on the prepared copies";
    EXPECT_EQ(Copies(), 2);
    sounds->PlayCollectPassenger();
    EXPECT_EQ(CopiesMade(), kPreparedCopies + 1) << "a second passenger while the first rings gets a copy of its own";
    EXPECT_EQ(LatestCopy().clip, Slot(SoundManager::kCollectPassenger).clip);
}

TEST_F(SoundManagerTest, GiftPitchClimbsToTheLimitPassesItOnceThenStartsAgainAcrossAReload) {
    Scenes::Register("SoundReload", [this] { BuildSoundManager(rt); });
    test::TraceCapture trace;
    std::vector<float> played;
    auto pickUpGift = [&] {
        sounds->PlayCollectCoin();
        played.push_back(PitchRinging(SoundManager::kCollectCoin));
    };
    // No frame passes between these gifts, so none of the earlier copies finishes and gets reused;
    // the newest ringing copy is therefore the one just started, and its pitch is the one to
    // record.
    for (int gift = 0; gift < 50; ++gift) pickUpGift();
    // Played between two runs of gifts to show that a passenger does not move the gift pitch on:
    // gift 51 continues where gift 50 left off.
    sounds->PlayCollectPassenger();
    EXPECT_EQ(PitchRinging(SoundManager::kCollectPassenger), 0.5f) << "a passenger rings at its own pitch";

    rt.LoadScene("SoundReload");
    rt.Step(kFrame);
    rt.Step(kFrame);
    ASSERT_EQ(SoundManager::Instance.Get(), sounds) << "the first sound manager carries on";
    int managers = 0;
    // Objects may still list destroyed ones, so they are filtered out before counting.
    for (const auto& object : rt.Objects())
        if (!object->IsDestroyed() && object->GetComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1) << "the reloaded scene's own sound manager removed itself";

    // The count carries on at index 50 because the same manager survives the reload. Gift number
    // n, from 0, plays at 0.8 + n * 0.005, so index 100 gives 1.3, index 101 gives 1.305, and
    // index 102 is back at 0.8.
    for (int gift = 50; gift < 103; ++gift) pickUpGift();
    EXPECT_EQ(played[0], 0.8f);
    EXPECT_EQ(played[1], 0.805f);
    EXPECT_EQ(played[100], 1.3f) << "the 101st gift sits exactly on the limit and does not reset";
    // Floats are compared exactly here, so the expected value is computed in float steps instead
    // of being written as 1.305, which could round differently.
    EXPECT_EQ(played[101], float(101) * 0.005f + 0.8f) << "the 102nd passes the limit and still plays";
    EXPECT_EQ(played[102], 0.8f) << "the 103rd starts again";

    // The trace must report the same pitches, in the same order, as the copies really had.
    std::vector<float> traced;
    for (const auto& event : trace.Of("sound"))
        if (event["op"] == "PlayCollectCoin") traced.push_back(event["pitch"].get<float>());
    EXPECT_EQ(traced, played);
}

TEST_F(SoundManagerTest, EngineIsStartedOnceStoppedOnlyWhilePlayingAndIgnoresANegativePitch) {
    AudioSource& engine = Slot(SoundManager::kTrainEngine);
    sounds->PlayTrainEngine();
    StepSeconds(rt, 0.6);
    // Asked again at 0.6 s, the one-second clip still ends at 1.0 s. A restart would have kept it
    // ringing until 1.6 s, past the check at 1.2 s.
    sounds->PlayTrainEngine();
    StepSeconds(rt, 0.6);
    EXPECT_FALSE(engine.IsPlaying()) << "a second request neither restarted the one-second clip";

    sounds->PlayTrainEngine();
    sounds->ChangeTrainEnginePitch(0.7f);
    EXPECT_EQ(engine.Pitch(), 0.7f);
    sounds->ChangeTrainEnginePitch(-0.01f);
    EXPECT_EQ(engine.Pitch(), 0.7f) << "a braking overshoot keeps the pitch";
    sounds->ChangeTrainEnginePitch(0);
    EXPECT_EQ(engine.Pitch(), 0.0f);
    sounds->StopTrainEngine();
    EXPECT_FALSE(engine.IsPlaying());
}

TEST_F(SoundManagerTest, HornRestartsWhileCrashPlaysOnceAndAPausedCrashPlaysAgain) {
    sounds->PlayHorn();
    sounds->PlayCrash();
    StepSeconds(rt, 0.6);
    // Both are asked for again at 0.6 s and checked at 1.2 s: the restarted horn rings until 1.6
    // s, while the crash ended at 1.0 s from its first start.
    sounds->PlayHorn();
    sounds->PlayCrash();
    StepSeconds(rt, 0.6);
    EXPECT_TRUE(Slot(SoundManager::kHorn).IsPlaying()) << "the second horn started from the beginning";
    EXPECT_FALSE(Slot(SoundManager::kCrash).IsPlaying()) << "the second crash request was ignored";

    sounds->PlayCrash();
    sounds->PauseCrash();
    EXPECT_FALSE(Slot(SoundManager::kCrash).IsPlaying());
    sounds->PlayCrash();
    EXPECT_TRUE(Slot(SoundManager::kCrash).IsPlaying());
}

TEST_F(SoundManagerTest, PickUpCopiesOverlapEachAtItsPitchAndGoWhenFinished) {
    sounds->PlayCollectPassenger();  // one second at pitch 0.5 lasts two
    StepSeconds(rt, 0.5);
    sounds->PlayCollectCoin();  // one second at pitch 0.8 lasts 1.25
    sounds->PlayCollectCoin();
    EXPECT_EQ(Copies(), 3);
    for (int slot : {SoundManager::kCollectPassenger, SoundManager::kCollectCoin}) {
        EXPECT_FALSE(Slot(slot).IsPlaying()) << "the slot's own source is never played";
        EXPECT_EQ(Slot(slot).Pitch(), 1.0f);
    }

    // The gifts began at 0.5 s and end at 1.75 s. This check falls at 1.9 s, before the
    // passenger's end at 2.0 s, and the next one at 2.1 s, after it.
    StepSeconds(rt, 1.4);
    EXPECT_EQ(Copies(), 1) << "the gifts finished after 1.25 s; the passenger rings on to two seconds";
    StepSeconds(rt, 0.2);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(SoundManagerTest, AFinishedCopyRingsAgainForTheNextPickUpOfItsOwnSlot) {
    sounds->PlayCollectPassenger();
    // At pitch 0.5 the one-second clip lasts two seconds, so after 2.1 s the passenger's copy is
    // free again.
    StepSeconds(rt, 2.1);
    ASSERT_EQ(Copies(), 0);
    ASSERT_EQ(CopiesMade(), kPreparedCopies);

    sounds->PlayCollectCoin();
    EXPECT_EQ(CopiesMade(), kPreparedCopies);
    ASSERT_NE(RingingCopyOf(SoundManager::kCollectCoin), nullptr) << "a gift does not ring on the passenger's copy";
    AudioSource& gift = *RingingCopyOf(SoundManager::kCollectCoin);
    EXPECT_EQ(&gift, &LatestCopy()) << "it rings on the gift's own copy";
    EXPECT_EQ(gift.Pitch(), 0.8f);

    // Changed while the finished copy still holds the old clip and volume, to show that both are
    // taken from the slot at each pick-up and not just when the copy is made.
    Slot(SoundManager::kCollectPassenger).clip = test::ClipOf(3.0f);
    Slot(SoundManager::kCollectPassenger).volume = 0.25f;
    sounds->PlayCollectPassenger();
    EXPECT_EQ(CopiesMade(), kPreparedCopies) << "the passenger's finished copy rang again";
    EXPECT_EQ(Copies(), 2);
    const SceneObject& root = sounds->Object();
    // The first child after the slots is the passenger's prepared copy, so this looks at the very
    // copy that rang before.
    AudioSource& again = *root.GetChild(SoundManager::kSlotCount)->GetComponent<AudioSource>();
    EXPECT_TRUE(again.IsPlaying());
    EXPECT_EQ(again.Pitch(), 0.5f);
    EXPECT_EQ(again.clip, Slot(SoundManager::kCollectPassenger).clip) << "it rings the slot's clip as it is now";
    EXPECT_EQ(again.volume, 0.25f);
    // Three seconds at pitch 0.5 last six: the copy still rings at 5.0 s and is silent at 6.1 s.
    StepSeconds(rt, 5.0);
    EXPECT_TRUE(again.IsPlaying()) << "three seconds at half pitch last six";
    StepSeconds(rt, 1.1);
    EXPECT_FALSE(again.IsPlaying());
    EXPECT_EQ(Copies(), 0);
}

TEST_F(SoundManagerTest, ACopyThatCannotPlayIsFreeAtOnceAndRingsOnceItsSlotHasAClip) {
    // Without a clip nothing can ring, and the copy must not count as in use, or the later pick-up
    // would have to make a new one.
    Slot(SoundManager::kCollectPassenger).clip = nullptr;
    sounds->PlayCollectPassenger();
    EXPECT_EQ(Copies(), 0);
    rt.Step(kFrame);
    Slot(SoundManager::kCollectPassenger).clip = test::ClipOf(1.0f);
    sounds->PlayCollectPassenger();
    EXPECT_EQ(CopiesMade(), kPreparedCopies);
    EXPECT_EQ(Copies(), 1);
    EXPECT_NE(RingingCopyOf(SoundManager::kCollectPassenger), nullptr);
}

TEST_F(SoundManagerTest, MutingSilencesTheMasterButEverySoundRunsOn) {
    sounds->PlayTrainEngine();
    sounds->PlayCollectPassenger();
    SoundManager::audioEnabled = false;
    // The flag reaches the master volume on the next frame, so a step is needed after each change
    // before checking.
    rt.Step(kFrame);
    EXPECT_EQ(rt.MasterVolume(), 0.0f);
    EXPECT_TRUE(Slot(SoundManager::kTrainEngine).IsPlaying());
    EXPECT_NE(RingingCopyOf(SoundManager::kCollectPassenger), nullptr);
    SoundManager::audioEnabled = true;
    rt.Step(kFrame);
    EXPECT_EQ(rt.MasterVolume(), 1.0f);
}

// One row of the table: whether a sound setting is stored, its value, and the master volume
// expected from it. The value is ignored when nothing is stored.
struct StoredSound {
    const char* name;
    bool stored;
    int value;
    float masterVolume;
};

class MasterVolumeFromTheStore : public ::testing::TestWithParam<StoredSound> {};

TEST_P(MasterVolumeFromTheStore, FromTheFirstFrame) {
    const StoredSound& c = GetParam();
    Runtime rt;
    // Stored before the manager is built, so the setting is already there when the manager starts
    // in the first frame.
    if (c.stored) rt.Prefs().SetInt(StorageManager::kSoundKey, c.value);
    BuildSoundManager(rt);
    rt.Step(kFrame);
    EXPECT_EQ(SoundManager::audioEnabled, c.masterVolume == 1.0f);
    EXPECT_EQ(rt.MasterVolume(), c.masterVolume);
    // This suite does not use the fixture that turns the flag back on, so the "off" and "odd" rows
    // must do it here.
    SoundManager::audioEnabled = true;
}

// A missing setting counts as on. Of the stored values tried, 1 turns the sound on, while 0 and 2
// both mute it.
INSTANTIATE_TEST_SUITE_P(SoundManager, MasterVolumeFromTheStore,
                         ::testing::Values(StoredSound{"missing", false, 0, 1.0f}, StoredSound{"on", true, 1, 1.0f},
                                           StoredSound{"off", true, 0, 0.0f}, StoredSound{"odd", true, 2, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv

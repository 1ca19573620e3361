/*
 * Checks when an AudioSource counts as playing, through a runtime stepped sixty times a second of
 * simulated time. The fixture gives each test its own runtime and a source with a half-second
 * clip. The tests start, pause or copy it, let time pass, and then ask whether it is still
 * playing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Runtime.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

// The clip holds 1000 samples for each second, so 0.5 s makes 500 of them.
std::shared_ptr<AudioClip> ClipOf(float seconds) {
    return std::make_shared<AudioClip>("beep", 1000, std::vector<float>(size_t(seconds * 1000), 0.1f));
}

struct AudioFixture : ::testing::Test {
    Runtime rt;
    AudioSource* source = nullptr;
    AudioFixture() {
        source = rt.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = ClipOf(0.5f);
    }
    // Adding 0.5 rounds to the nearest whole frame, so 0.2 s gives 12 steps.
    void Seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) rt.Step(kFrame);
    }
};

TEST_F(AudioFixture, PlaysForTheClipLengthDividedByPitch) {
    source->SetPitch(2);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.1);
    EXPECT_FALSE(source->IsPlaying()) << "0.5 s at pitch 2 lasts 0.25 s";
}

TEST_F(AudioFixture, PlayRestartsPauseIsNotPlayingAndLoopGoesOn) {
    source->Play();
    Seconds(0.4);
    source->Play();  // from the start again
    // 0.8 s have passed since the first Play, more than the clip lasts, so only a restart explains
    // that it still sounds.
    Seconds(0.4);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    Seconds(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, RealTimeNotGameTimeDrivesTheClock) {
    source->Play();
    rt.Time().timeScale = 0;
    Seconds(0.6);
    EXPECT_FALSE(source->IsPlaying()) << "a paused game does not hold sounds back";
}

TEST_F(AudioFixture, CopyingTheObjectCopiesTheSource) {
    source->SetPitch(0.5f);
    source->volume = 0.3f;
    SceneObject* copy = rt.Instantiate(source->Object());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source->clip);
    EXPECT_FLOAT_EQ(copied->Pitch(), 0.5f);
    EXPECT_FLOAT_EQ(copied->volume, 0.3f);
    copied->Play();
    EXPECT_TRUE(copied->IsPlaying());
    EXPECT_FALSE(source->IsPlaying()) << "the copy has a voice of its own";
}

TEST_F(AudioFixture, NoClipNeverPlays) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace rv

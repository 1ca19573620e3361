// The OpenAL backend on OpenAL Soft's loopback device: the test itself renders the samples,
// so it hears exactly what a speaker would get, with no sound card and no wall clock.
#include <gtest/gtest.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/audio/OpenAlBackend.h"
#include "engine/AudioClip.h"

namespace rv {
namespace {

// Shared by the clips and the device, so at pitch 1 a clip of 0.1 s is 800 samples and is used up
// by 800 rendered ones.
constexpr int kRate = 8000;

std::shared_ptr<const AudioClip> Tone(float seconds) {
    std::vector<float> samples(size_t(seconds * kRate));
    // Peaks near 0.5, with about 21 samples to a wave, so even a short render catches a crest well
    // above the 0.2 the tests ask for.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(float(i) * 0.3f);
    return std::make_shared<AudioClip>("tone", kRate, std::move(samples));
}

class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A loopback device mixes only when asked, so playback time stands still between calls to
        // Render.
        device_ = alcLoopbackOpenDeviceSOFT(nullptr);
        ASSERT_NE(device_, nullptr) << "OpenAL Soft's loopback device is needed";
        // Key and value pairs ended by a zero. Mono floats make one frame one float, which is what
        // lets Render pass its vector's size as the frame count.
        const ALCint attributes[] = {
            ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kRate, 0};
        backend_ = OpenAlBackend::OnDevice(device_, attributes);
        ASSERT_NE(backend_, nullptr);
    }

    // Renders this much sound and returns its loudest sample.
    float Render(float seconds) {
        std::vector<float> out(size_t(seconds * kRate));
        // Rendering also moves playback on, which is why some tests call Render and drop the
        // result.
        alcRenderSamplesSOFT(device_, out.data(), ALCsizei(out.size()));
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        return peak;
    }

    ALCdevice* device_ = nullptr;
    std::unique_ptr<OpenAlBackend> backend_;
};

TEST_F(OpenAlBackendTest, AClipPlaysAloudAndEndsByItselfUnlessItLoops) {
    const int once = backend_->CreateVoice(), looping = backend_->CreateVoice();
    const auto clip = Tone(0.1f);
    backend_->Play(once, clip, 1, 1, false);
    EXPECT_TRUE(backend_->IsPlaying(once));
    EXPECT_GT(Render(0.05f), 0.2f);
    EXPECT_TRUE(backend_->IsPlaying(once));
    // Brings the total to 0.15 s, past the end of the 0.1 s clip.
    Render(0.1f);
    EXPECT_FALSE(backend_->IsPlaying(once)) << "done after the clip's length";
    EXPECT_LT(Render(0.05f), 1e-4f);

    backend_->Play(looping, clip, 1, 1, true);
    // Three and a half passes of the clip; without looping it would have ended after the first.
    Render(0.35f);
    EXPECT_TRUE(backend_->IsPlaying(looping));
    EXPECT_GT(Render(0.05f), 0.2f);
    backend_->Stop(looping);
    EXPECT_FALSE(backend_->IsPlaying(looping));
}

TEST_F(OpenAlBackendTest, PauseSilencesAndPlayStartsAgainFromTheBeginning) {
    const int voice = backend_->CreateVoice();
    backend_->Play(voice, Tone(0.1f), 1, 1, false);
    Render(0.06f);
    backend_->Pause(voice);
    EXPECT_FALSE(backend_->IsPlaying(voice));
    EXPECT_LT(Render(0.05f), 1e-4f);
    backend_->Play(voice, Tone(0.1f), 1, 1, false);
    // The pause came after 0.06 s. Resuming there would leave 0.04 s and end within this render,
    // while a fresh start still has 0.02 s to go.
    Render(0.08f);
    EXPECT_TRUE(backend_->IsPlaying(voice)) << "a fresh play has the whole clip ahead, not what was left";
}

TEST_F(OpenAlBackendTest, PitchShortensTheClipAndVolumesScaleIt) {
    const int voice = backend_->CreateVoice();
    backend_->Play(voice, Tone(0.1f), 1, 2, false);
    // At pitch 2 the clip lasts 0.05 s, so 0.06 s runs past its end.
    Render(0.06f);
    EXPECT_FALSE(backend_->IsPlaying(voice)) << "twice the pitch, half the length";

    backend_->Play(voice, Tone(1.0f), 1, 1, true);
    const float full = Render(0.1f);
    backend_->SetVolume(voice, 0.5f);
    // Rendered and dropped, so that a gradual change of gain is over before the measurement. The
    // ratio to the full level then cancels whatever gain the device itself applies.
    Render(0.05f);
    EXPECT_NEAR(Render(0.1f) / full, 0.5f, 0.05f);
    backend_->SetMasterVolume(0);
    Render(0.05f);
    EXPECT_LT(Render(0.1f), 1e-4f);
    EXPECT_TRUE(backend_->IsPlaying(voice)) << "muted is still playing";
}

TEST_F(OpenAlBackendTest, VoicesHandTheirSourcesOnAndDroppedClipsFreeTheirBuffers) {
    auto clip = Tone(0.1f);
    const int a = backend_->CreateVoice(), b = backend_->CreateVoice(), c = backend_->CreateVoice();
    backend_->Play(a, clip, 1, 1, false);
    backend_->Play(b, clip, 1, 1, false);
    EXPECT_EQ(backend_->BuffersHeld(), 1u) << "one buffer for a clip however many voices play it";
    backend_->DestroyVoice(a);
    backend_->DestroyVoice(b);
    backend_->CreateVoice();
    backend_->CreateVoice();
    // Three voices made three sources; the two created after a and b were destroyed must reuse
    // theirs, or this would be five.
    EXPECT_EQ(backend_->SourcesMade(), 3);
    EXPECT_FALSE(backend_->IsPlaying(a)) << "a destroyed voice plays nothing";

    backend_->Play(c, nullptr, 1, 1, false);
    EXPECT_FALSE(backend_->IsPlaying(c)) << "nothing to play without a clip";
    // Gives up the test's own reference to the clip. The 600 steps of 1/60 s then allow the
    // backend ten seconds of game time to let the buffer go.
    clip.reset();
    for (int frame = 0; frame < 600; ++frame) backend_->Advance(1.0f / 60);
    EXPECT_EQ(backend_->BuffersHeld(), 0u);
}

}  // namespace
}  // namespace rv

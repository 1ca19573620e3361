#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "game/content/SoundSynth.h"

namespace rv {
namespace {

// At 8 kHz a 1 kHz tone moves its phase by exactly an eighth a sample, so each sample of a steady
// layer without an envelope is known: the n-th (from 0) is the wave at cycle (n + 1) / 8.
constexpr int kRate = 8000;

SoundSynth::Layer SteadyTone(const std::string& wave) {
    SoundSynth::Layer layer;
    layer.wave = wave;
    layer.from = layer.to = 1000;
    layer.seconds = 0.01f;
    layer.attack = layer.release = 0;
    layer.gain = 0.5f;
    return layer;
}

std::vector<float> Render(const std::vector<SoundSynth::Layer>& layers) {
    return SoundSynth::Render("test", layers, kRate)->Samples();
}

struct ToneCase {
    const char* wave;
    float (*atCycle)(float);
};

class SteadyTones : public testing::TestWithParam<ToneCase> {};

TEST_P(SteadyTones, GiveTheirWaveAtEachSample) {
    const ToneCase& c = GetParam();
    const std::vector<float> samples = Render({SteadyTone(c.wave)});
    ASSERT_EQ(samples.size(), 80u);
    for (size_t n = 0; n < samples.size(); ++n) {
        const float cycle = float((n + 1) % 8) / 8.0f;
        EXPECT_NEAR(samples[n], 0.5f * c.atCycle(cycle), 1e-5f) << c.wave << " sample " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(SoundSynth, SteadyTones,
                         testing::Values(ToneCase{"sine", [](float c) { return std::sin(6.2831853f * c); }},
                                         ToneCase{"square", [](float c) { return c < 0.5f ? 1.0f : -1.0f; }},
                                         ToneCase{"triangle", [](float c) { return 4.0f * std::abs(c - 0.5f) - 1.0f; }},
                                         ToneCase{"saw", [](float c) { return 2.0f * c - 1.0f; }}),
                         [](const testing::TestParamInfo<ToneCase>& info) { return std::string(info.param.wave); });

TEST(SoundSynth, NoiseIsTheSameEveryStartAndSpreadsOverTheRange) {
    const std::vector<float> first = Render({SteadyTone("noise")});
    EXPECT_EQ(first, Render({SteadyTone("noise")}));
    float lowest = 1, highest = -1;
    for (float s : first) {
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_GE(lowest, -0.5f);
    EXPECT_LE(highest, 0.5f);
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
}

// A sweep rises exponentially from its first frequency to its last: halfway through a sweep
// from 500 Hz to 2 kHz the tone is at 1 kHz. A saw's step from one sample to the next is its
// phase's step, the frequency over the rate.
TEST(SoundSynth, ASweepRisesExponentiallyOverTheLayer) {
    SoundSynth::Layer sweep = SteadyTone("saw");
    sweep.from = 500;
    sweep.to = 2000;
    sweep.seconds = 1;
    sweep.gain = 1;
    const std::vector<float> samples = Render({sweep});
    const auto frequencyAt = [&](size_t n) {
        float step = (samples[n + 1] - samples[n]) / 2.0f;
        if (step < 0) step += 1.0f;  // the saw wrapped round between the two
        return step * float(kRate);
    };
    EXPECT_NEAR(frequencyAt(1), 500.0f, 2.0f);
    EXPECT_NEAR(frequencyAt(kRate / 2), 1000.0f, 2.0f);
    EXPECT_NEAR(frequencyAt(kRate - 3), 2000.0f, 4.0f);
}

TEST(SoundSynth, LayersMixAndTheMixIsClippedToFullScale) {
    SoundSynth::Layer square = SteadyTone("square");
    square.gain = 0.75f;
    SoundSynth::Layer later = square;
    later.start = 0.005f;  // 40 samples in
    const std::vector<float> samples = Render({square, later});
    ASSERT_EQ(samples.size(), 120u) << "the clip lasts until its last layer ends";
    EXPECT_FLOAT_EQ(samples[0], 0.75f) << "the first sample is at an eighth of a cycle";
    EXPECT_FLOAT_EQ(samples[40], 1.0f) << "0.75 + 0.75 is clipped";
    EXPECT_FLOAT_EQ(samples[44], -1.0f);
    EXPECT_FLOAT_EQ(std::abs(samples[100]), 0.75f) << "after the first layer ends only the later one sounds";
}

}  // namespace
}  // namespace rv

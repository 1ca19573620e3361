/*
 * Holds a sound's samples in memory, fixed once constructed because only const access is offered.
 */
#pragma once
#include <string>
#include <vector>

namespace rv {

// Mono PCM samples in [-1, 1] at a sample rate.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // 22050 samples at a rate of 44100 last 0.5 seconds; a rate of zero or less gives 0 instead of
    // dividing.
    float LengthSeconds() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace rv

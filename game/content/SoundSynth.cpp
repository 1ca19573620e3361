/*
 * Builds the game's sounds from descriptions in a JSON file instead of recorded samples. Load
 * reads the slots in order and hands each one's layers to Render, which sizes a buffer to the
 * layer that ends last, lets MixLayer add each layer into it and limits the sum to -1 to 1. A
 * sample is the layer's gain, shaped by its envelope and optional pulse, times the wave at the
 * current phase. Nothing random goes in, so the same file gives the same clips.
 */
#include "game/content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/AudioClip.h"
#include "game/content/ContentReader.h"

namespace rv {

namespace {
constexpr float kTwoPi = 6.2831853f;

// The limits of sounds.json (the README's table): a clip is at most 20 s long, a few
// megabytes of samples at the highest rate.
constexpr ContentReader::Range kSampleRate{8000, 48000};
constexpr size_t kSlots = 11, kMostLayers = 16;
constexpr ContentReader::Range kSlotNumber{0, kSlots - 1};
constexpr ContentReader::Range kVolume{0, 1};
constexpr ContentReader::Range kFrequency{1, 20000};
constexpr ContentReader::Range kStart{0, 10};
constexpr ContentReader::Range kSeconds{0.001, 10};
constexpr ContentReader::Range kEnvelope{0, 10};
constexpr ContentReader::Range kGain{0, 2};
constexpr ContentReader::Range kPulseHz{0, 100};

enum class WaveShape { Sine, Square, Triangle, Saw, Noise };

WaveShape ShapeOf(const std::string& wave) {
    if (wave == "square") return WaveShape::Square;
    if (wave == "triangle") return WaveShape::Triangle;
    if (wave == "saw") return WaveShape::Saw;
    if (wave == "noise") return WaveShape::Noise;
    return WaveShape::Sine;
}

float Wave(WaveShape shape, float phase, uint32_t& noise) {
    // Phase is counted in cycles, so its fraction is the place within one. The triangle, for
    // instance, gives 1 at 0, 0 at 0.25 and -1 at 0.5.
    const float cycle = phase - std::floor(phase);
    switch (shape) {
        case WaveShape::Square:
            return cycle < 0.5f ? 1.0f : -1.0f;
        case WaveShape::Triangle:
            return 4.0f * std::abs(cycle - 0.5f) - 1.0f;
        case WaveShape::Saw:
            return 2.0f * cycle - 1.0f;
        case WaveShape::Noise:
            noise = noise * 1664525u + 1013904223u;  // a fixed generator: the same sound every start
            // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23
            // gives 0 to just under 2, and taking away 1 centres that on zero.
            return float(noise >> 8) / float(1u << 23) - 1.0f;
        case WaveShape::Sine:
            break;
    }
    return std::sin(kTwoPi * cycle);
}

float Envelope(const SoundSynth::Layer& l, float t) {
    const float in = l.attack > 0 ? std::min(1.0f, t / l.attack) : 1.0f;
    const float out = l.release > 0 ? std::min(1.0f, (l.seconds - t) / l.release) : 1.0f;
    return std::max(0.0f, std::min(in, out));
}

void MixLayer(const SoundSynth::Layer& l, int sampleRate, std::vector<float>& out) {
    const size_t first = size_t(l.start * float(sampleRate));
    const size_t count = size_t(l.seconds * float(sampleRate));
    uint32_t noise = 12345u;
    float phase = 0;
    const float ratio = l.to / l.from;
    // The shape is looked up once a layer, and a steady tone skips the sweep's power, which is
    // exactly 1 for it: the same samples for a fraction of the start-up time.
    const WaveShape shape = ShapeOf(l.wave);
    const bool sweeps = ratio != 1.0f;
    // Start and length are cut to whole samples separately from the clip's size, so the second
    // test keeps a layer inside the buffer however the rounding falls.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / float(sampleRate);
        // The pitch moves by equal ratios in equal times: from 200 to 800 the ratio is 4, and
        // halfway 4^0.5 = 2 gives 400, not 500.
        const float frequency = sweeps ? l.from * std::pow(ratio, t / l.seconds) : l.from;
        // Summing the steps keeps the wave continuous while the frequency changes; multiplying the
        // current frequency by t would make the phase run wrong in a sweep.
        phase += frequency / float(sampleRate);
        float amplitude = l.gain * Envelope(l, t);
        // The pulse starts at full level and falls to silence half a period later: at 4 Hz that is
        // t = 0.125.
        if (l.pulseHz > 0) amplitude *= 0.5f + 0.5f * std::cos(kTwoPi * l.pulseHz * t);
        out[first + i] += amplitude * Wave(shape, phase, noise);
    }
}

SoundSynth::Layer ReadLayer(const ContentReader& r) {
    SoundSynth::Layer l;
    l.wave = r.OneOf("wave", {"sine", "square", "triangle", "saw", "noise"}, l.wave);
    l.from = r.Float("from", l.from, kFrequency);
    // Falls back to the value of 'from' just read, so a layer without 'to' is a steady tone. This
    // line must stay after the one that reads 'from'.
    l.to = r.Float("to", l.from, kFrequency);
    l.start = r.Float("start", 0, kStart);
    l.seconds = r.Float("seconds", l.seconds, kSeconds);
    l.attack = r.Float("attack", l.attack, kEnvelope);
    l.release = r.Float("release", l.release, kEnvelope);
    l.gain = r.Float("gain", l.gain, kGain);
    l.pulseHz = r.Float("pulseHz", 0, kPulseHz);
    return l;
}
}  // namespace

std::shared_ptr<const AudioClip> SoundSynth::Render(const std::string& name, const std::vector<Layer>& layers,
                                                    int sampleRate) {
    float length = 0;
    for (const Layer& l : layers) length = std::max(length, l.start + l.seconds);
    std::vector<float> samples(size_t(length * float(sampleRate)), 0.0f);
    for (const Layer& l : layers) MixLayer(l, sampleRate, samples);
    // Layers are added without scaling, so the sum can pass full level: two at 0.8 that peak
    // together make 1.6, which is cut to 1.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(name, sampleRate, std::move(samples));
}

std::vector<SoundSynth::Slot> SoundSynth::Load(const std::filesystem::path& file, const std::string& shownName) {
    const ContentReader r = ContentReader::FromFile(file, shownName);
    const int sampleRate = r.Int("sampleRate", 22050, kSampleRate);
    std::vector<Slot> slots;
    for (const ContentReader& s : r.RequiredItems("slots", kSlots)) {
        Slot slot;
        slot.slot = s.Int("slot", kSlotNumber);
        slot.name = s.String("name");
        slot.volume = s.Float("volume", 1, kVolume);
        slot.loop = s.Bool("loop", false);
        for (const ContentReader& l : s.RequiredItems("layers", kMostLayers)) slot.layers.push_back(ReadLayer(l));
        // The slot number must equal its place in the list, so the returned vector can be indexed
        // by slot number. This also rules out gaps and duplicates, leaving only a short list for
        // the check after the loop.
        if (slot.slot != int(slots.size())) s.Fail("slot", "slots must be numbered 0, 1, 2, ... in order");
        slot.clip = Render(slot.name, slot.layers, sampleRate);
        slots.push_back(std::move(slot));
    }
    if (slots.size() != kSlots) r.Fail("slots", "must hold the eleven sound slots 0 to 10");
    return slots;
}

}  // namespace rv

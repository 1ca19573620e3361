#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rv {

class AudioClip;

// The game's sounds are made, not recorded: each slot of sounds.json is a few layers of tone
// or noise with a pitch sweep, an envelope and an optional pulse, mixed into mono PCM.
class SoundSynth {
public:
    struct Layer {
        std::string wave = "sine";   // sine, square, triangle, saw, noise
        float from = 440, to = 440;  // Hz, swept exponentially over the layer
        float start = 0, seconds = 0.2f;
        float attack = 0.005f, release = 0.05f;
        float gain = 0.5f;
        float pulseHz = 0;  // amplitude pulses per second (a steam engine's chuff)
    };
    struct Slot {
        int slot = 0;
        std::string name;
        float volume = 1;
        bool loop = false;
        std::vector<Layer> layers;
        std::shared_ptr<const AudioClip> clip;
    };

    // Reads sounds.json and makes every clip; throws ContentError naming the field at fault.
    static std::vector<Slot> Load(const std::filesystem::path& file, const std::string& shownName);
    static std::shared_ptr<const AudioClip> Render(const std::string& name, const std::vector<Layer>& layers,
                                                   int sampleRate);
};

}  // namespace rv

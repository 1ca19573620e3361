// sounds.json: every clip is made or the file is refused with a ContentError.
#include "game/content/SoundSynth.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return rv::fuzz::FeedContent("sounds.json", data, size,
                                 [](const std::filesystem::path& file) { rv::SoundSynth::Load(file, "sounds.json"); });
}

// A level file: whatever it holds, it loads or is refused with a ContentError.
#include "game/content/LevelDefinition.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return rv::fuzz::FeedContent("level07.json", data, size, [](const std::filesystem::path& file) {
        rv::LevelDefinition::Read(file, "levels/level07.json", 7);
    });
}

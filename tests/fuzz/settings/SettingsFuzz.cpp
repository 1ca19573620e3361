// game.json: it loads or is refused with a ContentError.
#include "game/content/GameContent.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return rv::fuzz::FeedContent("game.json", data, size, [](const std::filesystem::path& file) {
        rv::GameContent::ReadSettings(file, "game.json");
    });
}

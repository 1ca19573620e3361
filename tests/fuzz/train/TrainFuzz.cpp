// A train file: whatever it holds, it loads or is refused with a ContentError.
#include "game/content/TrainDefinition.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return rv::fuzz::FeedContent("trainItem3.json", data, size, [](const std::filesystem::path& file) {
        rv::TrainDefinition::Read(file, "trains/trainItem3.json");
    });
}

// shop.json, against the nine shipped trains and the bonus train: it loads or is refused with a
// ContentError.
#include <map>
#include <string>

#include "game/content/ShopDefinition.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::map<std::string, rv::TrainDefinition> trains = [] {
        std::map<std::string, rv::TrainDefinition> known;
        for (const char* name : {"trainitem0", "trainItem1", "trainItem2", "trainItem3", "trainItem4", "trainItem5",
                                 "trainItem6", "trainItem7", "trainItem8", "trainItem9"})
            known[name].name = name;
        return known;
    }();
    return rv::fuzz::FeedContent("shop.json", data, size, [](const std::filesystem::path& file) {
        rv::ShopDefinition::Read(file, "shop.json", trains);
    });
}

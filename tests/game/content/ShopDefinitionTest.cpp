/*
 * Checks the shop reader from both sides: shops that break a rule are refused with a message
 * naming the item and field, and the shipped shop loads with the default train first. The refusals
 * go through ShopError, which reads a temporary file against a small set of known trains and
 * returns the message, or an empty string on success. The shipped shop goes through GameLoader and
 * is read back from GameContent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/content/ShopDefinition.h"
#include "game/scenes/GameLoader.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Only the names are filled in. The cases count on these three being known and on trainItem7 being
// unknown.
std::map<std::string, TrainDefinition> Trains() {
    std::map<std::string, TrainDefinition> trains;
    for (const char* name : {"trainItem1", "trainItem2", "trainItem3"}) trains[name].name = name;
    return trains;
}

std::string ShopError(const std::string& json) {
    const char* base = std::getenv("RAILVEX_TEST_TMP");
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "shop-content";
    fs::create_directories(dir);
    // The temporary stream closes the file at the end of this statement, before Read opens it.
    std::ofstream(dir / "shop.json") << json;
    try {
        ShopDefinition::Read(dir / "shop.json", "shop.json", Trains());
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(ShopDefinition, ProblemsNameTheFieldToFix) {
    struct Case {
        std::string json, expected;
    };
    // An item has either a price or a level, so both wrong forms appear: trainItem2 with neither,
    // and trainItem1 with price 0 and level 3. A price may be 0 but a level starts at 1. The name
    // with a comma joins two known trains and is still refused.
    const Case cases[] = {
        {R"({"items": []})", "shop.json: items: must be a non-empty array"},
        {R"({"items": [{"name": "trainItem2", "price": 10}]})",
         "shop.json: items: must hold the default train trainItem1"},
        {R"({"items": [{"name": "trainItem1", "price": 0}, {"name": "trainItem7", "price": 10}]})",
         "shop.json: items[1].name: names no train of trains/ (add trains/trainItem7.json)"},
        {R"({"items": [{"name": "trainItem1", "price": 0}, {"name": "trainItem2"}]})",
         "shop.json: items[1]: needs either \"price\" (a coin item) or \"level\" (a level item), not both or neither"},
        {R"({"items": [{"name": "trainItem1", "price": 0, "level": 3}]})", "items[0]: needs either"},
        {R"({"items": [{"name": "trainItem1", "price": 0}, {"name": "trainItem1", "level": 2}]})",
         "items[1].name: 'trainItem1' is in the shop twice"},
        {R"({"items": [{"name": "trainItem1", "price": -5}]})", "items[0].price: must be from 0 to 1000000000, not -5"},
        {R"({"items": [{"name": "trainItem1", "price": 0}, {"name": "trainItem2", "level": 0}]})",
         "items[1].level: must be from 1 to 1000000, not 0"},
        {R"({"items": [{"name": "trainItem1,trainItem2", "price": 0}]})",
         "items[0].name: must be a train item name without commas"},
        {R"({"items": [{"name": "trainItem1", "price": 1.5}]})", "items[0].price: must be a whole number"},
    };
    for (const Case& c : cases) {
        const std::string error = ShopError(c.json);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST(ShopDefinition, TheShippedShopListsCoinAndLevelItemsInOrderWithTheDefaultTrainFirst) {
    ASSERT_EQ(GameLoader::Load(RAILVEX_CONTENT_DIR), std::nullopt);
    const ShopDefinition& shop = GameContent::Loaded().shop;
    ASSERT_GE(shop.items.size(), 3u);
    EXPECT_EQ(shop.items[0].name, "trainItem1");
    // Points into the loaded shop and stays null if nothing matches. purchaseValue is a price for
    // coin items and a level for the others, so the 7 means a level only together with the flag.
    const ShopDefinition::Item* level = nullptr;
    for (const auto& item : shop.items)
        if (!item.isUnlockForCoins && item.purchaseValue >= 7) level = &item;
    EXPECT_NE(level, nullptr) << "at least one train is won by level and an advertisement";
}

}  // namespace
}  // namespace rv

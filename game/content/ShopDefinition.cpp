/*
 * Reads the train shop's item list, keeping the file's order, and looks items up by name. ReadItem
 * checks one entry by itself and against the trains, while Read checks the list as a whole: no
 * name twice, and the default train present. The trains map must therefore be complete before Read
 * is called.
 */
#include "game/content/ShopDefinition.h"

#include "game/content/ContentReader.h"
#include "game/progress/StorageManager.h"

namespace rv {

namespace {
// The limits of shop.json (the README's table).
constexpr size_t kMostItems = 100;
constexpr ContentReader::Range kPrice{0, 1000000000};
constexpr ContentReader::Range kLevel{1, 1000000};

ShopDefinition::Item ReadItem(const ContentReader& r, const std::map<std::string, TrainDefinition>& trains) {
    ShopDefinition::Item item;
    item.name = r.String("name");
    // The bought-items list joins names with commas, so a comma would split one name in two.
    if (item.name.empty() || item.name.find(',') != std::string::npos)
        r.Fail("name", "must be a train item name without commas, such as trainItem3");
    if (!trains.count(item.name)) r.Fail("name", "names no train of trains/ (add trains/" + item.name + ".json)");
    // The two answers are equal when both fields are there or neither is, so one comparison
    // refuses both cases.
    if (r.Has("price") == r.Has("level"))
        r.Fail("", "needs either \"price\" (a coin item) or \"level\" (a level item), not both or neither");
    item.isUnlockForCoins = r.Has("price");
    item.purchaseValue = item.isUnlockForCoins ? r.Int("price", kPrice) : r.Int("level", kLevel);
    return item;
}
}  // namespace

// The pointer leads into items, so it must not be kept once the list grows or the shop is
// replaced. Null means no such item, which Read relies on to spot duplicates and a missing default
// train.
const ShopDefinition::Item* ShopDefinition::Find(const std::string& name) const {
    for (const Item& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

ShopDefinition ShopDefinition::Read(const std::filesystem::path& file, const std::string& shownName,
                                    const std::map<std::string, TrainDefinition>& trains) {
    const ContentReader r = ContentReader::FromFile(file, shownName);
    ShopDefinition shop;
    for (const ContentReader& entry : r.RequiredItems("items", kMostItems)) {
        Item item = ReadItem(entry, trains);
        if (shop.Find(item.name)) entry.Fail("name", "'" + item.name + "' is in the shop twice");
        shop.items.push_back(std::move(item));
    }
    if (!shop.Find(StorageManager::kDefaultTrainItem))
        r.Fail("items", std::string("must hold the default train ") + StorageManager::kDefaultTrainItem);
    return shop;
}

}  // namespace rv

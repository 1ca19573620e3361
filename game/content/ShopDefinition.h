#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/content/TrainDefinition.h"

namespace rv {

// The train shop as content/shop.json lists it, in the order the shop shows its items:
//   { "items": [ { "name": "trainItem2", "price": 1000 },     a coin item and its price
//                { "name": "trainItem3", "level": 3 } ] }     a level item and its level
// Every item names a train of trains/; the default train must be one of them.
struct ShopDefinition {
    struct Item {
        std::string name;
        bool isUnlockForCoins = true;
        int purchaseValue = 1000;  // the price in coins, or the required level
    };
    std::vector<Item> items;

    const Item* Find(const std::string& name) const;

    static ShopDefinition Read(const std::filesystem::path& file, const std::string& shownName,
                               const std::map<std::string, TrainDefinition>& trains);
};

}  // namespace rv

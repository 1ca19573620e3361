#include "game/shop/BoughtItemsList.h"

#include <algorithm>

#include "game/progress/StorageManager.h"

namespace rv {

namespace {
std::string Stored() { return StorageManager::Instance->boughtItemsList(); }
}  // namespace

std::vector<std::string> BoughtItemsList::Names(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        names.push_back(list.substr(start, comma - start));
    names.push_back(list.substr(start));
    return names;
}

bool BoughtItemsList::Contains(const std::string& list, const std::string& name) {
    const std::vector<std::string> names = Names(list);
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string BoughtItemsList::WithAppended(const std::string& list, const std::string& name) {
    return Contains(list, name) ? list : list + "," + name;
}

std::vector<std::string> BoughtItemsList::StoredNames() { return Names(Stored()); }

bool BoughtItemsList::IsBought(const std::string& name) { return Contains(Stored(), name); }

void BoughtItemsList::Append(const std::string& name) {
    const std::string list = Stored();
    if (Contains(list, name)) return;
    StorageManager::Instance->boughtItemsList(WithAppended(list, name));
}

}  // namespace rv

#pragma once
#include <string>
#include <vector>

namespace rv {

// The format of the bought-items list: the train item names of every unlocked train joined by
// single commas, in the order they were unlocked ("trainItem1,trainItem4"). Two commas in a row
// make an empty name, which matches no item. Names are only ever added, never removed.
class BoughtItemsList {
public:
    // The pieces between the commas, in stored order, empty ones included.
    static std::vector<std::string> Names(const std::string& list);
    // True when `name` is one whole piece, compared case by case.
    static bool Contains(const std::string& list, const std::string& name);
    // The list with `name` added at the end, or the same list when it already holds the name.
    static std::string WithAppended(const std::string& list, const std::string& name);

    // The stored list, through the progress store.
    static std::vector<std::string> StoredNames();
    static bool IsBought(const std::string& name);
    // Writes the list only when the name is new.
    static void Append(const std::string& name);
};

}  // namespace rv

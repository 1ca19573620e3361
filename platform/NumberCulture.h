#pragma once
#include <string>
#include <string_view>

namespace rv {

// The separators a culture writes numbers with. Cultures are data: adding one is adding a row
// to the table in NumberCulture.cpp.
struct NumberCulture {
    std::string name;
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string negativeSign;
    int groupSize = 3;

    // "en": 1,000.0 — the game's culture unless the settings choose another.
    static const NumberCulture& English();
    // Null for a name that is not in the table.
    static const NumberCulture* Find(std::string_view name);
};

}  // namespace rv

/*
 * Holds the table of number cultures and looks rows up by exact, case-sensitive name.
 */
#include "platform/NumberCulture.h"

#include <array>

namespace rv {

namespace {

const std::array<NumberCulture, 3>& Cultures() {
    static const std::array<NumberCulture, 3> cultures = {{
        {"en", ".", ",", "-", 3},
        {"de", ",", ".", "-", 3},
        {"fr", ",", "\u202F", "-", 3},  // a narrow no-break space between groups
    }};
    return cultures;
}

}  // namespace

// Relies on "en" staying the first row.
const NumberCulture& NumberCulture::English() { return Cultures()[0]; }

// The pointer stays valid while the program runs, since the table is never changed.
const NumberCulture* NumberCulture::Find(std::string_view name) {
    for (const NumberCulture& culture : Cultures()) {
        if (culture.name == name) return &culture;
    }
    return nullptr;
}

}  // namespace rv

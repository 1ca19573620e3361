#pragma once
#include <string>

#include "platform/NumberCulture.h"

namespace rv {

// The standard numeric format "N": a fixed number of decimals with group separators.
// A float is read as the shortest decimal that names it (999.95f is "999.95", not the binary
// 999.950012...) and that decimal is rounded half away from zero, so the coin counter rounds
// the way a player reads the number: 2050 coins show as 2.1K.
class NumberFormat {
public:
    static std::string FormatN(float value, int decimals, const NumberCulture& culture);
    static std::string FormatN1(float value, const NumberCulture& culture) { return FormatN(value, 1, culture); }
};

}  // namespace rv

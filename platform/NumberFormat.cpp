/*
 * Writes a float with a fixed number of decimals in a given culture. The work is done on decimal
 * digits rather than on the binary value: FormatN takes the shortest decimal of the magnitude,
 * rounds it in place, then joins sign, grouped integer part and fraction. In `digits`, the index
 * `integerDigits` is where the fraction begins, and it can be negative for small values.
 */
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>

#include "platform/ShortestDecimal.h"

namespace rv {

namespace {

void RoundHalfAwayFromZero(ShortestDecimal& decimal, int decimals) {
    // The number of leading digits that survive. 999.95 to one decimal has digits 99995 and
    // integerDigits 3, so kept is 4 and the last 5 decides. The carry turns 9999 into 0000, a 1
    // goes in front, and integerDigits becomes 4: 1,000.0.
    const int kept = decimal.integerDigits + decimals;
    if (kept >= static_cast<int>(decimal.digits.size())) return;
    // Even the first digit lies beyond the place that decides the rounding, so the value becomes
    // zero.
    if (kept < 0) {
        decimal.digits.clear();
        return;
    }
    const bool roundsUp = decimal.digits[kept] >= '5';
    decimal.digits.resize(kept);
    if (!roundsUp) return;
    for (auto digit = decimal.digits.rbegin(); digit != decimal.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    decimal.digits.insert(decimal.digits.begin(), '1');  // 9.96 → 10.0: one more integer digit
    ++decimal.integerDigits;
}

std::string IntegerPart(const ShortestDecimal& decimal, const NumberCulture& culture) {
    if (decimal.integerDigits <= 0) return "0";
    std::string grouped;
    for (int index = 0; index < decimal.integerDigits; ++index) {
        const int digitsLeft = decimal.integerDigits - index;
        // Counts from the right: 1234567 gets separators with 6 and 3 digits left. The index test
        // prevents a leading separator in 123456, and the size test prevents a division by zero.
        if (index > 0 && culture.groupSize > 0 && digitsLeft % culture.groupSize == 0)
            grouped += culture.groupSeparator;
        grouped += decimal.DigitAt(index);
    }
    return grouped;
}

std::string FractionPart(const ShortestDecimal& decimal, int decimals) {
    std::string fraction;
    for (int index = decimal.integerDigits; index < decimal.integerDigits + decimals; ++index) {
        fraction += decimal.DigitAt(index);
    }
    return fraction;
}

bool IsZero(const ShortestDecimal& decimal) {
    // No digits at all also counts as zero, as after rounding has cleared them.
    return std::all_of(decimal.digits.begin(), decimal.digits.end(), [](char c) { return c == '0'; });
}

}  // namespace

std::string NumberFormat::FormatN(float value, int decimals, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? culture.negativeSign + "Infinity" : "Infinity";
    decimals = std::clamp(decimals, 0, 99);

    ShortestDecimal decimal = ShortestDecimal::Of(std::fabs(value));
    RoundHalfAwayFromZero(decimal, decimals);
    // -0.04 shows as 0.0: a minus sign in front of nothing but zeros reads as a glitch.
    std::string text = value < 0 && !IsZero(decimal) ? culture.negativeSign : "";
    text += IntegerPart(decimal, culture);
    if (decimals > 0) text += culture.decimalSeparator + FractionPart(decimal, decimals);
    return text;
}

}  // namespace rv

#pragma once
#include <string>

namespace rv {

// The shortest decimal that reads back as the same float, and of those the nearest to it: the
// value is 0.d1d2d3... × 10^integerDigits. 999.95f is "99995" with three integer digits, not the
// binary 999.950012...
struct ShortestDecimal {
    std::string digits;
    int integerDigits = 0;

    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }

    // For a finite, non-negative float: the standard library's std::to_chars where it has the
    // floating-point form, else ByRoundTrip.
    static ShortestDecimal Of(float magnitude);

    // The same digits from correctly rounded printf and strtof alone, for standard libraries
    // without a floating-point std::to_chars (libc++ 13, the web build's).
    static ShortestDecimal ByRoundTrip(float magnitude);
};

}  // namespace rv

#include "platform/ShortestDecimal.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace rv {

namespace {

// "1.2345e+03" as digits and a point.
ShortestDecimal FromScientific(std::string_view scientific) {
    const std::size_t exponentMark = scientific.find('e');
    ShortestDecimal decimal;
    for (char c : scientific.substr(0, exponentMark)) {
        if (c != '.') decimal.digits += c;
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(exponentMark + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+'), exponentText.data() + exponentText.size(),
                    exponent);
    decimal.integerDigits = exponent + 1;
    return decimal;
}

bool ReadsBackAs(const ShortestDecimal& decimal, float magnitude) {
    const std::string text = "0." + decimal.digits + "e" + std::to_string(decimal.integerDigits);
    return std::strtof(text.c_str(), nullptr) == magnitude;
}

// The decimal one unit of its last digit above or below, with as many significant digits:
// 9.9 goes up to 10 and 1.0 down to 0.99.
ShortestDecimal Neighbour(ShortestDecimal decimal, int step) {
    std::string& d = decimal.digits;
    const char wrapFrom = step > 0 ? '9' : '0', wrapTo = step > 0 ? '0' : '9';
    int index = static_cast<int>(d.size()) - 1;
    for (; index >= 0 && d[index] == wrapFrom; --index) d[index] = wrapTo;
    if (index >= 0) d[index] = static_cast<char>(d[index] + step);
    if (index < 0) {  // 99 + 1: one more integer digit
        d.insert(d.begin(), '1');
        d.pop_back();
        ++decimal.integerDigits;
    } else if (d.front() == '0') {  // 10 - 1: one less
        d.erase(d.begin());
        d.push_back('9');
        --decimal.integerDigits;
    }
    return decimal;
}

}  // namespace

ShortestDecimal ShortestDecimal::Of(float magnitude) {
#if defined(__cpp_lib_to_chars)
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    return FromScientific(std::string_view(text, written.ptr - text));
#else
    return ByRoundTrip(magnitude);
#endif
}

ShortestDecimal ShortestDecimal::ByRoundTrip(float magnitude) {
    // Nine significant digits always read back; the first count that does is the shortest. The
    // correctly rounded decimal of a count is the nearest one; when it falls just outside the
    // float's interval (lopsided at a power of two), a neighbour may still lie inside.
    constexpr int kAlwaysEnough = 9;
    ShortestDecimal nearest;
    for (int count = 1; count <= kAlwaysEnough; ++count) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
        nearest = FromScientific(std::string_view(text, static_cast<std::size_t>(length)));
        if (ReadsBackAs(nearest, magnitude)) return nearest;
        for (int step : {-1, 1}) {
            ShortestDecimal neighbour = Neighbour(nearest, step);
            if (ReadsBackAs(neighbour, magnitude)) return neighbour;
        }
    }
    return nearest;
}

}  // namespace rv

#pragma once
#include <optional>
#include <string_view>

namespace rv {

// A float read from text as std::from_chars reads it: the whole text a decimal number (an
// optional minus, no space, no plus sign, no hexadecimal), "inf" and "nan" included, nothing out
// of range. Where the standard library has no floating-point std::from_chars (libc++ 13, the web
// build's), ByStrtof reads it the same way.
class FloatText {
public:
    static std::optional<float> Parse(std::string_view text);
    static std::optional<float> ByStrtof(std::string_view text);
};

}  // namespace rv

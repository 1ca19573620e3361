#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rv {

std::optional<float> FloatText::Parse(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    float number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return number;
#else
    return ByStrtof(text);
#endif
}

std::optional<float> FloatText::ByStrtof(std::string_view text) {
    // strtof takes more than from_chars: leading space, a plus sign, "0x" hexadecimal.
    const std::string_view unsigned_ = text.substr(!text.empty() && text.front() == '-');
    if (unsigned_.empty()) return std::nullopt;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(unsigned_.front())));
    if (!std::isdigit(static_cast<unsigned char>(first)) && first != '.' && first != 'i' && first != 'n')
        return std::nullopt;
    if (unsigned_.size() > 1 && first == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X')) return std::nullopt;

    const std::string copy(text);  // strtof needs the end of the text marked
    char* stop = nullptr;
    errno = 0;
    const float number = std::strtof(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size()) return std::nullopt;
    // Out of range for from_chars is beyond the largest float or below the smallest one; strtof
    // also flags the tiny numbers it can still give.
    if (errno == ERANGE && (number == 0 || std::isinf(number))) return std::nullopt;
    return number;
}

}  // namespace rv

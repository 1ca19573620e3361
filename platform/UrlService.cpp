/*
 * Traces and hands on requests to open a URL, and escapes text for use inside one. The two are
 * separate: OpenURL passes its argument on exactly as given.
 */
#include "platform/UrlService.h"

#include "engine/Trace.h"

namespace rv {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

bool UrlService::OpenURL(const std::string& url) {
    if (Trace::Enabled()) Trace::Emit({{"ev", "url"}, {"url", url}});
    return Open(url);
}

std::string UrlService::EscapeURL(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    // Worst case, three characters per byte.
    escaped.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, because a negative char would give a negative table index: 0xC3 splits into C
        // and 3.
        const auto byte = static_cast<unsigned char>(ch);
        if (IsUnreserved(byte)) {
            escaped += ch;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace rv

#pragma once
#include <string>
#include <string_view>

namespace rv {

// The device's URL opener and the platform's URL escaping. Every URL the game asks to open is
// recorded in the trace, whether or not it could be opened.
class UrlService {
public:
    virtual ~UrlService() = default;

    // False when the link could not even be handed over; what the handler does afterwards is
    // the device's business (the settings screen shows nothing either way).
    bool OpenURL(const std::string& url);

    // The query-string escaping: a space becomes "+", the unreserved A-Z a-z 0-9 - _ . ~ stay,
    // every other byte (reserved characters, "+" itself, each byte of a non-ASCII UTF-8
    // character) becomes %XX with upper-case hex digits.
    static std::string EscapeURL(std::string_view text);

    // Once per frame, after the frame's step.
    virtual void Poll() {}

protected:
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace rv

#pragma once
#include "platform/UrlService.h"

namespace rv {

// The page's URL opener: window.open in a new browsing context without a way back to the game's
// page, so the feedback link opens the mail client. Only the links the desktop would hand over
// (web and mail links, printable ASCII) are opened; anything else is refused.
class WebUrlService : public UrlService {
protected:
    bool Open(const std::string& url) override;
};

}  // namespace rv

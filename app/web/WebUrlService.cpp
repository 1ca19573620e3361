/*
 * Puts a link through the desktop's check before handing it to the browser.
 */
#include "app/web/WebUrlService.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"
#include "platform/XdgUrlService.h"

EM_JS(void, BrowserOpen, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

namespace rv {

bool WebUrlService::Open(const std::string& url) {
    if (!XdgUrlService::IsOpenableLink(url)) {
        Log::Warning("Refused to open a link that is not a web or mail link");
        return false;
    }
    // The result of window.open is dropped, so true means handed over, even if the browser blocks
    // the window.
    BrowserOpen(url.c_str());
    return true;
}

}  // namespace rv

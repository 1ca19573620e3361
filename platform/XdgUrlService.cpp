#include "platform/XdgUrlService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "engine/Log.h"

namespace rv {

namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"mailto:", "https:", "http:"};

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == static_cast<char>(std::tolower(static_cast<unsigned char>(t)));
           });
}

// An escaped link is plain printable ASCII; anything else did not come from EscapeURL.
bool IsPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

}  // namespace

XdgUrlService::~XdgUrlService() { Poll(); }

bool XdgUrlService::IsOpenableLink(const std::string& url) {
    const bool knownScheme = std::any_of(kOpenableSchemes.begin(), kOpenableSchemes.end(),
                                         [&](std::string_view scheme) { return StartsWithIgnoringCase(url, scheme); });
    return knownScheme && IsPrintableAscii(url);
}

void XdgUrlService::Poll() {
    running_.erase(std::remove_if(running_.begin(), running_.end(), [this](pid_t child) { return HasEnded(child); }),
                   running_.end());
}

bool XdgUrlService::Open(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("Refused to open a link that is not a web or mail link");
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // A WebAssembly build has no program to start (posix_spawnp exists only as a stub there):
    // the link is refused, never half-opened. The page opens links through a browser form.
    Log::Warning("Could not open a link: this build cannot start " + program_);
    return false;
#else
    // posix_spawnp wants mutable strings; these copies outlive the call.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start " + program_ + " to open a link: " + std::strerror(error));
        return false;
    }
    running_.push_back(child);
    return true;
#endif
}

bool XdgUrlService::HasEnded(pid_t child) const {
    int status = 0;
    const pid_t result = waitpid(child, &status, WNOHANG);
    if (result == 0) return false;
    if (result == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        Log::Warning(program_ + " could not open the link (no handler for it?)");
    }
    return true;  // ended, or not ours to wait for any more
}

}  // namespace rv

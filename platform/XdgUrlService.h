#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/UrlService.h"

namespace rv {

// The desktop's URL opener: starts xdg-open with the URL as its one argument, directly, never
// through a shell, and does not wait for it. Only web and mail links are handed over; anything
// else (a file path, an argument that looks like an option) is refused.
class XdgUrlService : public UrlService {
public:
    static constexpr const char* kProgram = "xdg-open";

    // The program is looked up in PATH; tests give one that does not exist.
    explicit XdgUrlService(std::string program = kProgram) : program_(std::move(program)) {}
    ~XdgUrlService() override;

    static bool IsOpenableLink(const std::string& url);

    // Collects openers that have ended; one that failed is reported in the log.
    void Poll() override;

protected:
    bool Open(const std::string& url) override;

private:
    bool HasEnded(pid_t child) const;

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace rv

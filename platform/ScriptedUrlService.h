#pragma once
#include <string>
#include <vector>

#include "platform/UrlService.h"

namespace rv {

// The URL opener of the simulator and the tests: opens nothing, keeps every URL, and answers
// as scripted (a device without a mail client answers false).
class ScriptedUrlService : public UrlService {
public:
    ScriptedUrlService() = default;
    explicit ScriptedUrlService(bool opens) : opens_(opens) {}

    const std::vector<std::string>& Requested() const { return requested_; }

protected:
    bool Open(const std::string& url) override {
        requested_.push_back(url);
        return opens_;
    }

private:
    bool opens_ = true;
    std::vector<std::string> requested_;
};

}  // namespace rv

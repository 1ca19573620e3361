#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/AnalyticsService.h"
#include "platform/JsonLinesFile.h"
#include "platform/SocialService.h"

namespace rv {

// The desktop form of an event service: whatever the service records goes to its own
// JSON-lines file (Service::kLocalFileName) in the profile folder, readable after a session
// without any network.
template <class Service>
class JsonLinesForm : public Service {
public:
    explicit JsonLinesForm(const std::filesystem::path& profileDir) : file_(profileDir / Service::kLocalFileName) {}
    const std::filesystem::path& FilePath() const { return file_.FilePath(); }

protected:
    void Record(const nlohmann::json& event) override { file_.Append(event); }

private:
    JsonLinesFile file_;
};

using LocalAnalyticsService = JsonLinesForm<AnalyticsService>;
using LocalSocialService = JsonLinesForm<SocialService>;

}  // namespace rv

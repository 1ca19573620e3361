#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AnalyticsService.h"
#include "platform/SocialService.h"

namespace rv {

// The page's form of an event service: whatever the service records goes to the browser's
// console, one JSON object a line, named by the service ("analytics", "app-events") as the
// desktop names its file.
template <class Service>
class ConsoleLinesForm : public Service {
public:
    ConsoleLinesForm() : name_(std::filesystem::path(Service::kLocalFileName).stem().string()) {}

protected:
    void Record(const nlohmann::json& event) override {
        nlohmann::json line = {{"service", name_}};
        line.update(event);
        std::printf("%s\n", line.dump().c_str());
        std::fflush(stdout);  // the console shows a line only once it has ended
    }

private:
    std::string name_;
};

using ConsoleAnalyticsService = ConsoleLinesForm<AnalyticsService>;
using ConsoleSocialService = ConsoleLinesForm<SocialService>;

}  // namespace rv

#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

namespace rv::test {

// Collects the log's warnings for the life of a test.
class LogCapture {
public:
    LogCapture()
        : id_(Log::Subscribe([this](LogType type, const std::string& message) {
              if (type == LogType::Warning) warnings_.push_back(message);
          })) {}
    ~LogCapture() { Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    int id_;
    std::vector<std::string> warnings_;
};

}  // namespace rv::test

#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

namespace rv::test {

// Collects the warnings and errors written to the game's log while it lives; plain messages
// are the game talking to itself and stay out.
class LogCapture {
public:
    LogCapture()
        : id_(Log::Subscribe([this](LogType type, const std::string& message) {
              if (type != LogType::Log) messages_.push_back(message);
          })) {}
    ~LogCapture() { Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }
    bool Mentions(const std::string& text) const {
        for (const std::string& message : messages_)
            if (message.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int id_;
    std::vector<std::string> messages_;
};

}  // namespace rv::test

#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace rv {

// An append-only log of JSON objects, one per line, as the local analytics and app-event
// stand-ins keep them. Opened per line: events are rare and a crash then loses nothing.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    // A line that cannot be written is dropped with one warning per file: losing analytics
    // must never stop the game.
    void Append(const nlohmann::json& line);
    const std::filesystem::path& FilePath() const { return file_; }

private:
    std::filesystem::path file_;
    bool warned_ = false;
};

}  // namespace rv

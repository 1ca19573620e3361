#pragma once
#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace rv {

// An append-only log of JSON objects, one per line, as the local analytics and app-event
// stand-ins keep them. Opened per line: events are rare and a crash then loses nothing.
// A line that would take the file past its size limit first moves the file to <name>.1
// (replacing the one there) and starts it afresh: at most two files of about the limit each,
// and the newest events always among them.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t kRotateAtBytes = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path file, std::uintmax_t rotateAtBytes = kRotateAtBytes);

    // A line that cannot be written is dropped with one warning per file: losing analytics
    // must never stop the game.
    void Append(const nlohmann::json& line);
    const std::filesystem::path& FilePath() const { return file_; }
    const std::filesystem::path& OlderFilePath() const { return olderFile_; }

private:
    void MakeRoomFor(std::uintmax_t lineBytes);

    std::filesystem::path file_;
    std::filesystem::path olderFile_;
    std::uintmax_t rotateAtBytes_;
    bool warned_ = false;
};

}  // namespace rv

#pragma once
#include <istream>
#include <optional>
#include <string>

#include "app/common/ReplayRecording.h"

namespace rv {

// Reads a recording (--replay FILE). The file comes from outside: whatever it holds, a line
// that is not what a recording writes is refused with a message naming the file and the line,
// and so are a file cut short, a file far larger than any run, and numbers no run can have.
class ReplayReader {
public:
    static constexpr long kMostFrames = 60L * 60 * 60 * 24;  // a day of play at 60 frames a second
    static constexpr size_t kLongestLine = 1 << 16;
    static constexpr std::streamoff kLargestFile = 64L << 20;  // a day of play at real frame lengths is about 47 MB

    // The recording, or the message.
    static std::optional<std::string> Read(const std::string& file, ReplayRecording& out);
    // The same from text already open; `name` stands for the file in messages.
    static std::optional<std::string> Read(std::istream& in, const std::string& name, ReplayRecording& out);
};

}  // namespace rv

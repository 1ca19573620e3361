#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "app/common/ReplayRecording.h"

namespace rv {

class Runtime;

// Writes a run as it is played (--record FILE): the header first, then a line where something
// changes (the finger goes down or up, a named tap, the house ad closed, the screen resized) and
// the frame lengths that were not the fixed 1/60 s, sixty to a line; the last line gives the
// number of frames, so a recording cut short is known as such.
class ReplayRecorder {
public:
    static constexpr size_t kFrameLengthsPerLine = 60;

    // Opens the file; the message says why when it cannot.
    std::optional<std::string> Open(const std::string& file);
    // Writes the header: how the run starts (the events of the recording are not read from it).
    void Begin(const ReplayRecording& header);

    // A frame length as it can be written exactly: whole microseconds. A front end that steps by
    // real time steps by this while recording, so the replay steps by the very same lengths.
    static double Writable(double seconds);

    // Before each frame's step: what the game's input was fed for this frame and its length.
    void Frame(long frame, double seconds, Runtime& runtime);
    void Tap(long frame, const std::string& handlerName);
    void AdClosed(long frame);

    // Writes the last line (the frames, the game time and the events of the run) and closes the
    // file; false when anything could not be written.
    bool Finish(const ReplayRecording& end);
    const std::string& File() const { return file_; }

private:
    void FlushFrameLengths();
    void WriteLine(const nlohmann::ordered_json& line);

    std::FILE* out_ = nullptr;
    std::string file_;
    bool failed_ = false;
    bool held_ = false;
    glm::vec2 screen_{0};
    ReplayRecording::FrameLengths pending_;
};

}  // namespace rv

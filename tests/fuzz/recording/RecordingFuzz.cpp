// A recording file as --replay reads it: the reader refuses it with a message or accepts it,
// and an accepted recording plays frame after frame without reading past what it holds.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayReader.h"
#include "engine/Runtime.h"

namespace {
constexpr long kFramesPlayedAtMost = 5000;  // enough to pass every line of a small input

void Fail(const char* what, long frame) {
    std::fprintf(stderr, "an accepted recording %s at frame %ld\n", what, frame);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    rv::ReplayRecording recording;
    if (auto refused = rv::ReplayReader::Read(in, "input", recording)) {
        if (refused->find("input") == std::string::npos) Fail("was refused without naming the file", 0);
        return 0;
    }
    rv::Runtime runtime;
    rv::ReplayPlayer player(recording);
    std::vector<const rv::ScriptOptions::Tap*> taps;
    for (long frame = 0; frame < std::min(recording.frames, kFramesPlayedAtMost); ++frame) {
        player.Feed(frame, runtime);
        const double seconds = player.Seconds(frame);
        if (!std::isfinite(seconds) || seconds < 0) Fail("gives a frame length no frame has", frame);
        const glm::vec2 at = runtime.GetInput().RawPosition();
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) Fail("puts the finger nowhere", frame);
        player.TapsAt(frame, taps);
        for (const auto* tap : taps)
            if (tap->frame != frame || tap->handlerName.empty()) Fail("taps in another frame", frame);
        player.ClosesAdAt(frame);
    }
    return 0;
}

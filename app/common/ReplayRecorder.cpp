/*
 * Writes a run to a file as JSON lines while it is played. After Open, Begin writes the header,
 * Frame and the tap calls add lines as things happen, and Finish writes the closing line. Frame
 * compares the input with the last state it wrote and writes only changes, and it gathers frame
 * lengths in `pending_` until a run of them is complete.
 */
#include "app/common/ReplayRecorder.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Runtime.h"

namespace rv {

namespace {
nlohmann::ordered_json HeaderLine(const ReplayRecording& header) {
    // Made an object explicitly: with no stored keys it is written as {} and not as null, which
    // the reader would refuse.
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
    for (const auto& [key, value] : header.profile)
        profile[key] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    const ReplayRecording::Services& services = header.services;
    return {{"recording", "railvex"},
            {"version", ReplayRecording::kVersion},
            {"by", header.recordedBy},
            {"seed", header.seed},
            {"content", header.contentDigest},
            {"profile", profile},
            {"services",
             {{"houseAds", services.houseAds},
              {"rewardedAvailable", services.rewardedAvailable},
              {"rewardedCompletes", services.rewardedCompletes},
              {"interstitialAvailable", services.interstitialAvailable},
              {"vibrator", services.vibrator}}},
            {"log", header.showLog},
            {"browse", header.browse}};
}

// An array of two numbers. They are written with enough digits for the reader to get the same
// floats back.
nlohmann::ordered_json Point(glm::vec2 p) { return {p.x, p.y}; }
}  // namespace

std::optional<std::string> ReplayRecorder::Open(const std::string& file) {
    file_ = file;
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) return "--record: cannot write the recording to " + file + " (does its folder exist?)";
    screen_ = Canvas::kReferenceSize;  // what the game assumes until a front end tells it otherwise
    pending_.microseconds.reserve(kFrameLengthsPerLine);
    return std::nullopt;
}

void ReplayRecorder::Begin(const ReplayRecording& header) { WriteLine(HeaderLine(header)); }

// For example 0.0171234 s is rounded to 17123 microseconds and comes back as 0.017123 s.
double ReplayRecorder::Writable(double seconds) { return ReplayRecording::SecondsOf(std::llround(seconds * 1e6)); }

void ReplayRecorder::Frame(long frame, double seconds, Runtime& runtime) {
    const glm::vec2 screen = runtime.GetUi().ScreenSize();
    if (screen != screen_) {
        screen_ = screen;
        WriteLine({{"f", frame}, {"screen", Point(screen)}});
    }
    const Input& input = runtime.GetInput();
    if (input.RawHeld() != held_) {
        held_ = input.RawHeld();
        WriteLine({{"f", frame}, {"finger", held_ ? "down" : "up"}, {"at", Point(input.RawPosition())}});
    }
    // Exactly 1/60 s is no whole number of microseconds, so such a frame is left out and the
    // replay supplies the fixed length itself. It also ends the run, since a run lists consecutive
    // frames.
    if (seconds == ReplayRecording::kFixedFrame) {
        FlushFrameLengths();
        return;
    }
    // A run ends at a gap or at 60 lengths. The flush does nothing when no lengths are waiting.
    if (pending_.End() != frame || pending_.microseconds.size() == kFrameLengthsPerLine) FlushFrameLengths();
    if (pending_.microseconds.empty()) pending_.first = frame;
    pending_.microseconds.push_back(std::llround(seconds * 1e6));
}

void ReplayRecorder::Tap(long frame, const std::string& handlerName) {
    WriteLine({{"f", frame}, {"tap", handlerName}});
}

void ReplayRecorder::AdClosed(long frame) { WriteLine({{"f", frame}, {"closeAd", true}}); }

bool ReplayRecorder::Finish(const ReplayRecording& end) {
    if (!out_) return false;
    // Must come before the closing line, as the reader refuses anything after it.
    FlushFrameLengths();
    WriteLine(
        {{"frames", end.frames}, {"gameTime", end.gameTime}, {"events", end.events}, {"digest", end.eventsDigest}});
    // Closing writes out what is still buffered, so a full disk may show only here. An earlier
    // failure is kept.
    failed_ |= std::fclose(out_) != 0;
    out_ = nullptr;
    return !failed_;
}

void ReplayRecorder::FlushFrameLengths() {
    if (pending_.microseconds.empty()) return;
    WriteLine({{"f", pending_.first}, {"us", pending_.microseconds}});
    pending_.microseconds.clear();
}

void ReplayRecorder::WriteLine(const nlohmann::ordered_json& line) {
    // After a failed write nothing more is added, so no line follows a half-written one.
    if (!out_ || failed_) return;
    const std::string text = line.dump();
    failed_ = std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fputc('\n', out_) == EOF;
}

}  // namespace rv

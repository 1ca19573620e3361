#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/common/GameSession.h"
#include "app/common/ReplayOptions.h"
#include "app/common/ReplayPlayer.h"
#include "app/common/ReplayRecorder.h"
#include "app/common/ReplayRecording.h"
#include "app/common/RunDigest.h"

namespace rv {

// What --record and --replay add to a front end's game session, the same for the desktop game
// and the simulator. Recording: the header is written once the profile is prepared, then every
// frame's input. Replaying: the recording is read before the session is made (its seed is the
// script's), the content must be the content it was recorded on, the scratch profile is filled
// with its stored progress, and the services answer as they answered then.
class ReplaySession {
public:
    // Exit code for a recording that cannot be read, was made on other content, or cannot be written.
    static constexpr int kRefused = 2;
    // Exit code for a replay that did not come to the end its recording did.
    static constexpr int kWentAnotherWay = 1;

    struct Failure {
        int exitCode;
        std::string message;
    };

    explicit ReplaySession(const ReplayOptions& options) : options_(options) {}

    bool Recording() const { return options_.recordFile.has_value(); }
    bool Replaying() const { return options_.replayFile.has_value(); }

    // Before the session is made. Replaying: reads the recording and sets the script's seed,
    // frames, --log and --browse from it. Recording: opens the file.
    std::optional<std::string> Open(ScriptOptions& script);
    const ReplayRecording& Loaded() const { return recording_; }

    // Finds the content folder where none is given, and, replaying, checks the content's digest.
    std::optional<std::string> CheckContent(GameSession::StartUp& startUp);

    // Inside the start-up's prepareProfile: replaying, fills the scratch profile; `prepare` (the
    // front end's own presets) runs otherwise. Recording, the header is then written.
    void PrepareProfile(Preferences& prefs, const std::function<void(Preferences&)>& prepare,
                        const std::string& recordedBy, const ScriptOptions& script,
                        const ReplayRecording::Services& services);
    // Replaying: the services as they answered when it was recorded.
    void InstallServices(GameSession::Services& services) const;

    // Once the session has started: from the first frame on, it records or replays.
    void Attach(GameSession& session);
    // The length to step the frame by: the recorded one when replaying, else `seconds` as a
    // recording can write it exactly.
    double Seconds(long frame, double seconds);

    // Every trace event of the run, at the frame and game time it happened (see RunDigest).
    void Observe(const nlohmann::json& event, long frame, double gameTime) {
        if (Recording() || Replaying()) digest_.Add(event, frame, gameTime);
    }

    // After the last frame. Recording: writes how the run ended and closes the file. Replaying:
    // checks that a replay played to its end ended where the recording did.
    std::optional<Failure> Finish(long frames, double gameTime);

private:
    const ReplayOptions& options_;
    ReplayRecording recording_;
    std::filesystem::path contentDir_;
    std::optional<ReplayRecorder> recorder_;
    std::optional<ReplayPlayer> player_;
    RunDigest digest_;
};

}  // namespace rv

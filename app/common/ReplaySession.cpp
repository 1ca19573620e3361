/*
 * Carries a front end's run through recording or replaying; with neither option set, its steps
 * leave the run as it is. Open comes first, as it makes the recorder or loads the recording.
 * CheckContent must come before PrepareProfile, which writes the header with the content digest
 * found there. After Attach the run is stepped by Seconds, and Finish closes the recording or
 * compares the replay's end with the recorded one. `recording_` holds the loaded run when
 * replaying and the header being built when recording.
 */
#include "app/common/ReplaySession.h"

#include <nlohmann/json.hpp>

#include "app/common/ContentDigest.h"
#include "app/common/ContentFolder.h"
#include "app/common/ReplayReader.h"
#include "game/progress/StorageManager.h"
#include "platform/HouseAdService.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedVibrationService.h"

namespace rv {

std::optional<std::string> ReplaySession::Open(ScriptOptions& script) {
    if (Recording()) {
        recorder_.emplace();
        return recorder_->Open(*options_.recordFile);
    }
    if (!Replaying()) return std::nullopt;
    // A refused recording returns before the script is touched.
    if (auto refused = ReplayReader::Read(*options_.replayFile, recording_)) return refused;
    script.seed = recording_.seed;
    script.frames = recording_.frames;
    script.showLog = recording_.showLog;
    script.browse = recording_.browse;
    return std::nullopt;
}

std::optional<std::string> ReplaySession::CheckContent(GameSession::StartUp& startUp) {
    if (!Recording() && !Replaying()) return std::nullopt;
    if (!startUp.contentDir) {
        // The folder found is stored in `startUp`, so the digest below is taken of the same folder
        // that the start-up is given.
        const ContentFolder found = ContentFolder::OfThisProgram();
        if (!found.Found()) return found.Problem();
        startUp.contentDir = found.Path();
    }
    const ContentDigest digest = ContentDigest::Of(*startUp.contentDir);
    if (!digest.Ok()) return digest.Problem();
    // Recording, the digest is kept for the header; replaying, the one read from the file stays,
    // to be compared next.
    recording_.contentDigest = Recording() ? digest.Hex() : recording_.contentDigest;
    if (Replaying() && digest.Hex() != recording_.contentDigest)
        return "--replay: " + *options_.replayFile + " was recorded on other content (its content digest is " +
               recording_.contentDigest + ", the content in " + startUp.contentDir->string() + " has " + digest.Hex() +
               "): replay it with the content it was recorded on (RAILVEX_CONTENT_DIR=FOLDER), or record the run again";
    return std::nullopt;
}

void ReplaySession::PrepareProfile(Preferences& prefs, const std::function<void(Preferences&)>& prepare,
                                   const std::string& recordedBy, const ScriptOptions& script,
                                   const ReplayRecording::Services& services) {
    if (Replaying()) {
        // `key` is captured under its own name by an initializer because C++17 does not let a
        // lambda capture a structured binding directly.
        for (const auto& [key, value] : recording_.profile)
            std::visit(
                [&prefs, &key = key](const auto& v) {
                    // Chosen at compile time for each type the value can hold, so a stored value
                    // goes back through the setter of its own type.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        prefs.SetString(key, v);
                    else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
                        prefs.SetInt(key, v);
                    else
                        prefs.SetFloat(key, v);
                },
                value);
        prefs.SaveIfChanged();
        return;
    }
    // Runs before the keys are collected, so the front end's presets become part of the recorded
    // profile. A replay therefore skips `prepare`: the recording already holds its result.
    if (prepare) prepare(prefs);
    if (!Recording()) return;
    // The stored progress the run starts from, whatever profile it is replayed on.
    for (const StorageManager::StoredKey& stored : StorageManager::kStoredKeys) {
        // A key without a stored value is left out of the recording, so a replay does not set it
        // either.
        if (!prefs.HasKey(stored.name)) continue;
        if (stored.isText)
            recording_.profile.emplace_back(stored.name, prefs.GetString(stored.name));
        else
            recording_.profile.emplace_back(stored.name, prefs.GetInt(stored.name));
    }
    recording_.recordedBy = recordedBy;
    recording_.seed = script.seed;
    recording_.showLog = script.showLog;
    recording_.browse = script.browse;
    recording_.services = services;
    // Comes last because the header is written from `recording_` as it stands now; a field set
    // later would not reach the file.
    recorder_->Begin(recording_);
}

// Has an effect only in a replay, and needs the recording that Open loaded. With house ads
// recorded, the rewarded and interstitial answers are not used; otherwise the scripted ads are
// given them.
void ReplaySession::InstallServices(GameSession::Services& services) const {
    if (!Replaying()) return;
    const ReplayRecording::Services& recorded = recording_.services;
    services.forms = GameSession::Services::Forms::Scripted;
    if (recorded.houseAds) {
        services.ads = std::make_unique<HouseAdService>();
    } else {
        ScriptedAdService::Options ads;
        ads.rewardedAvailable = recorded.rewardedAvailable;
        ads.rewardedCompletes = recorded.rewardedCompletes;
        ads.interstitialAvailable = recorded.interstitialAvailable;
        services.ads = std::make_unique<ScriptedAdService>(ads);
    }
    services.vibration = std::make_unique<ScriptedVibrationService>(recorded.vibrator);
}

// The player keeps a reference to `recording_`, not a copy, so the recording must stay unchanged
// while it plays.
void ReplaySession::Attach(GameSession& session) {
    if (recorder_) session.RecordInto(*recorder_);
    if (Replaying()) session.PlayBack(player_.emplace(recording_));
}

// When recording, the frame has to be stepped by the returned length, or the run would differ
// slightly from what its file says.
double ReplaySession::Seconds(long frame, double seconds) {
    if (player_) return player_->Seconds(frame);
    // The fixed frame is passed on unrounded: rounded, 1/60 would become 0.016667, which the
    // recorder would no longer recognise as the fixed length.
    if (recorder_ && seconds != ReplayRecording::kFixedFrame) return ReplayRecorder::Writable(seconds);
    return seconds;
}

std::optional<ReplaySession::Failure> ReplaySession::Finish(long frames, double gameTime) {
    // Only the fields that describe the end of the run are filled; the recorder and the comparison
    // read no others.
    ReplayRecording end;
    end.frames = frames;
    end.gameTime = gameTime;
    end.events = digest_.Events();
    end.eventsDigest = digest_.Hex();
    if (recorder_ && !recorder_->Finish(end))
        return Failure{kRefused,
                       "--record: cannot write the recording to " + recorder_->File() + " (is the disk full?)"};
    // A replay stopped before its end (the window closed, --until) has nothing to compare.
    if (!Replaying() || frames < recording_.frames) return std::nullopt;
    // The game time is printed through JSON, which gives enough digits to tell any two values
    // apart. With std::to_string, 0.3 and 0.30000000000000004 would both show as 0.300000.
    const auto described = [](const ReplayRecording& run) {
        return std::to_string(run.frames) + " frames, game time " + nlohmann::json(run.gameTime).dump() + " s, " +
               std::to_string(run.events) + " events of digest " + run.eventsDigest;
    };
    // The game time is compared exactly, without a tolerance: the file gives back the very value
    // that was written, and the replay steps by the same lengths, so any difference means the run
    // went another way.
    if (end.frames == recording_.frames && end.gameTime == recording_.gameTime && end.events == recording_.events &&
        end.eventsDigest == recording_.eventsDigest)
        return std::nullopt;
    return Failure{kWentAnotherWay, "--replay: the replay of " + *options_.replayFile +
                                        " went another way than the recorded run: it was recorded as " +
                                        described(recording_) + ", and replayed as " + described(end) +
                                        " (was it recorded by a build that plays differently?)"};
}

}  // namespace rv

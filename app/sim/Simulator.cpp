/*
 * Plays one headless run from start-up to exit code. It opens the profile, the trace and the
 * replay, starts a session on scripted services, then steps frames until the script's frame count,
 * the soak, the bot or --until ends it. What the engine emits on the way passes through one trace
 * sink, which feeds the soak, the bot and the replay before the writer. The sink refers to locals
 * of Run, so it is taken down before they go. The bot's report outlives the run in the object,
 * where BotScript reads it.
 */
#include "app/sim/Simulator.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/common/GameSession.h"
#include "app/sim/Bot.h"
#include "app/common/ReplaySession.h"
#include "app/common/ScratchProfile.h"
#include "app/sim/SoakBot.h"
#include "app/sim/TraceWriter.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "game/flow/LevelGenerator.h"
#include "game/progress/StorageManager.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedVibrationService.h"

namespace rv {

namespace {
void ApplyPresets(Preferences& prefs, const SimOptions& options) {
    // Parse() has checked every key and value against the keys the game stores.
    for (const auto& [key, value] : options.presets) {
        int number = 0;
        // Both tests are needed: a value such as 12 under a key that holds text must still be
        // stored as text.
        if (SimOptions::ParseStoredInt(value, number) && !SimOptions::HoldsText(key))
            prefs.SetInt(key, number);
        else
            prefs.SetString(key, value);
    }
    prefs.SaveIfChanged();
}

GameSession::Services ScriptedServices(const SimOptions& options) {
    ScriptedAdService::Options ads;
    ads.rewardedAvailable = options.rewardedAvailable;
    ads.rewardedCompletes = options.rewardedCompletes;
    ads.interstitialAvailable = options.interstitialAvailable;
    GameSession::Services services;
    services.ads = std::make_unique<ScriptedAdService>(ads);
    services.vibration = std::make_unique<ScriptedVibrationService>(options.hasVibrator);
    return services;
}

// The same four options that ScriptedServices reads, in the form a recording keeps. An option
// added there has to be added here too, or the recording will not tell of it.
ReplayRecording::Services RecordedServices(const SimOptions& options) {
    ReplayRecording::Services services;
    services.rewardedAvailable = options.rewardedAvailable;
    services.rewardedCompletes = options.rewardedCompletes;
    services.interstitialAvailable = options.interstitialAvailable;
    services.vibrator = options.hasVibrator;
    return services;
}

// The main camera's field of view and its Euler angles, for the crash and finish moves.
nlohmann::json CameraState() {
    const Camera* camera = Camera::Main();
    // With no main camera the field is a JSON null, so the state event keeps its "camera" field.
    if (!camera) return nullptr;
    const glm::vec3 euler = QuatToEuler(camera->GetTransform().Rotation());
    return {{"fov", camera->fieldOfView}, {"euler", {euler.x, euler.y, euler.z}}};
}

// Player, level and engine are each checked by themselves, so an event sent while one is absent
// still has all its fields, with zero or false for what cannot be read.
nlohmann::json StateEvent() {
    Player* player = Player::Instance.Get();
    LevelGenerator* level = LevelGenerator::Instance.Get();
    PathFollower* engine = level ? level->engine.Get() : nullptr;
    return {{"ev", "state"},
            {"speed", player ? player->speed : 0.0f},
            {"distance", engine ? engine->distanceTravelled : 0.0f},
            {"fraction", level ? level->GetLevelCompletionStatus() : 0.0f},
            {"timeScale", Time::TimeScale()},
            {"isGameOn", level ? level->isGameOn : false},
            {"camera", CameraState()}};
}

nlohmann::json PrefsValue(const Preferences::Value& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}
}  // namespace

int Simulator::Run() {
    // Declared first and so destroyed last, after the session that was given its folder.
    ScratchProfile profile(options_.profileDir);
    // Stays null without --trace; the writer then puts out no lines but still watches the events
    // for the outcome and --until.
    std::FILE* traceOut = nullptr;
    if (options_.traceFile && *options_.traceFile == "-")
        traceOut = stdout;
    else if (options_.traceFile && !(traceOut = std::fopen(options_.traceFile->c_str(), "w"))) {
        std::cerr << "railvex-sim: cannot write the trace to " << *options_.traceFile << "\n";
        return 2;
    }

    ReplaySession replay(options_.replay);
    if (auto refused = replay.Open(options_.script)) {
        std::cerr << "railvex-sim: " << *refused << "\n";
        return ReplaySession::kRefused;
    }
    GameSession session(options_.script);
    Runtime& runtime = session.GetRuntime();
    TraceWriter trace(runtime, traceOut);
    if (options_.until) trace.StopAfter(*options_.until);
    std::optional<SoakBot> soak;
    if (options_.soakRuns > 0) soak.emplace(options_.soakRuns);
    // The bot writes its finger and its taps into the run's script, which the session plays.
    std::optional<Bot> bot;
    if (options_.bot) bot.emplace(options_.script, session);
    // The writer comes last because it takes the event by move; the others must have read it by
    // then.
    Trace::SetSink([&trace, &soak, &bot, &replay, &session](nlohmann::json&& event) {
        if (soak) soak->Observe(event);
        if (bot) bot->Observe(event);
        replay.Observe(event, session.FrameNumber(), session.GetRuntime().Time().time);
        trace.Write(std::move(event));
    });
    // Log messages become events of the same sink, so the bot and the replay observe them as well.
    const int logSubscription = Log::Subscribe([](LogType type, const std::string& message) {
        Trace::Emit({{"ev", "log"}, {"type", LogTypeName(type)}, {"msg", message}});
    });

    GameSession::StartUp startUp;
    startUp.profileDir = profile.Dir();
    // The presets are the run's starting point, not moves of the game: only later writes are traced.
    startUp.prepareProfile = [this, &replay](Preferences& prefs) {
        const auto presets = [this](Preferences& p) { ApplyPresets(p, options_); };
        replay.PrepareProfile(prefs, presets, "railvex-sim", options_.script, RecordedServices(options_));
        prefs.SetWriteObserver([](const std::string& key, const Preferences::Value& value) {
            Trace::Emit({{"ev", "prefs"}, {"key", key}, {"value", PrefsValue(value)}});
        });
    };
    startUp.services = ScriptedServices(options_);
    startUp.watchLevels = options_.watchLevels;
    replay.InstallServices(startUp.services);
    int exitCode = 0;
    // The checks stop at the first that fails, and CheckContent must come before Start, which
    // moves startUp away. A failure leaves exitCode above zero, so no frame is played, yet the
    // code after the loop still finishes the replay and writes the summary.
    if (auto refused = replay.CheckContent(startUp)) {
        std::cerr << "railvex-sim: " << *refused << "\n";
        exitCode = ReplaySession::kRefused;
    } else if (auto error = session.Start(std::move(startUp))) {
        std::cerr << "railvex-sim: " << *error << "\n";
        exitCode = 3;
    } else if (auto badTap = session.CheckScriptedTaps()) {
        std::cerr << "railvex-sim: " << *badTap << "\n";
        exitCode = 2;
    }

    replay.Attach(session);
    // A soak plays by itself: its bot holds the finger and taps in place of a script.
    if (soak)
        runtime.SetInputHandler(
            [&runtime, &soak, &session] { soak->TapWhatIsOffered(runtime, session.FrameNumber()); });
    // A soak goes by its own count of runs and ignores the script's frames. Otherwise 600 frames
    // means the numbers 0 to 599.
    while (exitCode == 0 && (soak ? !soak->Done() : session.FrameNumber() < options_.script.frames)) {
        const long frame = session.FrameNumber();
        if (soak && soak->Stuck(frame)) {
            std::cerr << "railvex-sim: --soak: run " << soak->RunsStarted()
                      << " has neither ended nor let the next begin "
                      << "within " << SoakBot::kFramesPerRunAtMost << " frames (at frame " << frame << ")\n";
            exitCode = 1;
            break;
        }
        if (bot) {
            // Before the session's frame, because the bot writes its moves into the script which
            // that frame plays.
            bot->BeforeFrame(frame);
            if (bot->GaveUp()) {
                if (options_.printsSummary) std::cerr << "railvex-sim: --bot: " << bot->Problem() << "\n";
                exitCode = 1;
                break;
            }
        }
        // Set before the frame is played, so that the events sent during it, and the state event
        // after it, carry its number.
        trace.SetFrame(frame);
        if (soak) runtime.GetInput().FeedHeld(soak->Holding());
        session.Frame(replay.Seconds(frame, GameSession::kFixedFrame));
        if (bot) bot->AfterFrame();
        // With stateEvery at 60 this reports frames 0, 60, 120 and so on; the test for more than
        // zero also keeps the remainder from dividing by zero.
        if (options_.stateEvery > 0 && frame % options_.stateEvery == 0) Trace::Emit(StateEvent());
        // Looked at only after the frame, so the frame that brings the --until event is played to
        // its end and can still report its state.
        if (trace.WriteFailed() || trace.UntilReached()) break;
    }
    const long framesRun = session.FrameNumber();
    if (auto failed = replay.Finish(framesRun, runtime.Time().time)) {
        std::cerr << "railvex-sim: " << failed->message << "\n";
        // An earlier failure keeps its exit code; the replay's counts only when the run itself
        // went well.
        if (exitCode == 0) exitCode = failed->exitCode;
    }

    // Sent while the sink is still set, or the soak's report would not reach the trace.
    if (soak) Trace::Emit(soak->Report());
    if (bot) {
        botReport_ = bot->Report(framesRun - 1);
        botReport_["frames"] = framesRun;
        if (!bot->Problem().empty()) botReport_["problem"] = bot->Problem();
        if (options_.printsSummary) std::cerr << "railvex-sim: --bot played: " << BotScript() << "\n";
    }
    nlohmann::json summary = {
        {"ev", "summary"},
        {"frames", framesRun},
        {"level", runtime.Prefs().GetInt(StorageManager::kLevelKey, StorageManager::kDefaultLevel)},
        {"coins", runtime.Prefs().GetInt(StorageManager::kCoinsKey, StorageManager::kDefaultCoins)},
        {"outcome", trace.Outcome()}};
    // The summary goes straight to the writer instead of through the sink, so its stamps are set
    // by hand below. After 600 frames "f" is 599, the last frame played; with no frame played it
    // is 0.
    Trace::SetSink(nullptr);
    Log::Unsubscribe(logSubscription);
    summary["f"] = framesRun > 0 ? framesRun - 1 : 0;
    summary["gt"] = runtime.Time().time;
    summary["rt"] = runtime.Time().unscaledTime;
    const std::string line = summary.dump();
    // When the trace itself goes to standard output, Finish writes this line there, and printing
    // it here would give it twice.
    if (traceOut != stdout && options_.printsSummary) std::printf("%s\n", line.c_str());
    // Finish fails only when there was a trace to write, so traceFile holds a name here. A lost
    // trace replaces whatever exit code the run had.
    if (!trace.Finish(line)) {
        std::cerr << "railvex-sim: --trace: cannot write the trace to " << *options_.traceFile
                  << " (is the disk full?)\n";
        return 2;
    }
    return exitCode;
}

// Reads "taps", "hold" and "frames" without a test for their presence, so it may be called only
// once Run has filled the bot's report. One tap 30:NoThanks, hold 46-519 and 520 frames give
// "--tap 30:NoThanks --hold 46-519 --frames 520".
std::string Simulator::BotScript() const {
    std::string script;
    for (const auto& tap : botReport_["taps"]) script += "--tap " + tap.get<std::string>() + " ";
    return script + "--hold " + botReport_["hold"].get<std::string>() + " --frames " +
           std::to_string(botReport_["frames"].get<long>());
}

}  // namespace rv

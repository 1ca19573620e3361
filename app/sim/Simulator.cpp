#include "app/sim/Simulator.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/common/GameBoot.h"
#include "app/sim/TraceWriter.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "engine/UiInput.h"
#include "game/flow/LevelGenerator.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "platform/Platform.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedVibrationService.h"

namespace rv {

namespace {
constexpr double kFrame = 1.0 / 60;

// A fresh profile folder that goes away with the run, unless the caller named one.
class Profile {
public:
    explicit Profile(const std::optional<std::string>& named) {
        if (named) {
            dir_ = *named;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "railvex-sim-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary profile folder");
        dir_ = pattern;
        temporary_ = true;
    }
    ~Profile() {
        std::error_code ec;
        if (temporary_) std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    bool temporary_ = false;
};

void ApplyPresets(Preferences& prefs, const SimOptions& options) {
    for (const auto& [key, value] : options.presets) {
        int number = 0;
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, number);
        if (ec == std::errc() && ptr == end && !value.empty())
            prefs.SetInt(key, number);
        else
            prefs.SetString(key, value);
    }
    prefs.SaveIfChanged();
}

void InstallServices(const SimOptions& options) {
    Platform::InstallScriptedForms();
    ScriptedAdService::Options ads;
    ads.rewardedAvailable = options.rewardedAvailable;
    ads.rewardedCompletes = options.rewardedCompletes;
    ads.interstitialAvailable = options.interstitialAvailable;
    Platform::SetAds(std::make_unique<ScriptedAdService>(ads));
    Platform::SetVibration(std::make_unique<ScriptedVibrationService>(options.hasVibrator));
}

// The main camera's field of view and its Euler angles, for the crash and finish moves.
nlohmann::json CameraState() {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const glm::vec3 euler = QuatToEuler(camera->GetTransform().Rotation());
    return {{"fov", camera->fieldOfView}, {"euler", {euler.x, euler.y, euler.z}}};
}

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
    Profile profile(options_.profileDir);
    std::FILE* traceOut = nullptr;
    if (options_.traceFile && *options_.traceFile == "-")
        traceOut = stdout;
    else if (options_.traceFile && !(traceOut = std::fopen(options_.traceFile->c_str(), "w"))) {
        std::cerr << "railvex-sim: cannot write the trace to " << *options_.traceFile << "\n";
        return 2;
    }

    Runtime runtime;
    TraceWriter trace(runtime, traceOut);
    if (options_.until) trace.StopAfter(*options_.until);
    Trace::SetSink([&trace](nlohmann::json&& event) { trace.Write(std::move(event)); });
    const int logSubscription = Log::Subscribe([](LogType type, const std::string& message) {
        Trace::Emit({{"ev", "log"}, {"type", LogTypeName(type)}, {"msg", message}});
    });

    runtime.Prefs().Open(profile.Dir());
    ApplyPresets(runtime.Prefs(), options_);
    runtime.Prefs().SetWriteObserver([](const std::string& key, const Preferences::Value& value) {
        Trace::Emit({{"ev", "prefs"}, {"key", key}, {"value", PrefsValue(value)}});
    });
    Random::InitState(options_.script.seed);
    InstallServices(options_);

    int exitCode = 0;
    if (auto error = GameBoot::LoadGame(runtime, options_.script)) {
        std::cerr << "railvex-sim: " << *error << "\n";
        exitCode = 3;
    }

    long frame = 0;
    GameBoot::PlayScriptedTaps(runtime, options_.script, frame);
    for (; exitCode == 0 && frame < options_.script.frames; ++frame) {
        trace.SetFrame(frame);
        runtime.GetInput().FeedHeld(options_.script.HeldAt(frame));
        runtime.Step(kFrame);
        Platform::Poll(kFrame);
        if (options_.stateEvery > 0 && frame % options_.stateEvery == 0) Trace::Emit(StateEvent());
        if (trace.UntilReached()) {
            ++frame;
            break;
        }
    }

    nlohmann::json summary = {{"ev", "summary"},
                              {"frames", frame},
                              {"level", runtime.Prefs().GetInt("LEVEL_V2", 1)},
                              {"coins", runtime.Prefs().GetInt("COINS_V2", 0)},
                              {"outcome", trace.Outcome()}};
    Trace::SetSink(nullptr);
    Log::Unsubscribe(logSubscription);
    summary["f"] = frame > 0 ? frame - 1 : 0;
    summary["gt"] = runtime.Time().time;
    summary["rt"] = runtime.Time().unscaledTime;
    const std::string line = summary.dump();
    if (traceOut && traceOut != stdout) {
        std::fprintf(traceOut, "%s\n", line.c_str());
        std::fclose(traceOut);
    }
    std::printf("%s\n", line.c_str());
    return exitCode;
}

}  // namespace rv

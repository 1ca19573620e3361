#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ScriptOptions.h"
#include "engine/Runtime.h"
#include "game/scenes/LevelReloader.h"
#include "platform/AdService.h"
#include "platform/AnalyticsService.h"
#include "platform/FolderWatcher.h"
#include "platform/SocialService.h"
#include "platform/UrlService.h"
#include "platform/VibrationService.h"

namespace rv {

class ReplayPlayer;
class ReplayRecorder;

// One run of the real game, the same for every front end: it owns the runtime, starts the game
// the one way it is started (profile, seed, platform services, content, first scene) and runs a
// frame as the runtime's Step followed by the platform's Poll, so that no front end can drop the
// ads' callbacks by forgetting the second. The front end keeps its own loop and calls Frame once
// per frame of it (the browser's animation frame, the window's swap, the simulator's tick).
class GameSession {
public:
    // The step of a scripted run: 60 frames per second of the same length every time.
    static constexpr double kFixedFrame = 1.0 / 60;

    // The platform services a front end plays with.
    struct Services {
        enum class Forms { Local, Scripted };
        Forms forms = Forms::Scripted;
        // Each in place of the forms' own, when given (the page gives all of its own).
        std::unique_ptr<AdService> ads;
        std::unique_ptr<VibrationService> vibration;
        std::unique_ptr<AnalyticsService> analytics;
        std::unique_ptr<SocialService> social;
        std::unique_ptr<UrlService> urls;
    };

    // What a front end hands the session to start the game.
    struct StartUp {
        std::filesystem::path profileDir;
        // Where the content is read from; when absent, ContentFolder finds it (RAILVEX_CONTENT_DIR,
        // else beside the program), as the installed and the built binaries do.
        std::optional<std::filesystem::path> contentDir;
        // Runs once the preference store is open and before the game reads it (the simulator's
        // --set presets and its trace of writes, the benchmark's level).
        std::function<void(Preferences&)> prepareProfile;
        Services services;
        std::unique_ptr<AudioBackend> audio;  // the headless backend when absent
        // --watch: a level file saved while the game runs is read again at the next frame's start
        // (see LevelReloader).
        bool watchLevels = false;
        // ReadContent has read the content already, so Start does not read it again.
        bool contentRead = false;
    };

    // The script (--seed, --hold, --tap, --log, --browse) is read for the life of the session.
    explicit GameSession(const ScriptOptions& script) : script_(script) {}
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the preferences in the profile folder, seeds Random with the script's seed, installs
    // the services, reads the content (see StartUp::contentDir) and loads the game scene,
    // or the template browser with --browse; --log puts the on-screen log up. From then on the
    // script's (or the replay's) taps are played at the input phase of their frames, and with watchLevels the
    // levels folder is watched. The message says what is wrong when the game cannot start.
    std::optional<std::string> Start(StartUp startUp);
    // The part of Start that reads the content (finding its folder when StartUp::contentDir is
    // absent, reading every file and synthesising the sounds): it touches neither the session
    // nor a window, so a front end may run it on another thread while its window opens, then
    // hand the same start-up to Start. The message says what is wrong with the content.
    static std::optional<std::string> ReadContent(StartUp& startUp);
    // The first step of ReadContent: sets StartUp::contentDir to this program's content folder
    // where it is absent, or says why there is none.
    static std::optional<std::string> FindContent(StartUp& startUp);

    // After Start: a tap must name a button the loaded scene carries (shown or hidden: a tap that
    // finds its button hidden at its frame is a legal miss) or one of the template browser's
    // buttons; otherwise the message names the --tap at fault.
    std::optional<std::string> CheckScriptedTaps() const;

    // One frame: the level files saved since the last frame are read (when watched), a scripted
    // finger is fed, the runtime steps by realDeltaSeconds and the platform delivers the
    // callbacks that are due.
    void Frame(double realDeltaSeconds);

    // From the next frame on, writes what the game's input receives into a recording (--record).
    void RecordInto(ReplayRecorder& recorder) { recorder_ = &recorder; }
    // From the next frame on, plays a recording in place of the script and the real finger
    // (--replay); the front end steps each frame by the recording's length of it.
    void PlayBack(ReplayPlayer& player) { player_ = &player; }

    // Builds the session's scene afresh before the next frame, as at start-up.
    void Reload();

    // The number of the frame the next call of Frame runs, counted from 0.
    long FrameNumber() const { return frame_; }
    Runtime& GetRuntime() { return runtime_; }
    const Runtime& GetRuntime() const { return runtime_; }

private:
    const char* SceneName() const;
    void PlayScriptedTaps();
    std::optional<std::string> WatchLevels(const std::filesystem::path& contentDir);
    void RereadSavedLevels();
    void FeedInput();

    const ScriptOptions& script_;
    Runtime runtime_;
    long frame_ = 0;
    ReplayRecorder* recorder_ = nullptr;
    ReplayPlayer* player_ = nullptr;
    std::vector<const ScriptOptions::Tap*> tapsOfFrame_;  // kept between frames: no allocation per frame
    std::optional<FolderWatcher> levelsFolder_;
    std::optional<LevelReloader> levelReloader_;
};

}  // namespace rv

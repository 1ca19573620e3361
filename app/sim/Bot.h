#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/ClearanceMeter.h"
#include "app/sim/Lookahead.h"

namespace rv {

class GameSession;
class ScriptOptions;

// The simulator's autopilot (--bot): plays from the main menu as a player would, declining the
// offers, tapping PLAY, holding the finger and lifting it before a crossing it would crash at,
// tapping through the level-completed screen and on into the next level. It writes its finger
// and its taps into the run's script, one frame ahead, so the game takes them through the same
// input as any scripted run, and the trace is the trace of that script. It decides from what
// the game shows (the run's events, the train's speed, the obstacles' places) and plans each
// crossing by playing candidate fingers ahead in copies of the game (Lookahead):
// - holding on, would the train crash? If not, it holds.
// - otherwise it finds the latest lift of the finger that still stops the train short of the
//   crossing, a little earlier than that for room, and then every frame at which pressing again
//   gets the train past (waiting, if need be, longer than the longest start delay of a level); it presses in the middle
//   of the longest run of such frames, so that the plan does not stand on a knife's edge. That run's length is the
//   crossing's timing window.
class Bot {
public:
    // One crossing the finger had to be changed for.
    struct Crossing {
        int number = 0;                          // 1 for the level's first crossing
        long release = 0;                        // the finger lifted here...
        long resume = 0;                         // ...and pressed again here, in the middle of
        long firstPassing = 0, lastPassing = 0;  // the frames at which pressing again gets past
        long window = 0;                         // how many of those lie within kWindowCap frames of the press
    };
    // One level as the bot played it.
    struct LevelPlayed {
        int level = 0;
        bool finished = false;
        double startTime = 0, finishTime = 0;  // game time
        int halts = 0;                         // the train came to a stop under braking
        int picked = 0;                        // passengers and gifts picked up
        ClearanceMeter clearance;
        std::vector<Crossing> crossings;
    };

    // A try that shifts the press by more than this is not counted in the timing window.
    static constexpr long kWindowCap = 60;

    Bot(ScriptOptions& script, GameSession& session) : script_(script), session_(session) {}

    // Every event of the real run's trace, as it is emitted.
    void Observe(const nlohmann::json& event);
    // Before the real run plays `frame`: the finger and the taps of that frame go into the script.
    void BeforeFrame(long frame);
    void AfterFrame();

    // The bot found no finger that passes a crossing: the run cannot go on (Problem says where).
    bool GaveUp() const { return !problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    const std::vector<LevelPlayed>& Levels() const { return levels_; }
    // What it played, to be played again: taps and held frames up to lastFrame, and each level.
    nlohmann::json Report(long lastFrame) const;

private:
    // What a copy of the game sees while it plays ahead.
    struct Sight {
        int crossings = 0;
        bool crashed = false, finished = false;
    };
    using Outcome = Lookahead::Outcome;

    void TapWhatIsOffered(long frame);
    bool Tappable(const std::string& handler) const;
    void Plan(long frame);
    std::optional<Crossing> PlanCrossing(long from, const Outcome& crash);
    bool StopsShort(long release, int crossingsBefore);
    std::optional<Crossing> PressAgainAfter(long release, int crossingsBefore, long longestWait);
    std::vector<Outcome> TryPresses(long release, int crossingsBefore, const std::vector<long>& presses,
                                    bool untilTheFirstRunEnds);

    // In a copy: the trace goes only to `sight`, and the progress stays off the disk.
    void Blindfold(Sight& sight);
    // In a copy: plays on until the train has passed `crossings` crossings, crashed, finished, or
    // the frame `until` is reached.
    Outcome PlayOn(Sight& sight, int crossings, long until);
    Outcome TryInCopy(const std::function<Outcome(Sight&)>& play);

    ScriptOptions& script_;
    GameSession& session_;
    bool running_ = false, drivesOff_ = false, needsPlan_ = false, findObstacles_ = false;
    int crossings_ = 0;    // passed in this run so far
    long lastChange_ = 0;  // the last frame the finger was planned to change at
    float lastSpeed_ = 0;
    std::vector<LevelPlayed> levels_;
    std::string problem_;
};

}  // namespace rv

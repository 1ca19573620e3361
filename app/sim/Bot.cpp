/*
 * Plays the game by itself, deciding when the finger goes down and up by trying it out in copies
 * of the running game. Observe turns game events into flags; BeforeFrame acts on them, tapping
 * menu buttons between runs and, in a run, planning after the start and after each crossing
 * passed. Plan plays ahead with the finger held; if that crashes, PlanCrossing searches for the
 * latest lift that stops the train and PressAgainAfter for a time to drive on. The trials edit the
 * script only inside their copies, and Plan writes the chosen lift and press into the real one.
 */
#include "app/sim/Bot.h"

#include <algorithm>
#include <climits>
#include <map>

#include "app/common/GameSession.h"
#include "app/common/ScriptOptions.h"
#include "engine/Button.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "engine/UiRect.h"
#include "game/progress/StorageManager.h"
#include "game/train/Player.h"

namespace rv {

namespace {
// The menus animate in: the bot looks for a button to tap first at this frame, then this often.
constexpr long kFirstLook = 30;
constexpr long kFramesBetweenLooks = 15;
// What a player taps when it is there, first things first: the reward, the retry after a game
// over, no to the revive offer, no to the free train, and PLAY.
constexpr const char* kTapsInTurn[] = {"CollectButton", "OnRetryButtonClick", "OnNoThanksButtonClick", "NoThanks",
                                       "StartButtonClick"};

constexpr long kLookAheadFrames = 60 * 60;  // holding on is tried for a minute at most
constexpr long kHaltFrames = 30;            // from full speed the train stands within 21 frames
constexpr long kRoomBeforeLatestLift = 8;   // lifting this much earlier stops it clear of the sweep
constexpr long kPressesTried = 300;         // five seconds of waiting: more than any obstacle's cycle
constexpr long kLongestWait = 60 * 65;      // the first time, past the longest start delay a level may set
constexpr long kCoarseStep = 3;             // presses tried first; the edges are then tried frame by frame
constexpr long kFramesToPassAtMost = 60 * 20;
constexpr long kEarlierLift = 45;  // when no press gets past, lift this much earlier
constexpr int kLiftsTried = 3;

std::string Op(const nlohmann::json& event) {
    const auto it = event.find("op");
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void Bot::Observe(const nlohmann::json& event) {
    if (event.value("ev", "") != "game") return;
    const std::string op = Op(event);
    Runtime& runtime = session_.GetRuntime();
    if (op == "StartGame") {
        LevelPlayed level;
        level.level = runtime.Prefs().GetInt(StorageManager::kLevelKey, StorageManager::kDefaultLevel);
        level.startTime = runtime.Time().time;
        levels_.push_back(std::move(level));
        // Work waits in these flags for the next BeforeFrame and AfterFrame; a new level thus
        // drives off, plans and finds its obstacles once.
        running_ = drivesOff_ = needsPlan_ = findObstacles_ = true;
        crossings_ = 0;
    } else if (op == "StopObstacle" && running_) {
        ++crossings_;
        needsPlan_ = true;
    } else if (op == "Crash") {
        running_ = false;
    } else if (op == "ReachedFinishLine" && !levels_.empty()) {
        running_ = false;
        levels_.back().finished = true;
        levels_.back().finishTime = runtime.Time().time;
    } else if (op == "PassengerCollected" && !levels_.empty()) {
        ++levels_.back().picked;
    }
}

void Bot::BeforeFrame(long frame) {
    if (!running_) {
        if (script_.HeldAt(frame)) script_.LiftFrom(frame);
        TapWhatIsOffered(frame);
        return;
    }
    if (drivesOff_) {
        drivesOff_ = false;
        // The press goes in before Plan, whose look-ahead must start with the finger down; the
        // first lift can then come one frame later at the earliest.
        script_.PressFrom(frame);
        lastChange_ = frame;
    }
    if (needsPlan_) {
        needsPlan_ = false;
        Plan(frame);
    }
}

void Bot::AfterFrame() {
    if (!running_ || levels_.empty()) return;
    LevelPlayed& level = levels_.back();
    if (findObstacles_) {
        findObstacles_ = false;
        level.clearance.Find(session_.GetRuntime());
    }
    level.clearance.Measure();
    const float speed = Player::Instance ? Player::Instance->speed : 0.0f;
    // Counts the moment of stopping: speeds 2, 0.5, 0, 0 make one halt.
    if (speed == 0 && lastSpeed_ > 0) ++level.halts;
    lastSpeed_ = speed;
}

bool Bot::Tappable(const std::string& handler) const {
    const UiInput& ui = session_.GetRuntime().GetUi();
    Button* button = ui.FindButton(handler);
    const UiRect* rect = button ? button->Object().GetComponent<UiRect>() : nullptr;
    // The hit test at the centre must give back this very button, so one covered by something else
    // is not tapped.
    return rect && button->Object().ActiveInHierarchy() && ui.HitTest(rect->Resolve().Center()) == button;
}

void Bot::TapWhatIsOffered(long frame) {
    if (frame < kFirstLook || frame % kFramesBetweenLooks != 0) return;
    for (const char* handler : kTapsInTurn)
        if (Tappable(handler)) {
            script_.AddTap(frame, handler);
            return;
        }
}

void Bot::Plan(long frame) {
    // INT_MAX lets this trial run on past every crossing until a crash, the finish or the time
    // limit. Without a crash the finger stays down until the next event asks for a new plan.
    const Outcome ahead = TryInCopy([&](Sight& sight) { return PlayOn(sight, INT_MAX, frame + kLookAheadFrames); });
    if (!ahead.crashed) return;
    // A lift must come after the last scripted change, or it would cut into the press already
    // planned.
    const std::optional<Crossing> crossing = PlanCrossing(std::max(frame, lastChange_ + 1), ahead);
    if (!crossing) {
        problem_ = "level " + std::to_string(levels_.back().level) +
                   ": no lift and press of the finger gets the "
                   "train past crossing " +
                   std::to_string(ahead.crossingsPassed + 1) +
                   " (holding on, it crashes at "
                   "frame " +
                   std::to_string(ahead.frame) + ")";
        return;
    }
    script_.LiftFrom(crossing->release);
    script_.PressFrom(crossing->resume);
    lastChange_ = crossing->resume;
    levels_.back().crossings.push_back(*crossing);
}

std::optional<Bot::Crossing> Bot::PlanCrossing(long from, const Outcome& crash) {
    const int before = crash.crossingsPassed;
    if (from >= crash.frame || !StopsShort(from, before)) return std::nullopt;
    // `safe` is a lift known to stop the train and `tooLate` one taken not to, which needs lifts
    // earlier than a good one to be good too. From 100 and a crash at 180 the first trial is at
    // 140, and the search ends when the two are neighbours.
    long safe = from, tooLate = crash.frame;  // the latest lift that stops it short, by halves
    while (tooLate - safe > 1) {
        const long middle = safe + (tooLate - safe) / 2;
        (StopsShort(middle, before) ? safe : tooLate) = middle;
    }
    // With `from` 100 and `safe` 151 the lifts tried are 143 and then 100, as 143 - 45 is held at
    // `from`; the loop stops there, since a third would repeat it.
    long release = std::max(from, safe - kRoomBeforeLatestLift);
    for (int tried = 0; tried < kLiftsTried; ++tried) {
        if (std::optional<Crossing> crossing =
                PressAgainAfter(release, before, tried == 0 ? kLongestWait : kPressesTried))
            return crossing;
        if (release == from) break;
        release = std::max(from, release - kEarlierLift);
    }
    return std::nullopt;
}

bool Bot::StopsShort(long release, int crossingsBefore) {
    const Outcome outcome = TryInCopy([&](Sight& sight) {
        const Outcome there = PlayOn(sight, INT_MAX, release);
        if (there.crashed) return there;
        script_.LiftFrom(release);
        return PlayOn(sight, crossingsBefore + 1, release + kHaltFrames);
    });
    // Only a crash counts against the lift; getting past the crossing within the 30 frames is as
    // good as halting.
    return !outcome.crashed;
}

std::optional<Bot::Crossing> Bot::PressAgainAfter(long release, int crossingsBefore, long longestWait) {
    std::vector<long> presses;
    for (long press = release + 1; press <= release + longestWait; press += kCoarseStep) presses.push_back(press);
    const std::vector<Outcome> coarse = TryPresses(release, crossingsBefore, presses, true);
    const auto first = std::find_if(coarse.begin(), coarse.end(), [](const Outcome& o) { return o.passed; });
    if (first == coarse.end()) return std::nullopt;
    const auto end = std::find_if(first, coarse.end(), [](const Outcome& o) { return !o.passed; });
    // Every frame between the last press that failed before the run and the first that failed after it.
    const long below = first == coarse.begin() ? release : std::prev(first)->tried;
    // A run that never ended is closed one past the last press tried. Say 144 and 147 fail, 150 to
    // 156 pass and 159 fails: `below` is 147, `above` 159, and the second round tries the eight
    // frames skipped between them.
    const long above = end == coarse.end() ? std::prev(end)->tried + 1 : end->tried;
    std::map<long, bool> passes;
    for (const Outcome& o : coarse) passes[o.tried] = o.passed;
    std::vector<long> between;
    for (long press = below + 1; press < above; ++press)
        if (!passes.count(press)) between.push_back(press);
    for (const Outcome& o : TryPresses(release, crossingsBefore, between, false)) passes[o.tried] = o.passed;

    Crossing best;
    best.number = crossingsBefore + 1;
    best.release = release;
    for (long press = below + 1; press < above; ++press) {
        if (!passes[press]) continue;
        long last = press;
        while (last + 1 < above && passes[last + 1]) ++last;
        // A fine trial may split the run, so the longest stretch wins and the earlier one on a
        // tie. A `firstPassing` of 0 means none is kept yet, which lets a stretch of one frame in.
        if (last - press > best.lastPassing - best.firstPassing || best.firstPassing == 0) {
            best.firstPassing = press;
            best.lastPassing = last;
        }
        press = last;
    }
    // The middle leaves the most room on both sides: 149 to 157 gives 153, and a window of 9 when
    // the cap is at least 4.
    best.resume = best.firstPassing + (best.lastPassing - best.firstPassing) / 2;
    best.window = std::min(best.lastPassing, best.resume + kWindowCap) -
                  std::max(best.firstPassing, best.resume - kWindowCap) + 1;
    return best;
}

// One copy lifts the finger at `release` and waits; at each press frame it makes a copy of its
// own that presses there and plays on until the crossing is passed or the train crashes.
std::vector<Bot::Outcome> Bot::TryPresses(long release, int crossingsBefore, const std::vector<long>& presses,
                                          bool untilTheFirstRunEnds) {
    if (presses.empty()) return {};
    return Lookahead::InCopy([&](Lookahead::Channel& up) {
        Sight sight;
        Blindfold(sight);
        if (PlayOn(sight, INT_MAX, release).crashed) return;
        script_.LiftFrom(release);
        bool passedOnce = false;
        for (const long press : presses) {
            // The waiting copy only moves forward, so `presses` must be in rising order. After a
            // crash here no later press can be tried, and the caller gets the outcomes sent so
            // far.
            if (PlayOn(sight, INT_MAX, press).crashed) return;  // hit while it stood
            const std::vector<Outcome> tried = Lookahead::InCopy([&](Lookahead::Channel& down) {
                script_.PressFrom(press);
                Outcome outcome = PlayOn(sight, crossingsBefore + 1, press + kFramesToPassAtMost);
                outcome.tried = press;
                down.Send(outcome);
            });
            if (tried.empty()) return;
            up.Send(tried.front());
            passedOnce = passedOnce || tried.front().passed;
            // The coarse round stops at the first failure after a success; the fine round must go
            // on, since its failures may lie between passes.
            if (untilTheFirstRunEnds && passedOnce && !tried.front().passed) return;
        }
    });
}

void Bot::Blindfold(Sight& sight) {
    // Counting goes on from the real game's number, so the limits given to PlayOn are totals for
    // the level, not steps from here.
    sight.crossings = crossings_;
    // The sink keeps a reference to `sight`, which must live as long as the copy plays.
    Trace::SetSink([&sight](nlohmann::json&& event) {
        if (event.value("ev", "") != "game") return;
        const std::string op = Op(event);
        if (op == "StopObstacle") ++sight.crossings;
        if (op == "Crash") sight.crashed = true;
        if (op == "ReachedFinishLine") sight.finished = true;
    });
    // Progress made in a trial must not reach the player's saved state.
    session_.GetRuntime().Prefs().KeepOffDisk();
}

Bot::Outcome Bot::PlayOn(Sight& sight, int crossings, long until) {
    Outcome outcome;
    while (session_.FrameNumber() < until && !sight.crashed && !sight.finished && sight.crossings < crossings)
        session_.Frame(GameSession::kFixedFrame);
    outcome.crashed = sight.crashed;
    outcome.passed = !sight.crashed && (sight.finished || sight.crossings >= crossings);
    // The last frame played: stopping at `until` 100 gives 99.
    outcome.frame = session_.FrameNumber() - 1;
    outcome.crossingsPassed = sight.crossings;
    return outcome;
}

Bot::Outcome Bot::TryInCopy(const std::function<Outcome(Sight&)>& play) {
    const std::vector<Outcome> outcomes = Lookahead::InCopy([&](Lookahead::Channel& channel) {
        Sight sight;
        Blindfold(sight);
        channel.Send(play(sight));
    });
    // No outcome is not the same as a crash, so there is nothing to plan by.
    if (outcomes.empty()) throw std::runtime_error("a look-ahead copy of the game sent nothing back");
    return outcomes.front();
}

nlohmann::json Bot::Report(long lastFrame) const {
    nlohmann::json taps = nlohmann::json::array();
    for (const ScriptOptions::Tap& tap : script_.taps)
        if (tap.frame <= lastFrame) taps.push_back(std::to_string(tap.frame) + ":" + tap.handlerName);
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelPlayed& played : levels_) {
        nlohmann::json crossings = nlohmann::json::array();
        // Zero marks no crossing yet; windows of 9, 5 and 12 report 5, the tightest.
        long window = 0;
        for (const Crossing& c : played.crossings) {
            crossings.push_back({{"crossing", c.number},
                                 {"release", c.release},
                                 {"resume", c.resume},
                                 {"passing", {c.firstPassing, c.lastPassing}},
                                 {"window", c.window}});
            window = window == 0 ? c.window : std::min(window, c.window);
        }
        levels.push_back({{"level", played.level},
                          {"finished", played.finished},
                          {"gameTime", played.finished ? played.finishTime - played.startTime : 0.0},
                          {"stops", played.halts},
                          {"picked", played.picked},
                          {"clearance", played.clearance.Measured() ? nlohmann::json(played.clearance.Smallest())
                                                                    : nlohmann::json(nullptr)},
                          {"window", window > 0 ? nlohmann::json(window) : nlohmann::json(nullptr)},
                          {"crossings", crossings}});
    }
    return {{"taps", taps}, {"hold", script_.HoldsText(lastFrame)}, {"levels", levels}};
}

}  // namespace rv

#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rv {

class Runtime;

// Plays the game over and over in one process for --soak: drives every run to its crash or its
// finish, takes the revive offer on every other crash and declines it on the rest, retries,
// collects, and between runs visits the shop or the settings now and then. It reads the game
// only through its trace and its buttons, as a player would, and notes the resident memory at
// the start of run 50 and once the last run is over.
class SoakBot {
public:
    explicit SoakBot(long runs) : runs_(runs) {}

    void Observe(const nlohmann::json& event);
    // The finger is down while a run is on, but for one pause a run, placed and sized by the
    // run's number, so that some runs slip through a crossing that the others crash at and
    // some wait out a gate's first delay.
    bool Holding() const;
    // At the frame's input phase: taps what the screen offers, if anything.
    void TapWhatIsOffered(Runtime& runtime, long frame);

    bool Done() const { return started_ > runs_; }
    // A run that neither crashed nor finished in this many frames has hung.
    bool Stuck(long frame) const { return frame - lastStartFrame_ > kFramesPerRunAtMost; }
    long RunsStarted() const { return started_; }
    nlohmann::json Report() const;

    static long ResidentKilobytes();

    static constexpr long kFramesPerRunAtMost = 60 * 600;

private:
    static constexpr long kRunWhereMemoryIsFirstNoted = 50;
    bool TryTap(Runtime& runtime, const std::string& handler);
    std::vector<std::string> ErrandsBefore(long run) const;

    long runs_;
    long started_ = 0, crashes_ = 0, revives_ = 0, finishes_ = 0, retries_ = 0, shopVisits_ = 0, settingsVisits_ = 0;
    long lastStartFrame_ = 0;
    long frame_ = 0;
    bool running_ = false;
    long errandsOfRun_ = 0;  // the run whose errands errand_ counts
    size_t errand_ = 0;
    long firstNotedKb_ = 0, lastNotedKb_ = 0;
    std::vector<long> notedKb_;  // at the start of run 50, 100, 150, ...
};

}  // namespace rv

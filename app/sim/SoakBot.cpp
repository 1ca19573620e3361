/*
 * Drives run after run from the game's own events. Observe turns them into counters and the
 * running flag, from which Holding works out the finger and TapWhatIsOffered the next button.
 * TapWhatIsOffered has to be called every frame, as the frame it stores is the clock for the other
 * two.
 */
#include "app/sim/SoakBot.h"

#include <unistd.h>

#include <cstdio>

#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "engine/UiInput.h"

namespace rv {

namespace {
// Screens animate in; a button is tried again this often until it takes the tap.
constexpr long kFramesBetweenTries = 12;

std::string Op(const nlohmann::json& event) {
    const auto it = event.find("op");
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// The file counts in pages: 25600 resident pages of 4096 bytes give 102400. A file that cannot be
// opened or read gives 0.
long SoakBot::ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void SoakBot::Observe(const nlohmann::json& event) {
    if (event.value("ev", "") != "game") return;
    const std::string op = Op(event);
    if (op == "StartGame") {
        ++started_;
        running_ = true;
        // A revive does not move this, so the pause and the limit in Stuck count from the run's
        // first start.
        lastStartFrame_ = frame_;
        if (started_ == kRunWhereMemoryIsFirstNoted) firstNotedKb_ = ResidentKilobytes();
        if (started_ % kRunWhereMemoryIsFirstNoted == 0) notedKb_.push_back(ResidentKilobytes());
        // The start after the last wanted run, the 201st of 200, is what makes Done true.
        if (started_ > runs_) lastNotedKb_ = ResidentKilobytes();
    } else if (op == "Revive") {
        ++revives_;
        running_ = true;
    } else if (op == "Crash") {
        ++crashes_;
        running_ = false;
    } else if (op == "ReachedFinishLine") {
        ++finishes_;
        running_ = false;
    }
}

// Every third run starts after a look at the shop, every fourth after one at the settings.
std::vector<std::string> SoakBot::ErrandsBefore(long run) const {
    // Run 10 gets both errands, the shop first. The start button stays last because it begins the
    // run.
    std::vector<std::string> errands;
    if (run % 3 == 1) errands.insert(errands.end(), {"OpenTrainShop", "CloseTrainShop"});
    if (run % 4 == 2) errands.insert(errands.end(), {"OpenSettings", "CloseSettings"});
    errands.push_back("StartButtonClick");
    return errands;
}

bool SoakBot::Holding() const {
    if (!running_) return false;
    const long intoRun = frame_ - lastStartFrame_;
    // Every fourth run waits half a minute at the start, long enough for a gate's first delay.
    const bool patient = started_ % 4 == 3;
    // Run 8 lifts the finger from frame 60 for 135 frames; run 3, a patient one, from frame 30 for
    // 2040. Run 5 has a pause of no length and holds throughout.
    const long pauseFrom = patient ? 30 : 60 * (started_ % 7);
    const long pauseFor = patient ? 60 * (31 + started_ % 5) : 45 * (started_ % 5);
    return intoRun < pauseFrom || intoRun >= pauseFrom + pauseFor;
}

bool SoakBot::TryTap(Runtime& runtime, const std::string& handler) {
    if (!runtime.GetUi().TapButtonByName(handler)) return false;
    Trace::Emit({{"ev", "tap"}, {"name", handler}, {"hit", true}});
    if (handler == "OnRetryButtonClick") ++retries_;
    if (handler == "OpenTrainShop") ++shopVisits_;
    if (handler == "OpenSettings") ++settingsVisits_;
    return true;
}

void SoakBot::TapWhatIsOffered(Runtime& runtime, long frame) {
    frame_ = frame;
    if (running_ || frame % kFramesBetweenTries != 0 || Done()) return;
    // The first crash takes the revive, the second declines it, and so on by turns.
    const char* revive = crashes_ % 2 ? "OnContinueButtonClick" : "OnNoThanksButtonClick";
    for (const char* handler : {"CollectButton", "OnRetryButtonClick", revive, "NoThanks"})
        if (TryTap(runtime, handler)) return;
    if (errandsOfRun_ != started_ + 1) {  // the last errand, the start, began the run before
        errandsOfRun_ = started_ + 1;
        errand_ = 0;
    }
    const std::vector<std::string> errands = ErrandsBefore(errandsOfRun_);
    // Moves on only when the tap was taken, so a button not yet there is tried again 12 frames
    // later.
    if (errand_ < errands.size() && TryTap(runtime, errands[errand_])) ++errand_;
}

nlohmann::json SoakBot::Report() const {
    return {{"ev", "soak"},
            {"runs", started_ > runs_ ? runs_ : started_},
            {"crashes", crashes_},
            {"revives", revives_},
            {"finishes", finishes_},
            {"retries", retries_},
            {"shopVisits", shopVisits_},
            {"settingsVisits", settingsVisits_},
            {"rssKbAtRun50", firstNotedKb_},
            {"rssKbAtEnd", lastNotedKb_},
            {"rssKbEvery50Runs", notedKb_}};
}

}  // namespace rv

#pragma once
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace rv {

// The scripting options both front ends take (--hold, --tap, --frames, --seed): a run scripted
// by frame numbers, so the same script plays the same game every time. Also the two
// development aids they share: --log draws the game's log on screen, --browse opens the
// template browser instead of the game.
class ScriptOptions {
public:
    struct FrameRange {
        long first, last;
    };                                                                  // inclusive
    static constexpr long kForever = std::numeric_limits<long>::max();  // the last frame of a hold with no end yet
    struct Tap {
        long frame;
        std::string handlerName;
    };

    long frames = 36000;
    unsigned seed = 1;
    std::vector<FrameRange> holds;
    std::vector<Tap> taps;
    bool showLog = false;
    bool browse = false;

    // Takes the option at args[i] (and its value) when it is one of ours. Returns false when
    // the option is not a scripting option; sets error when it is one but is malformed.
    bool Take(const std::vector<std::string>& args, size_t& i, std::string& error);
    // Checks what single options cannot: a tap in a frame where the finger is held.
    std::optional<std::string> Validate() const;
    // Every argument must be UTF-8 text: handler names and stored values end up in JSON, which
    // holds nothing else. The message names the option whose value is not.
    static std::optional<std::string> CheckText(const std::vector<std::string>& args);

    // "0-300,420-999" (a single number is a range of one) as ranges, each first <= last.
    static bool ParseRanges(const std::string& text, std::vector<FrameRange>& out);

    bool Scripted() const { return scripted_; }
    // A player that scripts itself while the game runs (the simulator's bot) writes its finger
    // and its taps here, ahead of the frame they belong to, and the game plays them like any
    // other script.
    void PressFrom(long frame);
    void LiftFrom(long frame);
    void AddTap(long frame, const std::string& handlerName);
    // The held frames up to and including lastFrame, in --hold syntax ("46-519,550-3999").
    std::string HoldsText(long lastFrame) const;
    bool HeldAt(long frame) const;
    // The taps of one frame, in the order they were given.
    void TapsAt(long frame, std::vector<const Tap*>& out) const;

private:
    void OrderTaps() const;

    bool scripted_ = false;
    // The indices of taps by frame (a frame's own in the order given), made again whenever taps
    // has grown (taps are only ever added), so that a frame finds its taps without a look at
    // every tap of a long run.
    mutable std::vector<size_t> tapsByFrame_;
};

}  // namespace rv

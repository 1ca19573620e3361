#pragma once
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
    };  // inclusive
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

    bool Scripted() const { return scripted_; }
    bool HeldAt(long frame) const;
    // The taps of one frame, in the order they were given.
    void TapsAt(long frame, std::vector<const Tap*>& out) const;

private:
    bool scripted_ = false;
};

}  // namespace rv

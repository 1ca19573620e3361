#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/common/ScriptOptions.h"
#include "engine/Preferences.h"

namespace rv {

// One recorded run, everything needed to play it again frame for frame: how the game was started
// (seed, content, stored progress, how the platform's services answered) and, per frame, what
// the game's input received. Written and read as JSON lines by ReplayRecorder and ReplayReader.
struct ReplayRecording {
    static constexpr int kVersion = 1;
    // A frame whose length is not written steps by this: the fixed frame of scripted runs.
    static constexpr double kFixedFrame = 1.0 / 60;

    // How the advertisements and the vibrator answered: the desktop's house ads (closed by the
    // recorded taps on their close button), or scripted answers as the simulator gives them.
    struct Services {
        bool houseAds = false;
        bool rewardedAvailable = true;
        bool rewardedCompletes = true;
        bool interstitialAvailable = true;
        bool vibrator = true;
    };

    // The finger goes down or up at a frame, at a point of the canvas. Where it is between
    // these frames is left out: the game reads the point only where the finger goes down or up.
    struct FingerChange {
        long frame = 0;
        bool held = false;
        glm::vec2 at{0};
    };
    // The screen's size in pixels from this frame on (the window was resized).
    struct ScreenChange {
        long frame = 0;
        glm::vec2 size{0};
    };
    // The lengths of frames first, first + 1, ... in microseconds, where they were not the fixed frame.
    struct FrameLengths {
        long first = 0;
        std::vector<int64_t> microseconds;
        long End() const { return first + long(microseconds.size()); }
    };

    std::string recordedBy;  // the program that made it: railvex or railvex-sim
    unsigned seed = 1;
    std::string contentDigest;
    std::vector<std::pair<std::string, Preferences::Value>> profile;  // the stored progress at the start
    Services services;
    bool showLog = false;
    bool browse = false;

    std::vector<FingerChange> finger;
    std::vector<ScriptOptions::Tap> taps;  // named taps (the simulator's), in frame order
    std::vector<long> adCloses;            // frames where the house ad's close button was tapped
    std::vector<ScreenChange> screens;
    std::vector<FrameLengths> frameLengths;
    long frames = 0;  // how many frames the run lasted
    // How the run ended, for the replay to check that it came to the same: the game time, and
    // how many trace events it made with their digest (RunDigest).
    double gameTime = 0;
    long events = 0;
    std::string eventsDigest;

    static double SecondsOf(int64_t microseconds) { return double(microseconds) / 1e6; }
};

}  // namespace rv

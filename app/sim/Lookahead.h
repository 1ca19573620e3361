#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rv {

// Plays the game ahead in a copy of this process (fork): the copy may try a finger the real run
// has not chosen, and whatever it does there, the real run goes on from where it stood, as if
// it had been played again from the level's start with the same finger so far. The game is
// deterministic, so the copy sees exactly what the real run would; it costs only the frames it
// plays. A copy can make copies of its own (one that stops before a crossing makes one for each
// frame it could set off again), and sends back what it found.
class Lookahead {
public:
    // What one try came to.
    struct Outcome {
        long tried = 0;        // the frame of the finger change that was tried
        bool passed = false;   // the locomotive got past the crossing aimed at
        bool crashed = false;  // an obstacle stopped it first
        long frame = 0;        // the frame at which it was decided (or the try gave up)
        int crossingsPassed = 0;
    };

    // Where a copy sends its outcomes.
    class Channel {
    public:
        explicit Channel(int fd) : fd_(fd) {}
        void Send(const Outcome& outcome);

    private:
        int fd_;
    };

    // Runs `ahead` in a copy of this process and returns every outcome it sent, in order, once the
    // copy has ended. Throws when the copy cannot be made or ends without leaving through here.
    static std::vector<Outcome> InCopy(const std::function<void(Channel&)>& ahead);
    // The same for a copy that answers with text.
    static std::string TextFromCopy(const std::function<std::string()>& ahead);

private:
    static std::string BytesFromCopy(const std::function<void(int fd)>& ahead);
};

}  // namespace rv

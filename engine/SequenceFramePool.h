#pragma once
#include <cstddef>

namespace rv {

// Keeps the memory of ended timed sequences for the next ones of about the same size, so that a
// pick-up, a coupling or a screen's animation starts its sequences without a heap allocation once
// the game has played each of them once. Frames are taken and given on the game's one thread.
// Under AddressSanitizer a given-back frame is marked unreadable until it is taken again.
class SequenceFramePool {
public:
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;
};

}  // namespace rv

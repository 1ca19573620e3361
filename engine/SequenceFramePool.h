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
    // Tops the free frames of each size up to kReadySize bytes up to `frames` on this thread, so
    // that the sequences play starts for the first time in a process find their frames ready:
    // called as a level loads, when allocating is fine. Every sequence the game runs fits.
    static constexpr std::size_t kReadySize = 512;
    static void KeepReady(std::size_t frames);
    // Free frames of the size class that holds `size`, on this thread.
    static std::size_t FreeFrames(std::size_t size);
};

}  // namespace rv

#pragma once
#include <cstdint>

namespace rv {

// Seeded random numbers (xoshiro128**) with their own distributions, written out here rather
// than taken from <random>, whose distributions differ between standard libraries: one seed
// gives the same numbers on every build, native or WebAssembly. Random is the game's shared
// stream; a part that must not disturb it (the scenery of a level) keeps one of its own.
class RandomStream {
public:
    RandomStream() = default;
    explicit RandomStream(uint32_t seed);

    float Value();                      // [0, 1], both ends included
    float Range(float min, float max);  // both ends included
    int Range(int min, int max);        // min included, max excluded
    uint32_t NextBits();

private:
    uint32_t state_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
};

}  // namespace rv

#pragma once
#include <cstdint>

#include "engine/RandomStream.h"

namespace rv {

// The game's shared random numbers: one RandomStream, seeded once at start-up, the same
// sequence on every platform for a seed.
class Random {
public:
    static void InitState(uint32_t seed) { stream_ = RandomStream(seed); }
    static float Value() { return stream_.Value(); }
    static float Range(float min, float max) { return stream_.Range(min, max); }
    static int Range(int min, int max) { return stream_.Range(min, max); }
    static uint32_t NextBits() { return stream_.NextBits(); }

private:
    static RandomStream stream_;
};

}  // namespace rv

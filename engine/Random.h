#pragma once
#include <cstdint>

namespace rv {

// Seeded random numbers (xoshiro128**), the same sequence on every platform for a seed.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Value();                      // [0, 1], both ends included
    static float Range(float min, float max);  // both ends included
    static int Range(int min, int max);        // min included, max excluded
    static uint32_t NextBits();

private:
    static uint32_t state_[4];
};

}  // namespace rv

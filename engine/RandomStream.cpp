#include "engine/RandomStream.h"

namespace rv {

namespace {
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The point a fraction t of the way from min to max, exactly max at t = 1, where
// min + (max - min) * 1 can round past it. Written out, not std::lerp, whose rounding each
// standard library chooses for itself.
float Lerp(float min, float max, float t) {
    if ((min <= 0 && max >= 0) || (min >= 0 && max <= 0)) return t * max + (1 - t) * min;
    if (t == 1) return max;
    const float x = min + t * (max - min);
    return max > min ? (x < max ? x : max) : (x > max ? x : max);
}
}  // namespace

RandomStream::RandomStream(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix(x), b = SplitMix(x);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomStream::NextBits() {
    const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() % ((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float RandomStream::Range(float min, float max) { return Lerp(min, max, Value()); }

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

}  // namespace rv

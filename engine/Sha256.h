#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rv {

// SHA-256 (FIPS 180-4), fed in pieces of any size. Recordings name the content they were made on
// by it, so a replay on other content is caught before it plays a different game.
class Sha256 {
public:
    void Add(const void* data, size_t size);
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
    // Finishes the digest: 64 lowercase hexadecimal digits. Nothing may be added after it.
    std::string Hex();

    static std::string HexOf(std::string_view bytes);

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uint8_t, 64> block_{};
    size_t blockUsed_ = 0;
    uint64_t bytesAdded_ = 0;
};

}  // namespace rv

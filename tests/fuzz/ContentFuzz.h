#pragma once
#include <cstddef>
#include <cstdint>

#include "game/content/ContentReader.h"
#include "tests/fuzz/FuzzScratch.h"

namespace rv::fuzz {

// Hands one input to a content reader as the file `name`. A ContentError is the reader doing
// its job; any other exception, a crash, a hang or a sanitizer report is the fault the fuzzer
// is looking for.
template <class Reader>
int FeedContent(const char* name, const uint8_t* data, size_t size, Reader read) {
    const std::filesystem::path file = WriteInput(name, data, size);
    try {
        read(file);
    } catch (const ContentError&) {}
    return 0;
}

}  // namespace rv::fuzz

// The preference file: whatever bytes it holds, the store opens it (keeping a bad file aside),
// and what the store then writes reads back equal, key by key.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Preferences.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWrittenKey = "FUZZ_WRITTEN";  // set before the save so that one is due

// What a key reads as through every getter; a sentinel default shows a missing or other-typed key.
using Reading = std::tuple<bool, int, uint32_t, std::string>;

Reading Read(const rv::Preferences& prefs, const std::string& key) {
    const float asFloat = prefs.GetFloat(key, -1.25e-7f);
    uint32_t floatBits = 0;
    std::memcpy(&floatBits, &asFloat, sizeof floatBits);  // so that a NaN equals itself
    return {prefs.HasKey(key), prefs.GetInt(key, INT_MIN + 7), floatBits, prefs.GetString(key, "\x01unset")};
}

std::vector<std::string> KeysOf(const uint8_t* data, size_t size) {
    std::vector<std::string> keys = {kWrittenKey};
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_object())
        for (const auto& [key, value] : doc.items()) keys.push_back(key);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path profile = rv::fuzz::ScratchFolder() / "profile";
    std::error_code ec;
    fs::remove_all(profile, ec);
    fs::create_directories(profile);
    std::ofstream(profile / "preferences.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), long(size));

    const std::vector<std::string> keys = KeysOf(data, size);
    std::vector<Reading> saved;
    {
        rv::Preferences first;
        first.Open(profile);
        first.SetString(kWrittenKey, "written");
        if (!first.SaveIfChanged()) return 0;  // nothing was written, so nothing must read back
        for (const std::string& key : keys) saved.push_back(Read(first, key));
    }
    rv::Preferences second;
    second.Open(profile);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (Read(second, keys[i]) == saved[i]) continue;
        std::fprintf(stderr, "the store wrote '%s' as a value that does not read back equal\n", keys[i].c_str());
        std::abort();
    }
    return 0;
}

#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rv::fuzz {

// A folder of this process for the files a fuzz target hands the game, under RAILVEX_TEST_TMP
// (or the system's temporary folder); the same one for every input.
std::filesystem::path ScratchFolder();

// Writes one input as a file of the scratch folder, replacing what the last input left there.
std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace rv::fuzz

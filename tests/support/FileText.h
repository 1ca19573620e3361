#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rv::test {

// A file's whole text, byte for byte (empty when it cannot be read).
inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace rv::test

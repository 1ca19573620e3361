/*
 * Puts fuzz inputs on disk for code that reads from a path.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace rv::fuzz {

namespace fs = std::filesystem;

fs::path ScratchFolder() {
    // Worked out once per process; the process id keeps parallel runs apart. An empty variable
    // counts as unset.
    static const fs::path folder = [] {
        const char* base = std::getenv("RAILVEX_TEST_TMP");
        const fs::path dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                             ("fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

fs::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const fs::path file = ScratchFolder() / name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    return file;
}

}  // namespace rv::fuzz

#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace rv::test {

// A fresh folder for one test under RAILVEX_TEST_TMP (set by CTest) or the system's temp folder,
// named after the test so a failure's files are easy to find, and removed with everything in it
// when the test ends.
class TempFolder {
public:
    // Where the folder lives. A test that must not wait for the disk asks for memory (the
    // system's shared-memory folder), and gets the disk where the system has none it can write.
    enum class Storage { Disk, Memory };

    explicit TempFolder(Storage storage = Storage::Disk) {
        if (storage == Storage::Memory && MakeUnder("/dev/shm")) return;
        const char* root = std::getenv("RAILVEX_TEST_TMP");
        const std::filesystem::path base =
            root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        if (!MakeUnder(base)) throw std::runtime_error("cannot make a temporary folder under " + base.string());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    bool MakeUnder(const std::filesystem::path& base) {
        std::string pattern = (base / (TestName() + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return false;
        path_ = pattern;
        return true;
    }
    static std::string TestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!info) return "railvex";
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests have slashes in their names
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace rv::test

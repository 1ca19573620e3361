#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/DurableFile.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

using test::ReadWhole;

// The file in the folder, spelt with as many "./" steps in front of its name as make the whole
// name `length` characters long: the same file behind a name of any length.
fs::path SpeltAtLength(const fs::path& folder, const std::string& name, size_t length) {
    std::string spelt = folder.string() + "/";
    while (spelt.size() + 2 + name.size() <= length) spelt += "./";
    if (spelt.size() + name.size() < length) spelt += "/";  // one more separator evens the length
    return spelt + name;
}

struct LongNameCase {
    const char* what;
    size_t length;  // of the file's name as handed over, 0 for the plain name
    bool replaced;  // the temporary name, 8 to 33 characters longer, still fits a path
};

class DurableFileLongNames : public testing::TestWithParam<LongNameCase> {};

// The temporary file's name is put together in a buffer as long as the longest path the system
// takes: a name that fits is saved through whole, and one too long for the system fails cleanly
// with the old text left in place.
TEST_P(DurableFileLongNames, AreSavedWhenTheSystemTakesThemAndRefusedCleanlyWhenNot) {
    const LongNameCase& c = GetParam();
    test::TempFolder folder;
    const fs::path plain = folder.Path() / "progress.json";
    { std::ofstream(plain) << "old"; }
    const fs::path file = c.length ? SpeltAtLength(folder.Path(), "progress.json", c.length) : plain;
    if (c.length) {
        ASSERT_EQ(file.native().size(), c.length);
    }

    const DurableFile::Result result = DurableFile::Replace(file, "new");

    if (c.replaced) {
        EXPECT_TRUE(result) << result.error;
        EXPECT_EQ(ReadWhole(plain), "new");
    } else {
        EXPECT_EQ(result.outcome, DurableFile::Outcome::Failed);
        EXPECT_NE(result.error.find(std::strerror(ENAMETOOLONG)), std::string::npos) << result.error;
        EXPECT_EQ(ReadWhole(plain), "old");
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left beside the save";
}

INSTANTIATE_TEST_SUITE_P(DurableFile, DurableFileLongNames,
                         testing::Values(LongNameCase{"a short name", 0, true},
                                         LongNameCase{"a long name with room for the temporary mark", PATH_MAX - 64,
                                                      true},
                                         LongNameCase{"a name whose temporary name is too long", PATH_MAX - 8, false},
                                         LongNameCase{"the longest name the system takes", PATH_MAX - 1, false},
                                         LongNameCase{"a name longer than any path", PATH_MAX + 100, false}),
                         [](const testing::TestParamInfo<LongNameCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace rv

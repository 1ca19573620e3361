#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rv::e2e {

// One run of a real binary, to its end: its standard output thrown away (or kept in a file, when
// one is named), its standard error kept, its environment that of the tests with some variables
// set or taken away.
struct ChildProcess {
    using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;  // no value: unset

    int exitCode = -1;  // -1 when it could not start or did not exit by itself
    std::string standardError;

    static ChildProcess Run(const std::vector<std::string>& argv, const std::vector<EnvironmentChange>& environment,
                            const std::filesystem::path& errorsFile,
                            const std::filesystem::path& outputFile = "/dev/null");
};

// The environment of the tests with the changes made, as NAME=VALUE strings, and the null-ended
// array of pointers into such strings that exec takes.
std::vector<std::string> ChangedEnvironment(const std::vector<ChildProcess::EnvironmentChange>& changes);
std::vector<char*> Pointers(std::vector<std::string>& strings);

// A folder of this test process under RAILVEX_TEST_TMP (or the system's temporary folder),
// emptied of what an earlier process of the same id left the first time the process asks.
std::filesystem::path ScratchFolder(const std::string& prefix);

// The shipped content (linked, not copied) with other levels in its levels/ folder, its first
// level standing in for every number makeLevels leaves out (unless told not to); made once.
std::filesystem::path ContentWithLevels(const std::filesystem::path& dir,
                                        const std::function<void(const std::filesystem::path& levels)>& makeLevels,
                                        bool fillGaps = true);
// The shipped content (linked) with a copy of its levels/ that a test may edit, made afresh.
std::filesystem::path ContentWithEditableLevels(const std::filesystem::path& dir);
// Links every file of a folder of test levels into levels/.
void LinkLevels(const std::filesystem::path& from, const std::filesystem::path& levels);

}  // namespace rv::e2e

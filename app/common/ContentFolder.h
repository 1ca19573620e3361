#pragma once
#include <filesystem>
#include <string>

namespace rv {

// Where a front end finds the game's content: the folder RAILVEX_CONTENT_DIR names when it is
// set, else share/railvex/content beside the folder of the program itself, as an installation
// lays it out (<prefix>/bin/railvex, <prefix>/share/railvex/content) and as the build folder
// mirrors it. No path of the machine that built the game is compiled in, so an installed game
// or a build folder moved elsewhere still finds its content.
class ContentFolder {
public:
    static constexpr const char* kOverrideVariable = "RAILVEX_CONTENT_DIR";

    // For this running program, from its environment and /proc/self/exe.
    static ContentFolder OfThisProgram();
    // The same choice from the override's value (null or empty when unset) and the program.
    static ContentFolder Choose(const char* overrideDir, const std::filesystem::path& program);
    // The folder an installation or a build folder keeps beside `program`.
    static std::filesystem::path BesideProgram(const std::filesystem::path& program);

    bool Found() const { return problem_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    // When not found: which place was looked at, and what to do about it.
    const std::string& Problem() const { return problem_; }

private:
    std::filesystem::path path_;
    std::string problem_;
};

}  // namespace rv

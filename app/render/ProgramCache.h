#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace rv {

// Linked programs kept on disk from one start to the next, as the driver hands them out
// (glGetProgramBinary), so that a later start links each from its binary instead of compiling
// its sources. On Mesa the first compile of a process builds the GLSL built-in functions, about
// 7 ms that the first frame would wait for, even when the driver's own cache has the program.
// A file is taken only whole and for the very sources and driver it was made for (it holds
// both), and the driver checks the binary itself (Mesa: against its own build, and for damage);
// whatever is refused or cannot be read is compiled from its sources as before and stored
// again. Nothing of it is needed to play: a cache that cannot be written only means the next
// start compiles again.
class ProgramCache {
public:
    // A cache in `dir` for the driver current on this thread, used by every program made while
    // it lives. Off when `dir` is empty or the driver hands out no binaries (WebGL never does).
    explicit ProgramCache(std::filesystem::path dir);
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The cache programs are made with now: the live one, if any.
    static ProgramCache* Instance();
    // The desktop's: railvex/programs under $XDG_CACHE_HOME, else under ~/.cache; empty when
    // neither is set.
    static std::filesystem::path DefaultDir();

    bool On() const { return !dir_.empty(); }
    // Links `program` from the binary stored for these sources. False, with the program as the
    // driver left it, when none is stored, the file was made for other sources or another
    // driver or is damaged, or the driver refuses the binary.
    bool Load(GLuint program, std::string_view vertexSource, std::string_view fragmentSource);
    // Keeps the binary of `program`, linked from these sources, for the next start.
    void Store(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) const;
    // How many programs were linked from the cache.
    int Loaded() const { return loaded_; }

private:
    std::string Key(std::string_view vertexSource, std::string_view fragmentSource) const;
    std::filesystem::path FileFor(const std::string& key) const;

    std::filesystem::path dir_;
    std::string driver_;  // the driver's vendor, renderer and version, as it names itself
    int loaded_ = 0;
};

}  // namespace rv

#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace rv {

// The profile folder a run plays on: the one the caller named, or a fresh temporary folder that
// goes away with the run (the simulator's runs, and every replay, which must never write into a
// player's own progress).
class ScratchProfile {
public:
    explicit ScratchProfile(const std::optional<std::string>& named);
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    bool temporary_ = false;
};

}  // namespace rv

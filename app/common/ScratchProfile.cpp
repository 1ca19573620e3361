/*
 * Settles a run's profile folder, and removes it at the end only if it was made here.
 */
#include "app/common/ScratchProfile.h"

#include <cstdlib>
#include <stdexcept>

namespace rv {

ScratchProfile::ScratchProfile(const std::optional<std::string>& named) {
    if (named) {
        dir_ = *named;
        return;
    }
    // mkdtemp replaces the X's in place, so the path needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "railvex-profile-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary profile folder");
    dir_ = pattern;
    temporary_ = true;
}

ScratchProfile::~ScratchProfile() {
    std::error_code ec;
    if (temporary_) std::filesystem::remove_all(dir_, ec);
}

}  // namespace rv

#include "app/desktop/Screenshot.h"

#include "app/render/FramebufferPicture.h"

namespace rv {

// What the window shows is opaque, so the alpha channel is left out.
bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    return WriteFramebufferPng(file, size, false);
}

}  // namespace rv

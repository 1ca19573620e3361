#pragma once
#include <filesystem>

#include <glm/glm.hpp>

namespace rv {

// Writes what was just drawn into the back buffer to a PNG file, the window's size, top row
// first. False when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 framebufferSize);

}  // namespace rv

#pragma once
#include <filesystem>

#include <glm/glm.hpp>

namespace rv {

// Writes what was just drawn into the bound framebuffer to a PNG file, top row first: opaque
// for a window's picture, or with its alpha channel for a picture drawn on a clear ground.
// False when the file cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, glm::ivec2 size, bool keepAlpha);

}  // namespace rv

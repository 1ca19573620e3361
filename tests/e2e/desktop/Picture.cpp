/*
 * Decodes a screenshot with stb_image into rows of three bytes per pixel, top row first, and
 * measures it. The measures read pixels through At and cut their rectangles to the picture, while
 * FromCanvas turns canvas points into the pixel positions those rectangles are made of.
 */
#include "tests/e2e/desktop/Picture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

namespace rv::e2e {

Picture Picture::Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // The last argument forces three channels whatever the file holds, which the stride of 3 in At
    // relies on; channels only receives the file's own count.
    unsigned char* data = stbi_load(file.c_str(), &picture.width_, &picture.height_, &channels, 3);
    if (!data) return picture;
    picture.pixels_.assign(data, data + size_t(picture.width_) * size_t(picture.height_) * 3);
    stbi_image_free(data);
    return picture;
}

// There is no bounds check, so callers must stay inside the picture. With a width of 540, pixel
// (2, 1) starts at byte (540 + 2) * 3 = 1626.
glm::ivec3 Picture::At(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

double Picture::Share(glm::ivec2 min, glm::ivec2 max, const Test& test) const {
    long passing = 0, all = 0;
    for (int y = std::max(0, min.y); y < std::min(height_, max.y); ++y)
        for (int x = std::max(0, min.x); x < std::min(width_, max.x); ++x, ++all) passing += test(At(x, y));
    // A rectangle wholly outside the picture counts no pixels and gives 0 instead of dividing by
    // zero.
    return all ? double(passing) / double(all) : 0;
}

double Picture::BrightnessSpread() const {
    double sum = 0, squares = 0;
    const double count = double(width_) * double(height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const glm::ivec3 p = At(x, y);
            const double brightness = (p.x + p.y + p.z) / 3.0;
            sum += brightness;
            squares += brightness * brightness;
        }
    const double mean = sum / count;
    // Variance as the mean of squares less the squared mean: half black and half at 200 gives
    // 20000 - 10000, a spread of 100. Rounding can take a flat picture just below zero, hence the
    // max before the root.
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

double Picture::ShareDiffering(const Picture& a, const Picture& b, glm::ivec2 min, glm::ivec2 max, int by) {
    long differing = 0, all = 0;
    for (int y = std::max(0, min.y); y < std::min({a.height_, b.height_, max.y}); ++y)
        for (int x = std::max(0, min.x); x < std::min({a.width_, b.width_, max.x}); ++x, ++all) {
            const glm::ivec3 d = glm::abs(a.At(x, y) - b.At(x, y));
            // The channel that differs most decides, and strictly: with by = 8, a difference of 8
            // does not count and 9 does.
            differing += std::max({d.x, d.y, d.z}) > by;
        }
    return all ? double(differing) / double(all) : 0;
}

// The canvas is scaled to fit, centred, and its y runs upwards. In a 600 x 800 window the scale is
// 800 / 1920 = 0.4167 and the side margin 75, so (540, 1430) lands at (300, 204).
glm::ivec2 Picture::FromCanvas(glm::vec2 c) const {
    const glm::vec2 window(width_, height_);
    const float scale = std::min(window.x / 1080.0f, window.y / 1920.0f);
    const glm::vec2 offset = (window - glm::vec2(1080, 1920) * scale) * 0.5f;
    return glm::ivec2(glm::round(glm::vec2(offset.x + c.x * scale, window.y - offset.y - c.y * scale)));
}

}  // namespace rv::e2e

#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace rv::e2e {

// A screenshot read back from its PNG, with the few measures the tests look at.
class Picture {
public:
    using Test = std::function<bool(glm::ivec3 rgb)>;

    static Picture Load(const std::filesystem::path& file);  // empty when it cannot be read

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    glm::ivec3 At(int x, int y) const;

    // Share of the pixels in [min, max) that pass the test.
    double Share(glm::ivec2 min, glm::ivec2 max, const Test& test) const;
    // Standard deviation of the brightness over the whole picture, 0..255.
    double BrightnessSpread() const;
    // Share of the pixels in [min, max) where the two pictures differ by more than `by` in a channel.
    static double ShareDiffering(const Picture& a, const Picture& b, glm::ivec2 min, glm::ivec2 max, int by);

    // Where a point of the 1080 x 1920 portrait canvas lands in a window of this picture's size.
    glm::ivec2 FromCanvas(glm::vec2 canvasPoint) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace rv::e2e

/*
 * Reads the framebuffer back as RGBA, then copies it into a second buffer with the rows reversed
 * and alpha kept or dropped, and encodes that. An empty size returns false before any GL call.
 */
#include "app/render/FramebufferPicture.h"

#include <vector>

#include <GLES3/gl3.h>
#include <stb_image_write.h>

namespace rv {

bool WriteFramebufferPng(const std::filesystem::path& file, glm::ivec2 size, bool keepAlpha) {
    if (size.x <= 0 || size.y <= 0) return false;
    std::vector<unsigned char> rgba(size_t(size.x) * size_t(size.y) * 4);
    // Rows must come without padding, as the index arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up; a picture's run top-down.
    const size_t channels = keepAlpha ? 4 : 3;
    std::vector<unsigned char> picture(size_t(size.x) * size_t(size.y) * channels);
    // At a height of 3, picture row 0 takes GL row 2.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            for (size_t c = 0; c < channels; ++c)
                picture[(size_t(y) * size_t(size.x) + size_t(x)) * channels + c] =
                    rgba[(size_t(size.y - 1 - y) * size_t(size.x) + size_t(x)) * 4 + c];
    return stbi_write_png(file.c_str(), size.x, size.y, int(channels), picture.data(), size.x * int(channels)) != 0;
}

}  // namespace rv

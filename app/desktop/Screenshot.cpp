#include "app/desktop/Screenshot.h"

#include <vector>

#include <GLES3/gl3.h>
#include <stb_image_write.h>

namespace rv {

bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return false;
    std::vector<unsigned char> rgba(size_t(size.x) * size_t(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up; a picture's run top-down. The alpha channel is left out: what
    // the window shows is opaque.
    std::vector<unsigned char> rgb(size_t(size.x) * size_t(size.y) * 3);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * size_t(size.x) + size_t(x)) * 3 + size_t(c)] =
                    rgba[(size_t(size.y - 1 - y) * size_t(size.x) + size_t(x)) * 4 + size_t(c)];
    return stbi_write_png(file.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) != 0;
}

}  // namespace rv

#include "app/render/DrawingHandOff.h"

namespace rv {

DrawingHandOff DrawingHandOff::ForRenderer(std::string_view glRenderer) {
    // Mesa names its software renderer "llvmpipe (LLVM 15.0.6, 256 bits)"; a GPU's name, or a
    // browser's WebGL, never starts so.
    return DrawingHandOff(glRenderer.starts_with("llvmpipe") ? 1 : 0);
}

bool DrawingHandOff::After(size_t drawn, size_t count) const {
    // The k-th of the points falls after count * k / (points + 1) meshes, which is less than
    // count; with few meshes it may be none.
    if (drawn == 0) return false;
    const size_t parts = points_ + 1;
    for (size_t k = 1; k < parts; ++k)
        if (drawn == count * k / parts) return true;
    return false;
}

}  // namespace rv

#pragma once
#include <cstddef>
#include <string_view>

namespace rv {

// Where the mesh pass hands what it has drawn so far to the driver (glFlush), so that a
// renderer that bins a frame on the calling thread and fills its pixels on threads of its own
// (Mesa's llvmpipe) starts on the nearest meshes while the rest of the frame is still being
// binned. The same draws in the same order, so the same pixels; on a GPU a hand-off only costs,
// so there the pass never hands off.
class DrawingHandOff {
public:
    // As many hand-offs as pay for the renderer that GL_RENDERER names: one for llvmpipe, half
    // way through the meshes (measured: two, at a third and two thirds, cost more than they won
    // at 1080 x 1920), none for any other.
    static DrawingHandOff ForRenderer(std::string_view glRenderer);

    DrawingHandOff() = default;
    explicit DrawingHandOff(unsigned points) : points_(points) {}

    // Whether a hand-off falls right after the first `drawn` of a frame's `count` meshes: the
    // points split the pass into equal parts, and none falls before the first mesh or after the
    // last (the frame's own end hands that part off).
    bool After(size_t drawn, size_t count) const;
    unsigned Points() const { return points_; }

private:
    unsigned points_ = 0;
};

}  // namespace rv

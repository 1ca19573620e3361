#pragma once
#include <string>

#include "engine/Graphic.h"

namespace rv {

enum class FillMethod { None, Horizontal, Radial360 };

// A filled shape or a named sprite. Fill amount cuts it from the fill origin: the left edge
// for horizontal fill, twelve o'clock clockwise for radial fill.
class Image final : public Graphic {
public:
    Image() { RunsNoFrameHooks(); }
    std::string shape = "rounded";  // "rect", "rounded", "circle", "ring" or a sprite name
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool clockwise = true;
    float cornerRadius = 24.0f;  // of "rounded", in canvas units
};

}  // namespace rv

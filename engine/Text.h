/*
 * The data of a piece of canvas text: its string, size and nine-way alignment.
 */
#pragma once
#include <string>

#include "engine/Graphic.h"

namespace rv {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    // catchesTaps is inherited, so its default for texts is set in the constructor body.
    Text() {
        catchesTaps = false;
        RunsNoFrameHooks();
    }
    std::string text;
    float fontSize = 48.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace rv

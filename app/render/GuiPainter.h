#pragma once
#include "app/render/TextPainter.h"
#include "app/render/UiBatch.h"

namespace rv {

class GuiPass;

// The immediate-mode labels and buttons of the last OnGui pass, in window pixels, over the
// canvases: labels as outlined text from the top-left of their rectangle, buttons as dark
// rounded keys with their caption centred.
class GuiPainter {
public:
    GuiPainter(UiBatch& batch, TextPainter& text) : batch_(batch), text_(text) {}
    void Draw(const GuiPass& gui, float windowHeight);

private:
    UiBatch& batch_;
    TextPainter& text_;
};

}  // namespace rv

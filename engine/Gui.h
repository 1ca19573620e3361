#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rv {

class Input;

// A rectangle in screen pixels from the top-left corner, for the immediate-mode pass.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

struct GuiCommand {
    enum class Kind { Label, Button } kind = Kind::Label;
    GuiRect rect;
    std::string text;
    float fontSize = 14;
};

// The immediate-mode pass: OnGui hooks call Gui::Label and Gui::Button; the calls are kept for
// the front end to draw. A button reports its click in the pass after the tap.
class GuiPass {
public:
    void BeginPass();
    void EndPass();
    void AddLabel(const GuiRect& rect, const std::string& text, float fontSize);
    bool AddButton(const GuiRect& rect, const std::string& text);
    void HandlePointer(const Input& input, glm::vec2 pressScreen, glm::vec2 releaseScreen);
    // Clicks the button of the last pass that reads `text` (the topmost, if several), as a tap on
    // it would: the next pass reports it. This is how the simulator and tests tap these buttons.
    // False when no button of the last pass reads so.
    bool TapButtonByText(const std::string& text);
    const std::vector<GuiCommand>& Commands() const { return commands_; }

private:
    // The index of the topmost (last drawn) button of the last pass that `matches`, or -1.
    template <class Matches>
    int TopmostButton(Matches matches) const;

    std::vector<GuiCommand> commands_;
    int buttonsThisPass_ = 0;
    int clickedButton_ = -1;
};

class Gui {
public:
    static void Label(const GuiRect& rect, const std::string& text, float fontSize = 14);
    static bool Button(const GuiRect& rect, const std::string& text);
    static float ScreenWidth();
    static float ScreenHeight();
};

}  // namespace rv

/*
 * Records the labels and buttons of one immediate-mode pass as a command list, and turns a tap
 * into a click that the next pass reports. A pass runs BeginPass, the Add calls, then EndPass;
 * between passes HandlePointer or TapButtonByText searches the finished list and keeps the index
 * of the button hit.
 */
#include "engine/Gui.h"

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/UiInput.h"

namespace rv {

void GuiPass::BeginPass() {
    commands_.clear();
    buttonsThisPass_ = 0;
}

void GuiPass::EndPass() { clickedButton_ = -1; }

void GuiPass::AddLabel(const GuiRect& rect, const std::string& text, float fontSize) {
    commands_.push_back({GuiCommand::Kind::Label, rect, text, fontSize});
}

bool GuiPass::AddButton(const GuiRect& rect, const std::string& text) {
    commands_.push_back({GuiCommand::Kind::Button, rect, text, 14});
    // Buttons are matched by their order in the pass, so a click reaches the right one only if the
    // next pass adds the same buttons before it.
    return buttonsThisPass_++ == clickedButton_;
}

template <class Matches>
int GuiPass::TopmostButton(Matches matches) const {
    // Counts down from the total, skipping labels: with two buttons, the last drawn is 1 and the
    // first 0, as AddButton numbered them.
    int index = buttonsThisPass_;
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        if (it->kind != GuiCommand::Kind::Button) continue;
        --index;
        if (matches(*it)) return index;
    }
    return -1;
}

void GuiPass::HandlePointer(const Input& input, glm::vec2 pressScreen, glm::vec2 releaseScreen) {
    if (!input.Released()) return;
    const int hit = TopmostButton([&](const GuiCommand& button) {
        return button.rect.Contains(pressScreen) && button.rect.Contains(releaseScreen);
    });
    if (hit >= 0) clickedButton_ = hit;
}

bool GuiPass::TapButtonByText(const std::string& text) {
    const int hit = TopmostButton([&](const GuiCommand& button) { return button.text == text; });
    if (hit >= 0) clickedButton_ = hit;
    return hit >= 0;
}

void Gui::Label(const GuiRect& rect, const std::string& text, float fontSize) {
    Runtime::Current().GetGui().AddLabel(rect, text, fontSize);
}

bool Gui::Button(const GuiRect& rect, const std::string& text) {
    return Runtime::Current().GetGui().AddButton(rect, text);
}

float Gui::ScreenWidth() { return Runtime::Current().GetUi().ScreenSize().x; }
float Gui::ScreenHeight() { return Runtime::Current().GetUi().ScreenSize().y; }

}  // namespace rv

#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class Text;

// What the game shows while a level saved during play cannot be used (--watch): the file and
// the field at fault, in a dark red card across the top of the screen. It has a canvas of its
// own above every screen, so that no screen hides it, and it catches no tap, so that the game
// under it plays on with the last good level. It survives scene loads.
class LevelProblemPanel : public Component {
public:
    static constexpr const char* kTitle = "LEVEL NOT RELOADED";
    static constexpr int kSortOrder = 1000;  // above every screen's canvas
    static constexpr glm::vec4 kCardColor{0.55f, 0.06f, 0.1f, 0.97f};
    static constexpr glm::vec2 kCardCentre{540, 1420};  // below the HUD's level bar
    static constexpr glm::vec2 kCardSize{1000, 420};
    static constexpr float kTitleSize = 52, kMessageSize = 40;

    // Made hidden, on an object of its own.
    static LevelProblemPanel* Create();

    // Shows the text (one problem a line), or hides the card when it is empty.
    void Show(const std::string& problems);
    const std::string& Shown() const;

private:
    Ref<Text> message_;
};

}  // namespace rv

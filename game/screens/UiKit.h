#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Ref.h"
#include "engine/Text.h"

namespace rv {

class Button;
class Image;
class SceneObject;
class Text;
class UiRect;

// The house style of the screens in one place: big rounded buttons, bold outlined text,
// bright flat colours. Every widget is placed by an anchor in its parent, an offset and a size.
class UiKit {
public:
    struct Place {
        glm::vec2 anchor{0.5f};
        glm::vec2 offset{0.0f};
        glm::vec2 size{100.0f};
    };

    static constexpr glm::vec4 kWhite{1, 1, 1, 1};
    static constexpr glm::vec4 kInk{0.12f, 0.13f, 0.22f, 1};
    static constexpr glm::vec4 kGreen{0.27f, 0.8f, 0.35f, 1};
    static constexpr glm::vec4 kOrange{1.0f, 0.6f, 0.15f, 1};
    static constexpr glm::vec4 kBlue{0.2f, 0.6f, 1.0f, 1};
    static constexpr glm::vec4 kRed{0.95f, 0.3f, 0.3f, 1};
    static constexpr glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1};
    static constexpr glm::vec4 kShade{0.05f, 0.06f, 0.12f, 0.6f};
    static constexpr float kShadeReach = 3.0f;

    static SceneObject* Panel(const std::string& name, SceneObject* parent, const Place& place,
                              glm::vec4 color = glm::vec4(0), const std::string& shape = "rounded");
    static SceneObject* FullScreen(const std::string& name, SceneObject* parent, glm::vec4 shade = glm::vec4(0));
    static Text* Label(const std::string& name, SceneObject* parent, const Place& place, const std::string& text,
                       float fontSize, glm::vec4 color = kWhite, TextAlignment alignment = TextAlignment::MiddleCenter);
    static Image* Picture(const std::string& name, SceneObject* parent, const Place& place, const std::string& shape,
                          glm::vec4 color);
    // A button bound to a handler by name; the simulator and tests tap it by that name.
    static Button* ButtonWithLabel(const std::string& handlerName, SceneObject* parent, const Place& place,
                                   const std::string& label, glm::vec4 color, std::function<void()> handler,
                                   float fontSize = 64);

    // A screen panel over the whole canvas, named after its screen class.
    static SceneObject* Screen(const char* name, SceneObject& canvas, bool shownAtStart,
                               glm::vec4 shade = glm::vec4(0));
    // The white card of a popup screen with its coloured header and title.
    static SceneObject* Card(SceneObject* screen, const std::string& title, glm::vec4 color);

    // Binds a button to a handler of a screen component, called through a weak reference so a
    // tap that outlives its screen does nothing.
    template <class Screen>
    static std::function<void()> Handler(Screen* screen, void (Screen::*handler)()) {
        Ref<Screen> target = screen;
        return [target, handler] {
            if (Screen* s = target.Get()) (s->*handler)();
        };
    }
};

}  // namespace rv

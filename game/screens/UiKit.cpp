#include "game/screens/UiKit.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"

namespace rv {

namespace {
SceneObject* Placed(const std::string& name, SceneObject* parent, const UiKit::Place& place) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<UiRect>()->Place(place.anchor, place.offset, place.size);
    return o;
}
}  // namespace

SceneObject* UiKit::Panel(const std::string& name, SceneObject* parent, const Place& place, glm::vec4 color,
                          const std::string& shape) {
    SceneObject* o = Placed(name, parent, place);
    if (color.w > 0) {
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->shape = shape;
    }
    return o;
}

SceneObject* UiKit::FullScreen(const std::string& name, SceneObject* parent, glm::vec4 shade) {
    SceneObject* screen = Panel(name, parent, {{0.5f, 0.5f}, {0, 0}, Canvas::kReferenceSize});
    // The shade reaches well past the portrait reference area, so that a window of another shape
    // is shaded edge to edge; the screen's own widgets keep to the reference area.
    if (shade.w > 0)
        Panel("Shade", screen, {{0.5f, 0.5f}, {0, 0}, Canvas::kReferenceSize * kShadeReach}, shade, "rect");
    return screen;
}

Text* UiKit::Label(const std::string& name, SceneObject* parent, const Place& place, const std::string& text,
                   float fontSize, glm::vec4 color, TextAlignment alignment) {
    SceneObject* o = Placed(name, parent, place);
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    auto* outline = o->AddComponent<Outline>();
    outline->effectColor = {0.1f, 0.1f, 0.2f, 0.9f};
    outline->effectDistance = {fontSize * 0.05f, -fontSize * 0.05f};
    return label;
}

Image* UiKit::Picture(const std::string& name, SceneObject* parent, const Place& place, const std::string& shape,
                      glm::vec4 color) {
    SceneObject* o = Placed(name, parent, place);
    auto* image = o->AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    return image;
}

Button* UiKit::ButtonWithLabel(const std::string& handlerName, SceneObject* parent, const Place& place,
                               const std::string& label, glm::vec4 color, std::function<void()> handler,
                               float fontSize) {
    SceneObject* o = Panel(handlerName, parent, place, color, "rounded");
    auto* button = o->AddComponent<Button>();
    button->Bind(handlerName, std::move(handler));
    if (!label.empty()) Label("Label", o, {{0.5f, 0.5f}, {0, 4}, place.size}, label, fontSize);
    return button;
}

SceneObject* UiKit::Screen(const char* name, SceneObject& canvas, bool shownAtStart, glm::vec4 shade) {
    SceneObject* panel = FullScreen(name, &canvas, shade);
    panel->SetActive(shownAtStart);
    return panel;
}

SceneObject* UiKit::Card(SceneObject* screen, const std::string& title, glm::vec4 color) {
    SceneObject* card = Panel("Card", screen, {{0.5f, 0.5f}, {0, 60}, {900, 1000}}, {1, 1, 1, 0.97f});
    Panel("Header", card, {{0.5f, 1.0f}, {0, -90}, {900, 180}}, color);
    Label("Title", card, {{0.5f, 1.0f}, {0, -90}, {860, 160}}, title, 72);  // the longest title still fits on one line
    return card;
}

}  // namespace rv

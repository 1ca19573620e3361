/*
 * Keeps plain pointers to the registered canvases and buttons and turns a press and release into
 * one Button::Press. A hit test goes through the outermost canvases from the last drawn to the
 * first, and within each one visits children before their parent, so the first widget that catches
 * the point decides the result. A `blocked` flag passed down the walk tells "nothing here" from
 * "something here took the tap", and the second ends the search. Hit testing works in canvas
 * units; the conversions at the end relate those to window pixels.
 */
#include "engine/UiInput.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"

namespace rv {

namespace {
// The first component of each widget role on an object, as GetComponent would find them, in one
// look at its components and without a cast: a tap tests every widget of the screens shown.
struct WidgetParts {
    Canvas* canvas = nullptr;
    const UiRect* rect = nullptr;
    const Graphic* graphic = nullptr;
    Button* button = nullptr;

    // The role bits stand in for a dynamic cast: the static_casts below check nothing, so a
    // component may carry a role bit only if it really is of that type. The null tests keep the
    // first component of each role when an object has several.
    explicit WidgetParts(const SceneObject& object) {
        for (const auto& owned : object.Components()) {
            Component* c = owned.get();
            const uint8_t roles = c->UiRoles();
            if (roles == 0) continue;
            if ((roles & Component::kCanvasRole) && !canvas) canvas = static_cast<Canvas*>(c);
            if ((roles & Component::kUiRectRole) && !rect) rect = static_cast<const UiRect*>(c);
            if ((roles & Component::kGraphicRole) && !graphic) graphic = static_cast<const Graphic*>(c);
            if ((roles & Component::kButtonRole) && !button) button = static_cast<Button*>(c);
        }
    }
};
}  // namespace

void UiInput::Register(Canvas& canvas) { canvases_.push_back(&canvas); }
void UiInput::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }
void UiInput::Register(Button& button) { buttons_.push_back(&button); }
void UiInput::Unregister(Button& button) { std::erase(buttons_, &button); }

std::vector<Canvas*> UiInput::CanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    CanvasesInDrawOrder(roots);
    return roots;
}

void UiInput::CanvasesInDrawOrder(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : canvases_) {
        bool nested = false;
        for (SceneObject* up = c->Object().Parent(); up && !nested; up = up->Parent())
            nested = up->FirstWithUiRole(Component::kCanvasRole);
        // A nested canvas is left out because the walk from its outermost canvas reaches it as a
        // child; listing it here as well would visit it twice and rank it by its own order.
        if (nested) continue;
        // After every canvas of the same order: equal orders keep the order they came in.
        auto at = std::upper_bound(roots.begin(), roots.end(), c->sortOrder,
                                   [](int order, const Canvas* other) { return order < other->sortOrder; });
        // With orders 0 and 1 already listed, another 0 goes between them, so it is drawn over the
        // first 0 and is tried before it by a hit test.
        roots.insert(at, c);
    }
}

Button* UiInput::HitInSubtree(SceneObject& object, glm::vec2 point, bool& blocked,
                              const UiRect::Resolved* parentRect) const {
    if (!object.ActiveInHierarchy()) return nullptr;
    const WidgetParts parts(object);
    // A canvas that is off hides its whole subtree from taps, nested canvases included, and leaves
    // `blocked` alone so that widgets behind it can still be hit.
    if (const Canvas* canvas = parts.canvas; canvas && (!canvas->drawLayerEnabled || !canvas->Enabled()))
        return nullptr;
    const UiRect* rect = parts.rect;
    UiRect::Resolved resolved;
    if (rect) resolved = rect->ResolveWithin(parentRect);
    // Children are drawn after their parent, so they are above it: look at them first.
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        // An object without a rectangle hands null down, so its children resolve against the
        // canvas reference size, not against a rectangle further up.
        if (Button* hit = HitInSubtree(*object.GetChild(i), point, blocked, rect ? &resolved : nullptr)) return hit;
        if (blocked) return nullptr;
    }
    // Tested only after the children, so a child that sticks out of its parent's rectangle can
    // still be tapped there.
    if (!rect || !resolved.Contains(point)) return nullptr;
    const Graphic* graphic = parts.graphic;
    Button* button = parts.button;
    // Being under the finger is not enough: a widget with neither an enabled tap-catching graphic
    // nor an enabled button lets the tap through to what lies below.
    const bool catches = (graphic && graphic->Enabled() && graphic->catchesTaps) || (button && button->Enabled());
    if (!catches) return nullptr;
    // The tap lands here; it goes to the nearest button at or above this widget.
    for (SceneObject* o = &object; o; o = o->Parent()) {
        const WidgetParts above(*o);
        // A disabled button is passed over and the climb goes on; an enabled one that is not
        // interactable ends it, so the tap is swallowed and does not reach a button further up.
        if (Button* b = above.button; b && b->Enabled()) {
            if (b->interactable) return b;
            break;
        }
        // Checked after the button, so a button on the canvas object itself still counts, but the
        // tap does not climb out of a nested canvas.
        if (above.canvas) break;
    }
    blocked = true;
    return nullptr;
}

Button* UiInput::HitTest(glm::vec2 point) const {
    CanvasesInDrawOrder(hitOrder_);
    for (auto it = hitOrder_.rbegin(); it != hitOrder_.rend(); ++it) {
        bool blocked = false;
        // A canvas lays itself out on its own, whatever rectangle it sits under.
        if (Button* hit = HitInSubtree((*it)->Object(), point, blocked, nullptr)) return hit;
        // A shield on an upper canvas also covers the canvases drawn before it.
        if (blocked) return nullptr;
    }
    return nullptr;
}

void UiInput::HandlePointer(const Input& input) {
    // A press on empty space or on a shield stores null, so sliding onto a button before letting
    // go does not fire it. Press is handled before release, so both arriving in one call still
    // make a tap.
    if (input.Pressed()) pressed_ = HitTest(input.Position());
    if (!input.Released()) return;
    Button* pressed = pressed_.Get();
    // Cleared before the handler runs, so the press is already over by the time the handler does
    // its work.
    pressed_ = nullptr;
    if (pressed && HitTest(input.Position()) == pressed) pressed->Press();
}

// Several buttons may share a handler name: the first registered one that is active in the
// hierarchy wins, and an inactive one is returned only when there is no active match.
Button* UiInput::FindButton(const std::string& handlerName) const {
    Button* inactiveMatch = nullptr;
    for (Button* b : buttons_) {
        if (b->handlerName != handlerName) continue;
        if (b->Object().ActiveInHierarchy()) return b;
        if (!inactiveMatch) inactiveMatch = b;
    }
    return inactiveMatch;
}

bool UiInput::TapButtonByName(const std::string& handlerName) {
    Button* button = FindButton(handlerName);
    const UiRect* rect = button ? button->Object().GetComponent<UiRect>() : nullptr;
    if (!rect || !button->Object().ActiveInHierarchy()) return false;
    // Fails when another widget covers the centre or the button is not interactable. A label on
    // the button does no harm, since the hit test climbs from it to the button.
    if (HitTest(rect->Resolve().Center()) != button) return false;
    button->Press();
    return true;
}

// The smaller ratio makes the whole canvas fit. A window twice the reference width and three times
// its height gives 2, leaving a bar of half the reference height above and below.
float UiInput::CanvasScale() const {
    return std::min(screen_.x / Canvas::kReferenceSize.x, screen_.y / Canvas::kReferenceSize.y);
}

glm::vec2 UiInput::CanvasToScreen(glm::vec2 c) const {
    const float s = CanvasScale();
    const glm::vec2 offset = (screen_ - Canvas::kReferenceSize * s) * 0.5f;
    // Canvas y grows upwards and screen y downwards, hence the subtraction: canvas (0, 0) lands at
    // the bottom-left corner of the fitted area.
    return {offset.x + c.x * s, screen_.y - (offset.y + c.y * s)};
}

// The exact inverse of CanvasToScreen, so the two must change together. Points in the bars come
// out below 0 or beyond the reference size.
glm::vec2 UiInput::ScreenToCanvas(glm::vec2 p) const {
    const float s = CanvasScale();
    const glm::vec2 offset = (screen_ - Canvas::kReferenceSize * s) * 0.5f;
    return {(p.x - offset.x) / s, (screen_.y - p.y - offset.y) / s};
}

}  // namespace rv

#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

class Canvas;

// A rectangle in its parent's rectangle: the anchor is a point of the parent (0..1 on each
// axis), position (plus the transform's local x and y) the offset from it to this rectangle's pivot, and the object's
// local scale scales the rectangle about the pivot (so a widget at scale 0 has no area).
class UiRect final : public Component {
public:
    UiRect() {
        RunsNoFrameHooks();
        TakesUiRole(kUiRectRole);
    }
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};

    struct Resolved {
        glm::vec2 min{0}, size{0};
        glm::vec2 scale{1};  // accumulated scale, for text and outlines
        glm::vec2 pivotPoint{0};
        float rotationDegrees = 0;
        bool Contains(glm::vec2 p) const {
            return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
                   p.y <= min.y + size.y;
        }
        glm::vec2 Center() const { return min + size * 0.5f; }
    };

    // The rectangle in canvas units.
    Resolved Resolve() const;
    // The same, given what Resolve gives for the parent's rectangle (null when the parent has
    // none), so that a walk down the tree resolves each rectangle once.
    Resolved ResolveWithin(const Resolved* parentRect) const;
    // The canvas this rectangle is drawn on, or null.
    Canvas* OwningCanvas() const;
    // False when this or any canvas above it has its drawing layer off.
    bool IsShownByCanvases() const;

    // Convenience for content code: place a rectangle in one call.
    UiRect& Place(glm::vec2 anchorAt, glm::vec2 offset, glm::vec2 rectSize, glm::vec2 pivotAt = glm::vec2(0.5f));
};

}  // namespace rv

/*
 * Works out where a widget lies on its canvas by combining its anchor, pivot, size and offset with
 * the resolved rectangle of its parent. Resolve climbs the parents by recursion, while
 * ResolveWithin does a single step for callers already walking down; both must give the same
 * answer. Nothing is cached, so changed fields show in the next call.
 */
#include "engine/UiRect.h"

#include "engine/Canvas.h"
#include "engine/SceneObject.h"

namespace rv {

UiRect::Resolved UiRect::Resolve() const {
    SceneObject* up = Object().Parent();
    const UiRect* parentRect = up ? up->GetComponent<UiRect>() : nullptr;
    if (!parentRect || Object().GetComponent<Canvas>()) return ResolveWithin(nullptr);
    const Resolved parent = parentRect->Resolve();
    return ResolveWithin(&parent);
}

UiRect::Resolved UiRect::ResolveWithin(const Resolved* parentRect) const {
    // A canvas lays itself out on the reference size whatever it sits under.
    Resolved parent;
    parent.size = Canvas::kReferenceSize;
    // Otherwise `parent` keeps its defaults: corner at 0, scale 1, no rotation.
    if (parentRect && !Object().FirstWithUiRole(kCanvasRole)) parent = *parentRect;

    const Transform& t = GetTransform();
    Resolved r;
    r.scale = parent.scale * glm::vec2(t.LocalScale());
    // The transform's own local position moves a widget too, as animations of labels do.
    r.pivotPoint = parent.min + anchor * parent.size + (position + glm::vec2(t.LocalPosition())) * parent.scale;
    // A mirrored widget (negative scale) keeps a positive size here, while `scale` keeps the sign.
    // Example: in a 200x100 parent at 0 with scale 1, anchor and pivot 0.5, position (10, 0), size
    // (40, 20) and local scale 2 give pivot point (110, 50), size (80, 40) and min (70, 30).
    r.size = size * glm::abs(r.scale);
    r.min = r.pivotPoint - pivot * r.size;
    // Rotation is only added up and carried along; `min` and `size` describe the unrotated
    // rectangle, which is what Contains tests.
    r.rotationDegrees = parent.rotationDegrees + t.LocalEulerAngles().z;
    return r;
}

Canvas* UiRect::OwningCanvas() const {
    for (SceneObject* o = &Object(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

bool UiRect::IsShownByCanvases() const {
    bool any = false;
    for (SceneObject* o = &Object(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) {
            // Keeps climbing after the first canvas, because an outer one that is off hides the
            // nested ones too. A widget under no canvas counts as not shown.
            any = true;
            if (!canvas->drawLayerEnabled || !canvas->Enabled()) return false;
        }
    return any;
}

UiRect& UiRect::Place(glm::vec2 anchorAt, glm::vec2 offset, glm::vec2 rectSize, glm::vec2 pivotAt) {
    anchor = anchorAt;
    position = offset;
    size = rectSize;
    pivot = pivotAt;
    return *this;
}

}  // namespace rv

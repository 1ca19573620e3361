#include "game/shop/TrainIcon.h"

#include <algorithm>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"

namespace rv {

namespace {
// A margin inside the holder, so the icon does not touch its edges.
constexpr float kFill = 0.9f;

void RemoveShownIcon(SceneObject& holder) {
    for (SceneObject* child : holder.Children()) {
        if (child->Name() != TrainIcon::kObjectName || child->IsDestroyed()) continue;
        child->SetActive(false);  // gone from this frame's drawing already
        holder.GetRuntime().Destroy(child);
    }
}

void FitInto(SceneObject& icon, const SceneObject& holder) {
    const UiRect* iconRect = icon.GetComponent<UiRect>();
    const UiRect* holderRect = holder.GetComponent<UiRect>();
    if (!iconRect || !holderRect || iconRect->size.x <= 0 || iconRect->size.y <= 0) return;
    const float scale = kFill * std::min(holderRect->size.x / iconRect->size.x, holderRect->size.y / iconRect->size.y);
    icon.GetTransform().SetLocalScale({scale, scale, 1});
}
}  // namespace

bool TrainIcon::ShowIn(SceneObject& holder, const std::string& trainItemName) {
    RemoveShownIcon(holder);
    const ObjectTemplate* icon = Resources::Load(kPathPrefix + trainItemName);
    if (!icon) return false;
    SceneObject* shown = holder.GetRuntime().Instantiate(*icon, &holder);
    if (!shown) return false;
    shown->SetName(kObjectName);
    FitInto(*shown, holder);
    if (const Graphic* own = holder.GetComponent<Graphic>()) SetAlpha(*shown, own->color.w);
    return true;
}

void TrainIcon::SetAlpha(SceneObject& holder, float alpha) {
    std::vector<Graphic*> graphics;
    holder.GetComponentsInChildren(graphics, true);
    for (Graphic* g : graphics) g->color.w = alpha;
}

}  // namespace rv

#include "game/shop/TrainIcon.h"

#include <algorithm>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"

namespace rv {

namespace {
// A margin inside the holder, so the icon does not touch its edges.
constexpr float kFill = 0.9f;
// What the holders lie on: the white tiles of the shop and the white card of the offer.
constexpr glm::vec3 kGround{1, 1, 1};

void Remove(SceneObject& holder, const char* name) {
    for (SceneObject* child : holder.Children()) {
        if (child->Name() != name || child->IsDestroyed()) continue;
        child->SetActive(false);  // gone from this frame's drawing already
        holder.GetRuntime().Destroy(child);
    }
}

SceneObject* LiveChild(const SceneObject& holder, const char* name) {
    for (SceneObject* child : holder.Children())
        if (child->Name() == name && !child->IsDestroyed() && child->ActiveSelf()) return child;
    return nullptr;
}

void FitInto(SceneObject& icon, const SceneObject& holder) {
    const UiRect* iconRect = icon.GetComponent<UiRect>();
    const UiRect* holderRect = holder.GetComponent<UiRect>();
    if (!iconRect || !holderRect || iconRect->size.x <= 0 || iconRect->size.y <= 0) return;
    const float scale = kFill * std::min(holderRect->size.x / iconRect->size.x, holderRect->size.y / iconRect->size.y);
    icon.GetTransform().SetLocalScale({scale, scale, 1});
}

// The veil lies over the holder's whole picture, in the holder's own shape, last of its children.
Image& AddVeil(SceneObject& holder) {
    SceneObject* veil = SceneObject::Create(TrainIcon::kVeilName, &holder);
    const UiRect* holderRect = holder.GetComponent<UiRect>();
    veil->AddComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, holderRect ? holderRect->size : glm::vec2(0));
    auto* image = veil->AddComponent<Image>();
    if (const Image* own = holder.GetComponent<Image>()) image->shape = own->shape;
    image->color = glm::vec4(kGround, 0);
    image->catchesTaps = false;  // a tap on the picture belongs to the button under it
    return *image;
}
}  // namespace

bool TrainIcon::ShowIn(SceneObject& holder, const std::string& trainItemName) {
    const float alpha = Alpha(holder);
    Remove(holder, kObjectName);
    Remove(holder, kVeilName);
    const ObjectTemplate* icon = Resources::Load(kPathPrefix + trainItemName);
    SceneObject* shown = icon ? holder.GetRuntime().Instantiate(*icon, &holder) : nullptr;
    if (shown) {
        shown->SetName(kObjectName);
        FitInto(*shown, holder);
    }
    AddVeil(holder);
    SetAlpha(holder, alpha);
    return shown != nullptr;
}

void TrainIcon::SetAlpha(SceneObject& holder, float alpha) {
    if (Graphic* own = holder.GetComponent<Graphic>()) own->color.w = 1;
    if (SceneObject* veil = LiveChild(holder, kVeilName)) veil->GetComponent<Image>()->color.w = 1 - alpha;
}

float TrainIcon::Alpha(const SceneObject& holder) {
    if (const SceneObject* veil = LiveChild(holder, kVeilName)) return 1 - veil->GetComponent<Image>()->color.w;
    const Graphic* own = holder.GetComponent<Graphic>();
    return own ? own->color.w : 1;
}

}  // namespace rv

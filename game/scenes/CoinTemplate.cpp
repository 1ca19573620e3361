/*
 * Builds the coin as a root that carries the pick-up and its trigger volume, with a separate child
 * for the spinning disc and rim. Register files the builder under the coin's path, so the tree is
 * made by Build and not at registration.
 */
#include "game/scenes/CoinTemplate.h"

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SphereCollider.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"
#include "game/track/Passenger.h"
#include "game/train/RotationScript.h"

namespace rv {

namespace {
constexpr float kRadius = 0.3f, kThickness = 0.07f, kHeight = 0.7f;
}  // namespace

void CoinTemplate::Register() { Resources::Register(kPath, &Build); }

SceneObject* CoinTemplate::Build() {
    SceneObject* root = SceneObject::Create("Coin");
    auto* pickUp = root->AddComponent<Passenger>();
    pickUp->isGift = true;
    auto* volume = root->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    // Wider than the 0.3 disc, so the trigger reaches from 0.25 to 1.15 above the root.
    volume->SetRadius(0.45f);
    volume->SetCenter({0, kHeight, 0});
    // The one look, shown when the coin starts; it stands on its edge and spins about y.
    SceneObject* look = Models::Group("Look", root, {0, kHeight, 0});
    Models::Part("Disc", look, MeshCache::Cylinder(kRadius, kThickness, 18), Models::Hex(0xfcc419), {}, {90, 0, 0});
    // Narrower than the disc but 0.02 thicker, so its faces stand clear of the disc's instead of
    // flickering in the same plane.
    Models::Part("Rim", look, MeshCache::Cylinder(kRadius * 0.7f, kThickness + 0.02f, 18), Models::Hex(0xf59f00), {},
                 {90, 0, 0});
    auto* spin = look->AddComponent<RotationScript>();
    spin->rotationAxis = {0, 1, 0};
    spin->rotationSpeed = kSpinDegreesPerSecond;
    look->SetActive(false);
    return root;
}

}  // namespace rv

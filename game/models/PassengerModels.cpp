/*
 * Builds simple people and gift boxes. Person and DroppingLook both go through Figure, which picks
 * a row of kPeople, scales the figure, adds the body parts and lets ExtraFor add the prop;
 * GiftLook does the like through GiftBox and kGifts. Passenger, Gift and DroppingPassenger make
 * only empty groups, so a look has to be added under them before there is anything to see.
 */
#include "game/models/PassengerModels.h"

#include <array>
#include <string>

#include "engine/SceneObject.h"
#include "game/models/MeshCache.h"
#include "game/models/Models.h"

namespace rv {

namespace {

enum class Extra { None, Hat, Suitcase, Backpack, Cap, Scarf };

struct Look {
    unsigned shirt, trousers, skin, hair;
    Extra extra;
};

// The array's size is kLooks: raising that without adding rows still compiles and gives the new
// looks all-zero colours and no prop.
constexpr std::array<Look, PassengerModels::kLooks> kPeople{{
    {0xff6b6b, 0x2f3e66, 0xf2c29b, 0x3b2a20, Extra::None},
    {0x4dabf7, 0x3d3d3d, 0xc68642, 0x111111, Extra::Hat},
    {0x51cf66, 0x5c4033, 0xffdbac, 0xd9a441, Extra::Suitcase},
    {0xffd43b, 0x1c5d99, 0x8d5524, 0x222222, Extra::Backpack},
    {0xcc5de8, 0x2b2b2b, 0xe0ac69, 0x7a4a24, Extra::Cap},
    {0xff922b, 0x495057, 0xf1c27d, 0x1a1a1a, Extra::Scarf},
}};

void ExtraFor(SceneObject* figure, const Look& look) {
    // Hat, cap and backpack take this darkened shirt colour; the suitcase and the scarf have fixed
    // colours instead.
    const glm::vec4 accent = Models::Darker(Models::Hex(look.shirt), 0.45f);
    switch (look.extra) {
        case Extra::Hat:
            Models::Part("HatBrim", figure, MeshCache::Cylinder(0.2f, 0.03f, 10), accent, {0, 1.08f, 0});
            Models::Part("HatTop", figure, MeshCache::Cylinder(0.12f, 0.16f, 10), accent, {0, 1.16f, 0});
            break;
        case Extra::Suitcase:
            Models::Part("Suitcase", figure, MeshCache::Box({0.1f, 0.26f, 0.34f}), Models::Hex(0x8b5a2b),
                         {0.33f, 0.2f, 0});
            break;
        case Extra::Backpack:
            // Behind the back, as figures face +z. The pack begins at -0.15, inside the shirt's
            // radius of 0.17, so no gap shows.
            Models::Part("Backpack", figure, MeshCache::Box({0.3f, 0.32f, 0.14f}), accent, {0, 0.6f, -0.22f});
            break;
        case Extra::Cap:
            Models::Part("Cap", figure, MeshCache::Sphere(0.15f, 10, 6), accent, {0, 1.02f, 0});
            Models::Part("Peak", figure, MeshCache::Box({0.2f, 0.03f, 0.14f}), accent, {0, 0.99f, 0.17f});
            break;
        case Extra::Scarf:
            Models::Part("Scarf", figure, MeshCache::Cylinder(0.16f, 0.07f, 10), Models::Hex(0xe03131), {0, 0.81f, 0});
            break;
        case Extra::None:
            break;
    }
}

SceneObject* Figure(int look, SceneObject* parent, float size) {
    // Adding kLooks after the first remainder brings negative numbers into range: -1 gives (-1 +
    // 6) % 6 = 5. The group's name below keeps the number as passed.
    const Look& l = kPeople[static_cast<size_t>((look % PassengerModels::kLooks + PassengerModels::kLooks) %
                                                PassengerModels::kLooks)];
    SceneObject* figure = Models::Group("Look" + std::to_string(look), parent);
    // Scaling the group lets the parts below keep the same coordinates at either size.
    figure->GetTransform().SetLocalScale(glm::vec3(size));
    const glm::vec4 shirt = Models::Hex(l.shirt), skin = Models::Hex(l.skin);
    Models::Part("Legs", figure, MeshCache::Box({0.26f, 0.34f, 0.16f}), Models::Hex(l.trousers), {0, 0.17f, 0});
    // The shirt ends at 0.56 + 0.23 = 0.79, exactly where the head begins (0.93 - 0.14).
    Models::Part("Shirt", figure, MeshCache::Cylinder(0.17f, 0.46f, 10), shirt, {0, 0.56f, 0});
    const auto arm = MeshCache::Box({0.08f, 0.4f, 0.09f});
    // The 10 degree turns swing the lower ends of the arms outwards, to about 0.255 from the
    // middle, where the hands are.
    Models::Part("ArmL", figure, arm, shirt, {-0.22f, 0.57f, 0}, {0, 0, -10});
    Models::Part("ArmR", figure, arm, shirt, {0.22f, 0.57f, 0}, {0, 0, 10});
    const auto hand = MeshCache::Sphere(0.05f, 6, 4);
    Models::Part("HandL", figure, hand, skin, {-0.26f, 0.36f, 0});
    Models::Part("HandR", figure, hand, skin, {0.26f, 0.36f, 0});
    Models::Part("Head", figure, MeshCache::Sphere(0.14f, 10, 6), skin, {0, 0.93f, 0});
    Models::Part("Hair", figure, MeshCache::Box({0.27f, 0.09f, 0.27f}), Models::Hex(l.hair), {0, 1.03f, -0.02f});
    // Eight parts and the group make nine objects, and the largest props add two: the 11 of
    // kMostObjectsInALook. Another part here means raising it.
    ExtraFor(figure, l);
    return figure;
}

constexpr std::array<std::array<unsigned, 2>, PassengerModels::kGiftLooks> kGifts{{
    {0xe03131, 0xffd43b},
    {0x4c6ef5, 0xffffff},
    {0x37b24d, 0xff6b6b},
}};

SceneObject* GiftBox(int look, SceneObject* parent) {
    // The index isn't checked, so `look` must already be 0 to 2; GiftLook wraps it first.
    const auto& [box, ribbon] = kGifts[static_cast<size_t>(look)];
    const glm::vec4 ribbonColour = Models::Hex(ribbon);
    SceneObject* gift = Models::Group("Gift" + std::to_string(look), parent);
    constexpr float kSide = 0.5f;
    Models::Part("Box", gift, MeshCache::Box(glm::vec3(kSide)), Models::Hex(box), {0, kSide * 0.5f, 0});
    Models::Part("RibbonX", gift, MeshCache::Box({kSide + 0.02f, kSide + 0.02f, 0.1f}), ribbonColour,
                 {0, kSide * 0.5f, 0});
    Models::Part("RibbonZ", gift, MeshCache::Box({0.1f, kSide + 0.02f, kSide + 0.02f}), ribbonColour,
                 {0, kSide * 0.5f, 0});
    const auto loop = MeshCache::Box({0.2f, 0.12f, 0.06f});
    Models::Part("Bow", gift, loop, ribbonColour, {-0.08f, kSide + 0.06f, 0}, {0, 30, 25});
    Models::Part("Bow", gift, loop, ribbonColour, {0.08f, kSide + 0.06f, 0}, {0, -30, -25});
    return gift;
}

}  // namespace

SceneObject* PassengerModels::Person(int look, SceneObject* parent) { return Figure(look, parent, 1.0f); }

SceneObject* PassengerModels::Passenger(SceneObject* parent) { return Models::Group("Passenger", parent); }

SceneObject* PassengerModels::Gift(SceneObject* parent) { return Models::Group("GiftPassenger", parent); }

SceneObject* PassengerModels::GiftLook(int look, SceneObject* parent) {
    return GiftBox((look % kGiftLooks + kGiftLooks) % kGiftLooks, parent);
}

SceneObject* PassengerModels::DroppingPassenger(SceneObject* parent) {
    SceneObject* root = Models::Group("DroppingPassenger", parent);
    Models::Group("Person", root);
    return root;
}

SceneObject* PassengerModels::DroppingLook(int look, SceneObject* parent) {
    // 1 / 0.22 is about 4.55, so a figure 1.1 tall is built 5 tall and is 1.1 again under a parent
    // scaled by 0.22.
    return Figure(look, parent, 1.0f / kDroppingGrownScale);
}

}  // namespace rv

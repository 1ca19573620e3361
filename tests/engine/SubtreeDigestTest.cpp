/*
 * Checks SubtreeDigest::Of from both sides: layouts built alike must give equal digests, and each
 * single edit in a table must give a different one. Street builds its objects and mesh anew from
 * fixed values on every call, so two streets share no state and an edit to one leaves the next
 * untouched.
 */
#include "engine/SubtreeDigest.h"

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace rv {
namespace {

// A street in miniature: a block with a coloured wall mesh and a lamp beside it.
SceneObject* Street() {
    SceneObject* street = SceneObject::Create("City");
    // The block is created before the lamp, and the second test relies on that order when it takes
    // child 0 as the block and child 1 as the lamp.
    SceneObject* block = SceneObject::Create("Building", street);
    block->GetTransform().SetLocalPosition({4.0f, 0.0f, 12.5f});
    auto wall = std::make_shared<Mesh>();
    wall->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 3, 0}});
    block->AddComponent<MeshRenderer>(wall, std::vector<Material>{{"", {0.9f, 0.8f, 0.6f, 1.0f}, ""}});
    SceneObject* lamp = SceneObject::Create("LampPost", street);
    lamp->GetTransform().SetLocalPose({-2.0f, 0.0f, 7.0f}, EulerToQuat({0, 180, 0}));
    return street;
}

TEST(SubtreeDigest, TheSameLayoutGivesTheSameSixteenDigits) {
    Runtime rt;
    // The two digests come from separately built streets, so nothing tied to one instance, such as
    // an address, may enter them.
    const std::string first = SubtreeDigest::Of(*Street());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(SubtreeDigest::Of(*Street()), first);
}

TEST(SubtreeDigest, AnyChangeToThePlacingChangesIt) {
    struct Case {
        const char* change;
        std::function<void(SceneObject& street)> apply;
    };
    auto block = [](SceneObject& street) { return street.Children()[0]; };
    auto lamp = [](SceneObject& street) { return street.Children()[1]; };
    const Case cases[] = {
        {"a position one float step along",
         [&](SceneObject& s) {
             Transform& t = block(s)->GetTransform();
             // From 12.5 the next float up is about 0.00000095 away, so a digest made from rounded
             // decimals would miss this move.
             t.SetLocalPosition({t.LocalPosition().x, 0.0f, std::nextafter(12.5f, 13.0f)});
         }},
        {"a turn",
         [&](SceneObject& s) {
             lamp(s)->GetTransform().SetLocalRotation(EulerToQuat({0, 179, 0}));
         }},
        {"a scale",
         [&](SceneObject& s) {
             lamp(s)->GetTransform().SetLocalScale({1, 1.5f, 1});
         }},
        {"another name", [&](SceneObject& s) { lamp(s)->SetName("Tree"); }},
        {"switched off", [&](SceneObject& s) { lamp(s)->SetActive(false); }},
        {"another colour",
         [&](SceneObject& s) { block(s)->GetComponent<MeshRenderer>()->materials[0].colour.x = 0.5f; }},
        {"a vertex moved",
         [&](SceneObject& s) {
             auto& mesh = block(s)->GetComponent<MeshRenderer>()->mesh;
             std::vector<glm::vec3> positions = mesh->Positions();
             positions[2].y = 3.5f;
             mesh->SetPositions(positions);
         }},
        {"one more object", [&](SceneObject& s) { SceneObject::Create("Tree", &s); }},
        {"the same objects in another order",
         [&](SceneObject& s) {
             // The pointer is fetched before detaching, because child 0 is then the lamp.
             // Attaching again puts the block last: block, lamp becomes lamp, block.
             SceneObject* first = block(s);
             first->SetParent(nullptr, false);
             first->SetParent(&s, false);
         }},
    };
    Runtime rt;
    const std::string unchanged = SubtreeDigest::Of(*Street());
    for (const Case& c : cases) {
        SceneObject* street = Street();
        c.apply(*street);
        EXPECT_NE(SubtreeDigest::Of(*street), unchanged) << c.change;
    }
}

}  // namespace
}  // namespace rv

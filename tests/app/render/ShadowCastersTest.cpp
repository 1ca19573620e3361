// Which drawn parts throw a shadow, and as whose part, followed through a scene whose tree
// changes between frames.
#include <gtest/gtest.h>

#include "app/render/ShadowCasters.h"
#include "engine/Body.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"

namespace rv {
namespace {

// Runs without a GL context: the bounds of one hand-filled box stand in for every renderer's
// upload, so nothing is sent to the GPU.
struct ShadowCastersTest : ::testing::Test {
    Runtime rt;
    ShadowCasters casters;
    GpuMeshCache::GpuMesh unitBox;

    void SetUp() override { unitBox.boundsMax = glm::vec3(1); }
    // One frame's gathering: every listed renderer counted, as the scene renderer does it.
    size_t CastersThisFrame() {
        // The casters object is kept from frame to frame, so the last frame's parts must go before
        // the new ones are counted.
        casters.Clear();
        for (const MeshRenderer* renderer : rt.Drawing().MeshRenderers())
            casters.Add(*renderer, rt.Drawing().HierarchyVersion(), unitBox,
                        renderer->Object().GetTransform().LocalToWorld());
        return casters.Count();
    }
};

// The count is of casters, not renderers: a part counts towards the object directly below a Body,
// or towards an object tagged as an obstacle.
TEST_F(ShadowCastersTest, APartFollowsItsObjectToANewParentATagAndABody) {
    SceneObject* train = SceneObject::Create("train");
    train->AddComponent<Body>();
    SceneObject* car = SceneObject::Create("car", train);
    SceneObject* roof = SceneObject::Create("roof", car);
    roof->AddComponent<MeshRenderer>();
    SceneObject* crate = SceneObject::Create("crate");
    crate->AddComponent<MeshRenderer>();
    EXPECT_EQ(CastersThisFrame(), 1u) << "the car; the crate belongs to nothing";
    EXPECT_EQ(CastersThisFrame(), 1u) << "and again in the next frame";

    roof->SetParent(crate);
    EXPECT_EQ(CastersThisFrame(), 0u) << "the roof left the train";

    crate->SetTag("Obstacle");
    // Two renderers, one caster: the roof counts as part of the crate.
    EXPECT_EQ(CastersThisFrame(), 1u) << "the crate, with the roof on it, is an obstacle now";

    crate->SetTag("Untagged");
    SceneObject* cart = SceneObject::Create("cart");
    crate->SetParent(cart);
    EXPECT_EQ(CastersThisFrame(), 0u);
    // Neither the crate nor its parent changes here, only the components of the cart above it, and
    // the answer must still change from 0 to 1.
    cart->AddComponent<Body>();
    EXPECT_EQ(CastersThisFrame(), 1u) << "the crate is a car of the cart now";
}

}  // namespace
}  // namespace rv

// A train's icon in its holder: fitted, and faded as one picture, so that a locked train's
// overlapping parts never show through each other.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"
#include "game/scenes/TrainIconTemplate.h"
#include "game/shop/TrainIcon.h"

namespace rv {
namespace {

// The holder's alpha before an icon is shown. The veil must then cover the rest: 1 - 0.45 = 0.55.
constexpr float kFaded = 0.45f;

class TrainIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A body with a round nose over it: two parts that overlap.
        TrainSideView::Drawing drawing;
        // Read as centre and size, the body spans x from -2 to 1 and the nose from 0 to 2. They
        // share the strip from 0 to 1, where a faded nose would let the body show through.
        drawing.size = {4, 1.5f};
        drawing.shapes = {{{-0.5f, 0}, {3, 1.5f}, false, {1, 0, 0, 1}}, {{1, 0}, {2, 1.5f}, true, {1, 0, 0, 1}}};
        // The drawing is captured by value because the builder is kept after SetUp has returned
        // and its locals are gone.
        Resources::Register(std::string(TrainIcon::kPathPrefix) + "overlapping",
                            [drawing] { return TrainIconTemplate::Build(drawing); });
        rt.Build([&] {
            holder = SceneObject::Create("Holder");
            holder->AddComponent<UiRect>()->size = {250, 170};
            auto* image = holder->AddComponent<Image>();
            image->shape = "rounded";
            image->color = {0.62f, 0.82f, 1.0f, kFaded};
        });
    }
    // Resources is shared by the whole process, so the registered icon would otherwise still be
    // there for later tests.
    void TearDown() override { Resources::Clear(); }

    std::vector<Image*> Parts() const {
        std::vector<Image*> parts;
        if (SceneObject* icon = holder->FindChild(TrainIcon::kObjectName)) icon->GetComponentsInChildren(parts, true);
        return parts;
    }
    // Takes the last child, the one over all the others. It needs a holder with at least one
    // child, so call it only after an icon has been shown.
    const Image& Veil() const { return *holder->GetChild(holder->ChildCount() - 1)->GetComponent<Image>(); }

    Runtime rt;
    SceneObject* holder = nullptr;
};

TEST_F(TrainIconTest, AFadedIconIsDrawnOpaqueUnderAVeilOverTheWholeHolder) {
    ASSERT_TRUE(TrainIcon::ShowIn(*holder, "overlapping"));
    ASSERT_EQ(Parts().size(), 2u);
    for (const Image* part : Parts()) EXPECT_EQ(part->color.w, 1.0f) << "no part lets another show through";
    EXPECT_EQ(holder->GetComponent<Image>()->color.w, 1.0f);
    ASSERT_EQ(holder->ChildCount(), 2) << "the icon, then the veil over it";
    EXPECT_EQ(holder->GetChild(1)->Name(), TrainIcon::kVeilName);
    EXPECT_NEAR(Veil().color.w, 1 - kFaded, 1e-6);
    EXPECT_EQ(Veil().shape, "rounded") << "in the holder's own shape";
    EXPECT_EQ(holder->GetChild(1)->GetComponent<UiRect>()->size, glm::vec2(250, 170));
    EXPECT_FALSE(Veil().catchesTaps);
    // The fade reads back as 0.45 although the holder's own image is now at 1, so that image's
    // alpha no longer tells how faded the holder is.
    EXPECT_NEAR(TrainIcon::Alpha(*holder), kFaded, 1e-6);
    const float fit = holder->FindChild(TrainIcon::kObjectName)->GetTransform().LocalScale().x;
    EXPECT_NEAR(fit, 0.9f * 250 / TrainIconTemplate::kWidth, 1e-4) << "fitted to the holder's width";
}

TEST_F(TrainIconTest, UnlockingLiftsTheVeilAndAnotherIconKeepsTheFade) {
    ASSERT_TRUE(TrainIcon::ShowIn(*holder, "overlapping"));
    TrainIcon::SetAlpha(*holder, 1);
    // At full alpha the veil stays in place as the last child and is merely clear: 1 - 1 = 0.
    EXPECT_EQ(Veil().color.w, 0.0f);
    EXPECT_EQ(TrainIcon::Alpha(*holder), 1.0f);

    TrainIcon::SetAlpha(*holder, kFaded);
    // By now the holder's image is opaque, so the second icon has to take over the fade of 0.45
    // from what the first one left.
    ASSERT_TRUE(TrainIcon::ShowIn(*holder, "overlapping"));
    rt.Step(1.0 / 60);  // the icon and the veil shown before are gone at the end of the frame
    ASSERT_EQ(holder->ChildCount(), 2) << "one icon and one veil";
    EXPECT_NEAR(TrainIcon::Alpha(*holder), kFaded, 1e-6);
    EXPECT_FALSE(TrainIcon::ShowIn(*holder, "missing")) << "a train without an icon";
    EXPECT_NEAR(TrainIcon::Alpha(*holder), kFaded, 1e-6) << "the empty holder keeps its fade";
}

}  // namespace
}  // namespace rv

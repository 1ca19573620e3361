#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SubtreeDigest.h"
#include "game/flow/FinishLine.h"
#include "game/models/PassengerModels.h"
#include "game/track/ObjectPooler.h"
#include "game/track/Passenger.h"
#include "tests/game/scenes/ShippedGameScene.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

std::vector<Passenger*> PassengersOf(const Runtime& rt) {
    std::vector<Passenger*> waiting;
    for (const auto& object : rt.Objects())
        if (auto* passenger = object->GetComponent<Passenger>(); passenger && !object->IsDestroyed())
            waiting.push_back(passenger);
    return waiting;
}

// The number at the end of a look's name ("Look4", "Gift2"), or -1 when the name is not of that form.
int LookNumber(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

// The renderers' places in the drawing order, by object.
long DrawnPlaceOf(const std::vector<MeshRenderer*>& drawn, const SceneObject& object) {
    for (size_t i = 0; i < drawn.size(); ++i)
        if (&drawn[i]->Object() == &object) return static_cast<long>(i);
    return -1L;
}

// Each waiting person and gift of a shipped level wears one look once the level has started: the
// model's own figure or box, the same as a fresh one of that look, alive and shown; the other
// looks are never made. Made at the level's start, a look is still drawn among the level's parts
// where a look made with its passenger would be: after the track and before the city, which is
// built after every passenger.
class WaitingPassengers : public ::testing::TestWithParam<int> {};

TEST_P(WaitingPassengers, WearOneLookMadeFromTheModelsWhenTheLevelStartsDrawnWhereItWasKept) {
    Runtime rt;
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt, GetParam()));
    test::StepFrames(rt, 1);
    const std::vector<Passenger*> waiting = PassengersOf(rt);
    ASSERT_FALSE(waiting.empty());

    const std::vector<MeshRenderer*>& drawn = rt.Drawing().MeshRenderers();
    const SceneObject* rails = rt.FindObject("Rails");
    const SceneObject* ground = rt.FindObject("Ground");
    ASSERT_TRUE(rails && ground);
    const long track = DrawnPlaceOf(drawn, *rails), city = DrawnPlaceOf(drawn, *ground);
    ASSERT_GE(track, 0);
    ASSERT_GT(city, track);
    for (Passenger* passenger : waiting) {
        const SceneObject& root = passenger->Object();
        ASSERT_EQ(root.ChildCount(), 1) << root.Name() << " wears exactly one look";
        const SceneObject& look = *root.GetChild(0);
        EXPECT_TRUE(look.ActiveInHierarchy()) << root.Name();
        ASSERT_GT(look.ChildCount(), 0);
        for (const SceneObject* part : look.Children()) {
            const long place = DrawnPlaceOf(drawn, *part);
            ASSERT_GE(place, 0) << part->Name() << " is drawn";
            EXPECT_GT(place, track) << part->Name();
            EXPECT_LT(place, city) << part->Name();
        }
    }

    std::vector<int> worn(PassengerModels::kLooks, 0);
    for (Passenger* passenger : waiting) {
        const SceneObject& root = passenger->Object();
        const SceneObject& look = *root.GetChild(0);
        const int count = passenger->isGift ? PassengerModels::kGiftLooks : PassengerModels::kLooks;
        const int number = LookNumber(look.Name(), passenger->isGift ? "Gift" : "Look");
        ASSERT_GE(number, 0) << look.Name();
        ASSERT_LT(number, count) << look.Name();
        if (!passenger->isGift) ++worn[static_cast<size_t>(number)];
        SceneObject* fresh =
            passenger->isGift ? PassengerModels::GiftLook(number, nullptr) : PassengerModels::Person(number, nullptr);
        EXPECT_EQ(SubtreeDigest::Of(look), SubtreeDigest::Of(*fresh)) << look.Name() << " of " << root.Name();
        rt.Destroy(fresh);
    }
    int people = 0, looksWorn = 0;
    for (int times : worn) {
        people += times;
        looksWorn += times > 0 ? 1 : 0;
    }
    if (people >= 10) {
        EXPECT_GE(looksWorn, 3) << "the looks are picked among, not one for all";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WaitingPassengers, ::testing::Values(1, 14, 30));

int ObjectsIn(const SceneObject& root) {
    int count = 1;
    for (const SceneObject* child : root.Children()) count += ObjectsIn(*child);
    return count;
}

// The places kept for a look hold every look, so that none spills past them and draws elsewhere.
TEST(WaitingPassengerLooks, EachFitsThePlacesKeptForIt) {
    Runtime rt;
    for (int look = 0; look < PassengerModels::kLooks; ++look)
        EXPECT_LE(ObjectsIn(*PassengerModels::Person(look, nullptr)), PassengerModels::kMostObjectsInALook) << look;
    for (int look = 0; look < PassengerModels::kGiftLooks; ++look)
        EXPECT_LE(ObjectsIn(*PassengerModels::GiftLook(look, nullptr)), PassengerModels::kMostObjectsInALook) << look;
    for (int look = 0; look < PassengerModels::kDroppingLooks; ++look)
        EXPECT_LE(ObjectsIn(*PassengerModels::DroppingLook(look, nullptr)), PassengerModels::kMostObjectsInALook)
            << look;
}

// The pool of passengers who step off at the finish is made with the scene, before the level: a
// look made at a hand-out is drawn there, ahead of the track, and is the model's figure.
TEST(DroppingPassengerLooks, AreMadeAtAHandOutAndDrawnWhereThePoolWasMade) {
    Runtime rt;
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt, 1));
    test::StepFrames(rt, 1);
    ASSERT_TRUE(ObjectPooler::Instance);
    SceneObject* dropped =
        ObjectPooler::Instance->SpawnFromPool(FinishLine::kDroppingPassengerTag, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(dropped, nullptr);
    const SceneObject* looks = dropped->FindChild("Person");
    ASSERT_NE(looks, nullptr);
    ASSERT_EQ(looks->ChildCount(), 1) << "one look is made for one hand-out";
    const SceneObject& look = *looks->GetChild(0);
    const int number = LookNumber(look.Name(), "Look");
    ASSERT_GE(number, 0);
    ASSERT_LT(number, PassengerModels::kDroppingLooks - 1) << "the last look is never picked";
    SceneObject* fresh = PassengerModels::DroppingLook(number, nullptr);
    EXPECT_EQ(SubtreeDigest::Of(look), SubtreeDigest::Of(*fresh));
    rt.Destroy(fresh);

    const std::vector<MeshRenderer*>& drawn = rt.Drawing().MeshRenderers();
    const SceneObject* rails = rt.FindObject("Rails");
    ASSERT_NE(rails, nullptr);
    const long track = DrawnPlaceOf(drawn, *rails);
    ASSERT_GE(track, 0);
    for (const SceneObject* part : look.Children()) {
        const long place = DrawnPlaceOf(drawn, *part);
        ASSERT_GE(place, 0) << part->Name() << " is drawn";
        EXPECT_LT(place, track) << part->Name();
    }
}

}  // namespace
}  // namespace rv

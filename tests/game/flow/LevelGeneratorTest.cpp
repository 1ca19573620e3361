/*
 * Checks how the level flow turns a stored level number into a loaded level, a train, a city name
 * and a reward, and how the train grows during a run. Tests of loading first register templates
 * under resource paths and fill the store, then create the flow and step one frame, because the
 * loading happens in that frame. Scene objects are afterwards looked up by name to see what was
 * loaded. The train tests instead hang a hand-made locomotive and wagons on a flow that has
 * already started.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "game/flow/Level.h"
#include "game/flow/LevelGenerator.h"
#include "game/train/PathFollower.h"
#include "paths/PathCreator.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/LogCapture.h"

namespace rv {
namespace {

using test::FlowTest;
using test::LogCapture;

// Registers "Levels/Level<n>": a level root named "Level<n>" of the given length and kind.
void RegisterLevel(int number, bool isBonus = false, float length = 80) {
    // The builder runs later, when the flow loads the template, so it holds copies of the
    // arguments and not references to them.
    Resources::Register("Levels/Level" + std::to_string(number), [number, isBonus, length] {
        SceneObject* root = SceneObject::Create("Level" + std::to_string(number));
        auto* level = root->AddComponent<Level>();
        level->isBonusLevel = isBonus;
        level->levelLength = length;
        return root;
    });
}

class LevelFlowTest : public FlowTest {
protected:
    LevelFlowTest() {
        RegisterPlain("Trains/trainItem1", "trainItem1");
        RegisterPlain("Trains/trainItem2", "trainItem2");
        RegisterPlain("Trains/trainitem0", "trainitem0");
    }
    // The scene's level flow, brought to its first frame.
    LevelGenerator& LoadScene() {
        // Whatever the load depends on, such as level templates, the stored level and the selected
        // train, must be in place before this call, since the single frame below already uses it.
        auto* flow = SceneObject::Create("LevelFlow")->AddComponent<LevelGenerator>();
        Frames(1);
        return *flow;
    }
};

struct TemplateCase {
    int level;
    int templateNumber;
    int cityIndex;
};

TEST(LevelNumbers, SelectTemplateAndCityWithoutEverGoingNegative) {
    // Templates repeat every 30 levels and cities every 20, counted from level 1. Level 31 gives
    // template 30 % 30 + 1 = 1 and city 30 % 20 = 10; level 60 gives 59 % 30 + 1 = 30 and 59 % 20
    // = 19. Levels below 1 count as level 1, and INT_MIN is there because subtracting 1 from it
    // would overflow. INT_MAX gives 2147483646 % 30 + 1 = 7 and 2147483646 % 20 = 6.
    const TemplateCase cases[] = {{1, 1, 0},  {20, 20, 19}, {21, 21, 0}, {30, 30, 9},     {31, 1, 10},    {60, 30, 19},
                                  {61, 1, 0}, {0, 1, 0},    {-7, 1, 0},  {INT_MIN, 1, 0}, {INT_MAX, 7, 6}};
    for (const TemplateCase& c : cases) {
        EXPECT_EQ(LevelGenerator::TemplateNumberFor(c.level), c.templateNumber) << c.level;
        EXPECT_EQ(LevelGenerator::CityIndexFor(c.level), c.cityIndex) << c.level;
    }
}

TEST_F(LevelFlowTest, CityNamesAreUpperCaseAndWrapEveryTwentyLevels) {
    LevelGenerator& flow = LoadScene();
    const std::pair<int, const char*> cases[] = {{1, "NEWYORK"},  {8, "AMSTERDAM"}, {20, "OLYMPIA"},
                                                 {21, "NEWYORK"}, {0, "NEWYORK"},   {-3, "NEWYORK"}};
    for (const auto& [level, city] : cases) EXPECT_EQ(flow.GetCityName(level), city) << level;
}

struct StoredLevelCase {
    int stored;
    const char* loaded;
};

class StoredLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, LoadsTheTemplateTheStoredLevelSelects) {
    RegisterLevel(1);
    RegisterLevel(30);
    storage->level(GetParam().stored);
    LevelGenerator& flow = LoadScene();
    // The flow keeps the stored number as it is, even 31 or -4; only the choice of template wraps
    // or falls back to the first.
    EXPECT_EQ(flow.currentLevel, GetParam().stored);
    const char* other = std::string(GetParam().loaded) == "Level1" ? "Level30" : "Level1";
    EXPECT_NE(rt.FindObject(GetParam().loaded), nullptr);
    EXPECT_EQ(rt.FindObject(other), nullptr);
    EXPECT_NE(rt.FindObject("trainItem1"), nullptr) << "the level has the train loaded";
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{30, "Level30"}, StoredLevelCase{31, "Level1"},
                                           StoredLevelCase{61, "Level1"}, StoredLevelCase{0, "Level1"},
                                           StoredLevelCase{-4, "Level1"}));

TEST_F(LevelFlowTest, AMissingLevelTemplateLoadsTheFirstAndSaysWhichWasMissing) {
    // The capture has to exist before the scene loads, as the message is written during the first
    // frame.
    LogCapture log;
    RegisterLevel(1);
    storage->level(7);
    LoadScene();
    EXPECT_NE(rt.FindObject("Level1"), nullptr);
    EXPECT_TRUE(log.Mentions("Levels/Level7"));
}

struct TrainCase {
    const char* name;
    bool bonusLevel;
    const char* selected;  // null: nothing stored
    const char* loaded;
    bool warns;
};

class TrainChoiceTest : public LevelFlowTest, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(TrainChoiceTest, LoadsTheTrainOfTheStoreOrOfTheBonusLevel) {
    LogCapture log;
    RegisterLevel(1, GetParam().bonusLevel);
    // With no name given the store is not touched, so the flow meets its default selection.
    if (GetParam().selected) storage->selectedItem(GetParam().selected);
    LoadScene();
    std::vector<std::string> trains;
    // Every train that exists is collected, so the comparison also fails if a second one was
    // loaded beside the expected one.
    for (const char* name : {"trainItem1", "trainItem2", "trainitem0"})
        if (rt.FindObject(name)) trains.push_back(name);
    EXPECT_EQ(trains, std::vector<std::string>{GetParam().loaded});
    EXPECT_EQ(log.Mentions("missing"), GetParam().warns);
}

// A bonus level overrides the selected train and loads trainitem0. A stored name has to match a
// known train exactly: an unknown name, one shaped like a path to another resource and one
// differing only in case all fall back to trainItem1 and log a warning. An untouched store gives
// the same train without a warning.
INSTANTIATE_TEST_SUITE_P(Trains, TrainChoiceTest,
                         ::testing::Values(TrainCase{"FreshStore", false, nullptr, "trainItem1", false},
                                           TrainCase{"Selected", false, "trainItem2", "trainItem2", false},
                                           TrainCase{"BonusLevel", true, "trainItem2", "trainitem0", false},
                                           TrainCase{"UnknownName", false, "trainItem9", "trainItem1", true},
                                           TrainCase{"PathLikeName", false, "../Levels/Level1", "trainItem1", true},
                                           TrainCase{"WrongCase", false, "TrainItem2", "trainItem1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HandOverCase {
    const char* name;
    bool bonusLevel;
    int coinsBefore;
    int coinsAfter;
};

class HandOverTest : public LevelFlowTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheLevelHandsItsTrackLengthAndRewardToTheFlow) {
    auto* track = SceneObject::Create("Track")->AddComponent<PathCreator>();
    SceneObject* platform = SceneObject::Create("Platform");
    platform->GetTransform().SetLocalPosition({3, 2, 1});
    auto* flow = SceneObject::Create("LevelFlow")->AddComponent<LevelGenerator>();
    // The reward has to be set before the first frame, because the level hands its own over in
    // that frame and must find this one already there.
    flow->coinsToGive = GetParam().coinsBefore;
    auto* level = SceneObject::Create("Level")->AddComponent<Level>();
    level->track = track;
    level->platformMesh = platform;
    level->levelLength = 123;
    level->isBonusLevel = GetParam().bonusLevel;
    // No level template is registered: only the level made above hands over.
    Frames(1);
    EXPECT_EQ(flow->track.Get(), track);
    EXPECT_EQ(flow->levelLength, 123);
    EXPECT_EQ(flow->isBonusLevel, GetParam().bonusLevel);
    EXPECT_EQ(flow->coinsToGive, GetParam().coinsAfter);
    // The platform started at (3, 2, 1), so the hand-over replaces its whole local position
    // instead of only lowering it.
    EXPECT_EQ(platform->GetTransform().LocalPosition(), glm::vec3(0, -0.1f, 0));
    EXPECT_NE(rt.FindObject(GetParam().bonusLevel ? "trainitem0" : "trainItem1"), nullptr);
}

// A level brings 75 coins, or 100 if it is a bonus level, but only to a flow whose reward is still
// zero. An earlier 40 stays 40 for both kinds.
INSTANTIATE_TEST_SUITE_P(Rewards, HandOverTest,
                         ::testing::Values(HandOverCase{"Normal", false, 0, 75}, HandOverCase{"Bonus", true, 0, 100},
                                           HandOverCase{"AlreadySet", false, 40, 40},
                                           HandOverCase{"BonusAlreadySet", true, 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A locomotive and sixteen wagons, each follower with its visible model as first child; the
// wagons after slot 0 hidden and small, as the train templates make them.
class TrainFixture : public LevelFlowTest {
protected:
    TrainFixture() {
        flow = &LoadScene();
        flow->engine = MakeFollower("Locomotive", true);
        for (int slot = 0; slot < LevelGenerator::kWagonSlots; ++slot) {
            flow->boggies[slot] = MakeFollower("Wagon" + std::to_string(slot), slot == 0);
            flow->trainBoggies[slot] = &flow->boggies[slot]->Object();
        }
        for (const char* name : {"CrashModel0", "CrashModel1"}) {
            SceneObject* crash = SceneObject::Create(name);
            crash->SetActive(false);
            flow->engineCrashObj.push_back(crash);
        }
    }
    PathFollower* MakeFollower(const std::string& name, bool shown) {
        SceneObject* object = SceneObject::Create(name);
        // The model must be the first child, because Shown reads child 0 to tell whether a wagon
        // is visible.
        SceneObject::Create("Model", object)->SetActive(shown);
        if (!shown) object->GetTransform().SetLocalScale(glm::vec3(0.2f));
        return object->AddComponent<PathFollower>();
    }
    bool Shown(int slot) const { return flow->trainBoggies[slot]->GetChild(0)->ActiveSelf(); }
    std::vector<int> ShownWagons() const {
        std::vector<int> shown;
        // Slot 0 is visible from the start, so only the slots after it tell how many wagons were
        // coupled.
        for (int slot = 1; slot < LevelGenerator::kWagonSlots; ++slot)
            if (Shown(slot)) shown.push_back(slot);
        return shown;
    }
    static std::vector<int> Slots(int first, int last) {
        std::vector<int> slots;
        for (int s = first; s <= last; ++s) slots.push_back(s);
        return slots;
    }

    LevelGenerator* flow = nullptr;
};

TEST_F(TrainFixture, WagonsCoupleAtTheFifthAndEverySixthPickUpUpToSlotFifteen) {
    struct Step {
        int pickUps;  // in total so far
        std::vector<int> shown;
    };
    // Wagon n is due at pick-up 5 + 6 * (n - 1): the first at 5, the second at 11, the third at 17
    // and the fifteenth at 5 + 6 * 14 = 89. The passenger count runs one ahead of the pick-ups, so
    // these are the moments it reaches 6, 12, 18 and so on up to 90. By 120 pick-ups more wagons
    // would be due, but the slots end at 15 and nothing further changes.
    const Step steps[] = {{4, {}},         {5, {1}},           {10, {1}},          {11, {1, 2}},
                          {17, {1, 2, 3}}, {89, Slots(1, 15)}, {120, Slots(1, 15)}};
    int collected = 0;
    for (const Step& step : steps) {
        // The flag is true for every third passenger, which shows that coupling goes by the number
        // of pick-ups and not by this argument.
        for (; collected < step.pickUps; ++collected) flow->PassengerCollected(collected % 3 == 0);
        EXPECT_EQ(ShownWagons(), step.shown) << step.pickUps << " pick-ups";
        EXPECT_EQ(flow->collectedPassengerCount, step.pickUps + 1);
    }
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(flow->addBoggieIndex, 16);
    EXPECT_EQ(Count("game", "PassengerCollected"), 120);
    EXPECT_EQ(trace.Of("game").back().value("count", 0), 121);
}

TEST_F(TrainFixture, ACoupledWagonGrowsToFullSize) {
    for (int i = 0; i < 5; ++i) flow->PassengerCollected(false);
    Frames(150);
    const glm::vec3 scale = flow->trainBoggies[1]->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-3f);
    // Five pick-ups couple only slot 1, so the next wagon must still have its small starting
    // scale.
    EXPECT_EQ(flow->trainBoggies[2]->GetTransform().LocalScale(), glm::vec3(0.2f));
}

TEST_F(TrainFixture, SetPathBindsTheLocomotiveAndEveryWagonToTheTrack) {
    flow->track = SceneObject::Create("Track")->AddComponent<PathCreator>();
    flow->SetPath();
    EXPECT_EQ(flow->engine->pathComponent.Get(), flow->track.Get());
    for (const Ref<PathFollower>& boggie : flow->boggies) EXPECT_EQ(boggie->pathComponent.Get(), flow->track.Get());
}

TEST_F(TrainFixture, CompletionCountsFromTheStartDistanceUnclamped) {
    flow->levelLength = 50;
    // The fraction is (distance - 5.89) / (levelLength - 5.89), here with 50 - 5.89 = 44.11 below
    // the line. A distance of 27.945 gives 22.055 / 44.11 = 0.5. Before the start distance the
    // result is negative, as -2.89 / 44.11 at 3, and beyond the end it passes 1, as 66.165 / 44.11
    // = 1.5 at 72.055.
    const std::pair<float, float> cases[] = {
        {5.89f, 0}, {27.945f, 0.5f}, {50, 1}, {3, -2.89f / 44.11f}, {72.055f, 1.5f}};
    for (const auto& [distance, fraction] : cases) {
        flow->engine->distanceTravelled = distance;
        EXPECT_NEAR(flow->GetLevelCompletionStatus(), fraction, 1e-5f) << distance;
    }
    rt.Destroy(&flow->engine->Object());
    // The frame lets the destruction take effect; the flow then has no locomotive to measure and
    // reports zero.
    Frames(1);
    EXPECT_EQ(flow->GetLevelCompletionStatus(), 0.0f);
}

TEST_F(LevelFlowTest, CompletionIsZeroWithoutALocomotiveOrALengthToMeasure) {
    LevelGenerator& flow = LoadScene();
    EXPECT_EQ(flow.GetLevelCompletionStatus(), 0.0f);
    flow.engine = SceneObject::Create("Locomotive")->AddComponent<PathFollower>();
    flow.engine->distanceTravelled = 9;
    // A level as long as the start distance leaves a divisor of zero. The locomotive stands at 9,
    // past the start, so the plain division would give infinity and not the expected zero.
    flow.levelLength = LevelGenerator::kStartDistance;
    EXPECT_EQ(flow.GetLevelCompletionStatus(), 0.0f);
}

TEST_F(LevelFlowTest, CoinsToGiveIsSetOnlyWhileStillZero) {
    LevelGenerator& flow = LoadScene();
    flow.SetCoinsToGive(30);
    // The reward is already 30, so this second call changes nothing.
    flow.SetCoinsToGive(90);
    EXPECT_EQ(flow.coinsToGive, 30);
}

TEST_F(LevelFlowTest, StartingTheRunPlaysTheTicketAnimation) {
    LevelGenerator& flow = LoadScene();
    auto* ticket = SceneObject::Create("Ticket")->AddComponent<Animation>();
    ticket->clips.push_back({"shrink", {{0, {0, 0, 0}, {1, 1, 1}}, {1, {0, 0, 0}, {0.5f, 0.5f, 0.5f}}}});
    ticket->defaultClip = "shrink";
    flow.ticketAnimations.push_back(ticket);
    // No frame passes between this call and the checks, so StartGame itself has to set the flag
    // and start the clip.
    flow.StartGame();
    EXPECT_TRUE(flow.isGameOn);
    EXPECT_TRUE(ticket->IsPlaying());
}

}  // namespace
}  // namespace rv

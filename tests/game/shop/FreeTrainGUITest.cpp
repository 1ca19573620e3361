/*
 * Checks the free train panel that pops up over the main menu when the stored level matches a
 * level item. Load writes the preferences, builds a ShopRig with the offer on the menu and runs
 * the one frame in which the offer may open. Tests then take or decline it and read the bought
 * list, the selection and the traced sounds and ads. The Runtime lives for the whole test, so a
 * second Load sees what the first offer stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Image.h"
#include "game/screens/AdAvailibilityChecker.h"
#include "game/shop/TrainIcon.h"
#include "tests/game/shop/ShopRig.h"

namespace rv {
namespace {

using test::Sounds;

// The main menu's first frame, with the store as a session left it.
struct FreeTrainTest : ::testing::Test {
    // Must outlive the rig, which refers to it, and so is declared first.
    Runtime rt;
    std::unique_ptr<test::ShopRig> rig;

    // A null list or selection leaves the key untouched rather than clearing it, so a later Load
    // in the same test inherits it. The rig's constructor and destructor both call
    // Platform::InstallScriptedForms, so ad options are set after Load.
    void Load(int level, const char* bought = nullptr, const char* selected = nullptr) {
        rt.Prefs().SetInt(StorageManager::kLevelKey, level);
        if (bought) rt.Prefs().SetString(StorageManager::kBoughtItemsListKey, bought);
        if (selected) rt.Prefs().SetString(StorageManager::kSelectedItemKey, selected);
        rig = std::make_unique<test::ShopRig>(rt);
        rig->Frame();
    }
    bool OfferShown() const { return rig->offer->Object().ActiveSelf(); }
    bool Tap(const char* handler) { return rig->Tap(handler); }
};

TEST_F(FreeTrainTest, OpensOnTheMainMenuWhenTheStoredLevelIsALevelItemsOwn) {
    Load(6);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(rig->offer->trainItemName, "trainItem3");
    EXPECT_FALSE(rig->offer->isEquipWithAd);
    EXPECT_FALSE(rig->offer->adIcon->ActiveSelf());
    EXPECT_FALSE(rig->offer->adAvailibilityChecker->Enabled());
    EXPECT_NE(rig->offer->trainImage->Object().FindChild(TrainIcon::kObjectName), nullptr) << "the train's icon shows";
}

// Level 6 is the last gift; trainItem4 at level 7 is the first item that costs a video.
TEST_F(FreeTrainTest, FromLevelSevenTheOfferAsksForAnAdvertisement) {
    Load(7);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(rig->offer->trainItemName, "trainItem4");
    EXPECT_TRUE(rig->offer->isEquipWithAd);
    EXPECT_TRUE(rig->offer->adIcon->ActiveSelf());
    EXPECT_TRUE(rig->offer->adAvailibilityChecker->Enabled());
}

TEST_F(FreeTrainTest, NoOfferBetweenLevelsNorForATrainAlreadyBought) {
    Load(5);
    EXPECT_FALSE(OfferShown());
    Load(6, "trainItem1,trainItem3");
    EXPECT_FALSE(OfferShown());
    // 50 is the coin price of trainItem20. Comparing the stored level with the item's number
    // without looking at its kind would offer that train here.
    Load(50);
    EXPECT_FALSE(OfferShown()) << "coin items are never offered";
}

TEST_F(FreeTrainTest, AFreeOfferTakenIsBoughtAndSelected) {
    Load(6);
    test::TraceCapture trace;
    ASSERT_TRUE(Tap("Equip"));
    // No list was stored before, so the default train is written in front of the new one.
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem3");
    EXPECT_EQ(rig->Selected(), "trainItem3");
    EXPECT_EQ(Sounds(trace, "PlayClick"), 1);
    EXPECT_EQ(Sounds(trace, "PlayItemPurchase"), 1);
    EXPECT_FALSE(OfferShown());
    // The trace starts after Load, so the first screen event in it is the closing of the panel,
    // not its opening.
    EXPECT_EQ(trace.Of("screen").at(0),
              (nlohmann::json{{"ev", "screen"}, {"name", "FreeTrainGUI"}, {"active", false}}));
}

TEST_F(FreeTrainTest, AFreeOfferDeclinedIsStillBoughtButNotSelected) {
    Load(6, nullptr, "trainItem1");
    ASSERT_TRUE(Tap("NoThanks"));
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem3");
    EXPECT_EQ(rig->Selected(), "trainItem1");
    EXPECT_FALSE(OfferShown());
    // Passes no list, so the one written by NoThanks stands and rules the offer out.
    Load(6);
    EXPECT_FALSE(OfferShown()) << "not offered again";
}

TEST_F(FreeTrainTest, AnAdvertisementOfferDeclinedStoresNothing) {
    Load(7);
    test::TraceCapture trace;
    ASSERT_TRUE(Tap("NoThanks"));
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(rig->StoredNoTrain());
    EXPECT_TRUE(trace.Of("ad").empty());
}

TEST_F(FreeTrainTest, AnAdvertisementWatchedToTheEndGivesTheTrainLikeAFreeOne) {
    Load(7);
    rig->Frames(2);  // the equip button waits for the ad-ready indicator
    test::TraceCapture trace;
    ASSERT_TRUE(Tap("Equip"));
    EXPECT_EQ(trace.Of("ad").at(0)["op"], "ShowRewardedVideo");
    EXPECT_TRUE(OfferShown()) << "until the video ends";
    // Tap has already run one frame with the offer still open; these frames let the scripted video
    // end and its reward arrive.
    rig->Frames(5);
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem4");
    EXPECT_EQ(rig->Selected(), "trainItem4");
    EXPECT_EQ(Sounds(trace, "PlayItemPurchase"), 1);
    EXPECT_FALSE(OfferShown());
}

// Two ways to get no reward: a video that is shown but not completed, and no video at all. The
// trace tells them apart, with an ad event in the first pass and none in the second. Neither pass
// may store a train, which also leaves the preferences fit for the next.
TEST_F(FreeTrainTest, ASkippedOrMissingAdvertisementClosesTheOfferAndLeavesTheTrainLocked) {
    for (bool available : {true, false}) {
        Load(7);
        rig->Frames(2);
        test::ShopRig::Ads().rewardedCompletes = false;
        test::ShopRig::Ads().rewardedAvailable = available;
        test::TraceCapture trace;
        rig->offer->Equip();  // as a tap would, whatever the indicator shows
        rig->Frames(5);
        EXPECT_FALSE(OfferShown());
        EXPECT_TRUE(rig->StoredNoTrain());
        EXPECT_EQ(trace.Of("ad").empty(), !available);
    }
}

TEST_F(FreeTrainTest, OfferingATrainAlreadyBoughtLeavesTheListAndTakingItSelectsIt) {
    // No item belongs to level 1, so the menu makes no offer of its own and the test fills in and
    // opens the panel by hand.
    Load(1, "trainItem1,trainItem2");
    rig->offer->ShowUnlockItemUI("trainItem2", 3);
    rig->gui->ShowFreeTrainGUI();
    rig->offer->Equip();
    // Taking an owned train must not append its name a second time.
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem2");
    EXPECT_EQ(rig->Selected(), "trainItem2");
}

}  // namespace
}  // namespace rv

/*
 * Plays through the train shop as a customer would: load the stored state, open the shop, tap
 * items and buttons, then compare the screen with the preferences. Load must come before any tap,
 * since it builds the rig that the helpers use; most tests call OpenShop, which does both. What is
 * shown and what is stored are checked separately, because looking at a locked train moves the
 * marker and preview without changing the stored selection. Traces are started after the setup
 * taps so that their sounds are not counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "game/shop/FreeTrainMessage.h"
#include "tests/game/shop/ShopRig.h"
#include "tests/support/LogCapture.h"

namespace rv {
namespace {

using Names = std::vector<std::string>;
using test::Sounds;

struct TrainShopTest : ::testing::Test {
    // Declared ahead of the rig so that it is destroyed after it; the rig holds a reference to it.
    Runtime rt;
    std::unique_ptr<test::ShopRig> rig;

    // The store as a previous session left it, then the scene loads.
    void Load(int coins = 0, int level = 1, const char* bought = nullptr, const char* selected = nullptr) {
        // Default arguments write nothing, so a plain OpenShop() runs with these keys absent, as
        // on a fresh install, and not with a stored 0 or 1.
        if (coins) rt.Prefs().SetInt(StorageManager::kCoinsKey, coins);
        if (level != 1) rt.Prefs().SetInt(StorageManager::kLevelKey, level);
        if (bought) rt.Prefs().SetString(StorageManager::kBoughtItemsListKey, bought);
        if (selected) rt.Prefs().SetString(StorageManager::kSelectedItemKey, selected);
        // False keeps the free train offer off the menu. Otherwise a test at level 6 or 7 would
        // meet the popup before the shop.
        rig = std::make_unique<test::ShopRig>(rt, false);
    }
    void OpenShop(int coins = 0, int level = 1, const char* bought = nullptr, const char* selected = nullptr) {
        Load(coins, level, bought, selected);
        rig->OpenShop();
    }
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // line.
    void TapItem(const std::string& name) { ASSERT_TRUE(rig->Tap("ClickShopItem:" + name)) << name; }
    // Closing loads the scene afresh and Build reassigns the rig's pointers. Read rig->shop and
    // its items again afterwards instead of keeping them from before.
    void CloseAndReload() {
        ASSERT_TRUE(rig->Tap("CloseTrainShop"));
        rig->OpenShop();
    }
    // Looks at the whole chain of parents, so a control that is itself active still counts as
    // hidden inside a closed panel. An unset reference counts as hidden too.
    bool Shown(const Ref<SceneObject>& control) const { return rig->Visible(control); }
    void ExpectNoControl() const {
        EXPECT_FALSE(Shown(rig->shop->unlockButton));
        EXPECT_FALSE(Shown(rig->shop->adFreeTrainButton));
        EXPECT_FALSE(Shown(rig->shop->freeTrainMessage));
    }
};

TEST_F(TrainShopTest, AFreshInstallOpensOnTheDefaultTrainWithEveryTagWritten) {
    OpenShop();
    EXPECT_EQ(rig->MarkerOn(), rig->Item("trainItem1"));
    EXPECT_EQ(rig->shop->selectedItem, "trainItem1");
    EXPECT_EQ(rig->PreviewsShown(), Names{"trainItem1"});
    EXPECT_EQ(rig->shop->GetBoughtItemsNames(), Names{"trainItem1"});
    EXPECT_TRUE(LevelGenerator::Instance->isTrainShopOpened);
    // The camera has already arrived after the frame that opens the shop, with no further frames
    // to travel.
    EXPECT_EQ(rig->camera->GetTransform().Position(), rig->camera->tsForTrainShop->GetTransform().Position())
        << "the camera stands at the shop's viewpoint";
    EXPECT_EQ(rig->shop->coinCountScript->Object().GetComponent<Text>()->text, "0");
    ExpectNoControl();

    EXPECT_EQ(rig->IconAlpha("trainItem1"), 1.0f) << "the default train is bought";
    EXPECT_FALSE(rig->TagShown("trainItem1", ShopItem::kPriceTagChild));
    // Locked trains are recognised by a faded icon; the exact alpha is left open, so just "below
    // 1" is checked.
    EXPECT_LT(rig->IconAlpha("trainItem2"), 1.0f);
    EXPECT_TRUE(rig->TagShown("trainItem2", ShopItem::kPriceTagChild));
    EXPECT_EQ(rig->TagText("trainItem2", ShopItem::kPriceTagChild)->text, "1000");
    EXPECT_FALSE(rig->TagShown("trainItem2", ShopItem::kLevelTagChild));
    EXPECT_EQ(rig->TagText("trainItem3", ShopItem::kLevelTagChild)->text, "Level 6");
    EXPECT_TRUE(rig->TagShown("trainItem3", ShopItem::kLevelTagChild));
    EXPECT_FALSE(rig->Stored(StorageManager::kBoughtItemsListKey, "").size()) << "opening stores nothing";
}

TEST_F(TrainShopTest, TheLevelTagSaysUnlockNowOnceTheLevelIsReached) {
    OpenShop(0, 7);
    // The trailing space is part of the expected text. At stored level 7 the items for 6 and 7 are
    // both reached, the second by equality, while the one for 10 still names its level.
    EXPECT_EQ(rig->TagText("trainItem3", ShopItem::kLevelTagChild)->text, "Unlock Now ");
    EXPECT_EQ(rig->TagText("trainItem4", ShopItem::kLevelTagChild)->text, "Unlock Now ");
    EXPECT_EQ(rig->TagText("trainItem5", ShopItem::kLevelTagChild)->text, "Level 10");
}

TEST_F(TrainShopTest, TheExactPriceBuysTheTrainAndLeavesNoCoins) {
    // 1000 coins against a price of 1000: the comparison must allow equality, and 1000 - 1000
    // leaves 0.
    OpenShop(1000);
    TapItem("trainItem2");
    EXPECT_TRUE(Shown(rig->shop->unlockButton));
    test::TraceCapture trace;
    ASSERT_TRUE(rig->Tap("ClickUnlockButton"));
    // The fallback of -1 makes sure that the 0 was really written and is not just a missing key.
    EXPECT_EQ(rt.Prefs().GetInt(StorageManager::kCoinsKey, -1), 0);
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem2");
    EXPECT_EQ(rig->Selected(), "trainItem2");
    EXPECT_EQ(Sounds(trace, "PlayItemPurchase"), 1);
    // The purchase sound takes the place of the click. The click of TapItem came before the trace
    // began.
    EXPECT_EQ(Sounds(trace, "PlayClick"), 0);
    ExpectNoControl();
    EXPECT_EQ(rig->IconAlpha("trainItem2"), 1.0f);
    EXPECT_FALSE(rig->TagShown("trainItem2", ShopItem::kPriceTagChild));
    EXPECT_EQ(rig->shop->coinCountScript->Object().GetComponent<Text>()->text, "0");
}

TEST_F(TrainShopTest, OneCoinShortOpensThePopupAndStoresNothing) {
    // One below the price of 1000, the nearest amount that must be refused.
    OpenShop(999);
    TapItem("trainItem2");
    test::TraceCapture trace;
    ASSERT_TRUE(rig->Tap("ClickUnlockButton"));
    EXPECT_TRUE(rig->gui->notEnoughCoinsGUI->Object().ActiveSelf());
    EXPECT_EQ(Sounds(trace, "PlayClick"), 1);
    EXPECT_EQ(Sounds(trace, "PlayItemPurchase"), 0);
    EXPECT_EQ(rt.Prefs().GetInt(StorageManager::kCoinsKey, -1), 999);
    EXPECT_FALSE(rt.Prefs().HasKey(StorageManager::kBoughtItemsListKey));
    EXPECT_FALSE(rt.Prefs().HasKey(StorageManager::kSelectedItemKey));
    EXPECT_TRUE(Shown(rig->shop->unlockButton)) << "the shop stays as it was";
}

TEST_F(TrainShopTest, TappingABoughtTrainSelectsItAtOnceAndTheReloadedShopOpensOnIt) {
    OpenShop(0, 1, "trainItem1,trainItem2");
    TapItem("trainItem2");
    // Stored by the tap itself, before the shop is closed.
    EXPECT_EQ(rig->Selected(), "trainItem2");
    ExpectNoControl();
    EXPECT_EQ(rig->PreviewsShown(), Names{"trainItem2"});
    CloseAndReload();
    EXPECT_EQ(rig->MarkerOn(), rig->Item("trainItem2"));
    EXPECT_EQ(rig->PreviewsShown(), Names{"trainItem2"});
}

TEST_F(TrainShopTest, TappingALockedTrainMovesMarkerAndPreviewButKeepsTheSelection) {
    OpenShop();
    TapItem("trainItem2");
    EXPECT_EQ(rig->MarkerOn(), rig->Item("trainItem2"));
    // The shop's own selectedItem follows the tap, but the stored key checked below does not. The
    // reload reads the key, so it returns to trainItem1.
    EXPECT_EQ(rig->shop->selectedItem, "trainItem2");
    EXPECT_EQ(rig->PreviewsShown(), Names{"trainItem2"});
    // A local position, so it holds for whichever item the marker has been moved under.
    EXPECT_EQ(rig->shop->selectedIcon->GetTransform().LocalPosition(), glm::vec3(-150, 150, 0));
    EXPECT_FALSE(rt.Prefs().HasKey(StorageManager::kSelectedItemKey));
    CloseAndReload();
    EXPECT_EQ(rig->MarkerOn(), rig->Item("trainItem1")) << "closing keeps the previous train";
}

// One tap on a level item at a given stored level. The three flags are alternatives: in each
// listed case exactly one is true. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct LevelItemCase {
    const char* name;
    int storedLevel;
    const char* item;
    bool unlocksAtOnce, showsAdButton, showsMessage;
};

// TrainShopTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelItems : public TrainShopTest, public ::testing::WithParamInterface<LevelItemCase> {};

// Two comparisons decide the outcome. A stored level below the item's shows the progress message;
// once it is reached, an item for level 6 unlocks at the tap and one for level 7 shows the
// advertisement button.
TEST_P(LevelItems, ReachedAtTheirLevelAndFreeUpToSix) {
    const LevelItemCase& c = GetParam();
    OpenShop(0, c.storedLevel);
    test::TraceCapture trace;
    TapItem(c.item);
    EXPECT_EQ(Shown(rig->shop->adFreeTrainButton), c.showsAdButton);
    EXPECT_EQ(Shown(rig->shop->freeTrainMessage), c.showsMessage);
    EXPECT_FALSE(Shown(rig->shop->unlockButton));
    EXPECT_EQ(rig->Selected(), c.unlocksAtOnce ? c.item : "(none)");
    EXPECT_EQ(rig->BoughtList(), c.unlocksAtOnce ? std::string("trainItem1,") + c.item : "(none)");
    // Full opacity has to go together with being bought, in both directions.
    EXPECT_EQ(rig->IconAlpha(c.item) == 1.0f, c.unlocksAtOnce);
    EXPECT_EQ(Sounds(trace, "PlayClick"), 1);
    EXPECT_EQ(Sounds(trace, "PlayItemPurchase"), 0) << "a gift unlocks with the click alone";
}

// sixAtNine shows that the gift depends on the item's level and not on the stored one: at level 9
// the item for 6 is still free. The pairs sixAtFive and sixAtSix, and sevenAtSix and sevenAtSeven,
// stand on either side of each item's level.
INSTANTIATE_TEST_SUITE_P(TrainGUI, LevelItems,
                         ::testing::Values(LevelItemCase{"sixAtSix", 6, "trainItem3", true, false, false},
                                           LevelItemCase{"sixAtNine", 9, "trainItem3", true, false, false},
                                           LevelItemCase{"sixAtFive", 5, "trainItem3", false, false, true},
                                           LevelItemCase{"sevenAtSeven", 7, "trainItem4", false, true, false},
                                           LevelItemCase{"sevenAtSix", 6, "trainItem4", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fill is the expected share of the progress bar, from 0 to 1, for trainItem5 with its
// required level of 10.
struct MessageCase {
    const char* name;
    int storedLevel;
    float fill;
};

class ProgressMessage : public TrainShopTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ProgressMessage, NamesTheRequiredLevelAndFillsTowardsIt) {
    OpenShop(0, GetParam().storedLevel);
    TapItem("trainItem5");
    const auto* message = rig->shop->freeTrainMessage->GetComponent<FreeTrainMessage>();
    EXPECT_EQ(message->progressMessage->text, "Complete level 10");
    // Compared with a tolerance of a few float steps, since a quotient such as 2 / 10 has no exact
    // float value.
    EXPECT_FLOAT_EQ(message->progressImg->fillAmount, GetParam().fill);
}

// Levels 2 and 5 give the stored level over the required one: 2 / 10 = 0.2 and 5 / 10 = 0.5. Level
// 1 is a case of its own, with 0.05 instead of 0.1.
INSTANTIATE_TEST_SUITE_P(FreeTrainMessage, ProgressMessage,
                         ::testing::Values(MessageCase{"levelOne", 1, 0.05f}, MessageCase{"levelTwo", 2, 0.2f},
                                           MessageCase{"levelFive", 5, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainShopTest, AWatchedAdvertisementUnlocksAndSelectsTheTrain) {
    OpenShop(0, 7);
    TapItem("trainItem4");
    test::TraceCapture trace;
    ASSERT_TRUE(rig->Tap("FreeTrainAdUnlock"));
    EXPECT_EQ(trace.Of("ad").at(0)["op"], "ShowRewardedVideo");
    // Tap has run a frame since the video was requested, so this also catches a reward given on
    // the request alone.
    EXPECT_FALSE(rt.Prefs().HasKey(StorageManager::kSelectedItemKey)) << "not before the video ends";
    rig->Frames(5);
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem4");
    EXPECT_EQ(rig->Selected(), "trainItem4");
    EXPECT_EQ(Sounds(trace, "PlayItemPurchase"), 1);
    ExpectNoControl();
    EXPECT_EQ(rig->IconAlpha("trainItem4"), 1.0f);
}

TEST_F(TrainShopTest, ASkippedOrMissingAdvertisementChangesNothing) {
    for (bool available : {true, false}) {
        OpenShop(0, 7);
        TapItem("trainItem4");
        // Set after OpenShop, because building the rig calls Platform::InstallScriptedForms. With
        // no video available the trace stays empty; with one that is skipped it holds the ad
        // event.
        test::ShopRig::Ads().rewardedCompletes = false;
        test::ShopRig::Ads().rewardedAvailable = available;
        test::TraceCapture trace;
        rig->shop->FreeTrainAdUnlock();  // tapped even while the button waits for a video
        rig->Frames(5);
        EXPECT_EQ(trace.Of("ad").empty(), !available);
        EXPECT_EQ(Sounds(trace, "PlayClick"), 1);
        EXPECT_TRUE(rig->StoredNoTrain());
        EXPECT_TRUE(Shown(rig->shop->adFreeTrainButton)) << "the button stays for another try";
        // Destroys this pass's rig before the next one is built. Assigning over it in Load would
        // build the new rig first and run the old destructor, which reinstalls the platform forms,
        // afterwards.
        rig.reset();
    }
}

TEST_F(TrainShopTest, ANameIsBoughtOnlyAsAWholePieceOfTheList) {
    // Owning trainItem20 is the trap: its name contains trainItem2, which must still be locked and
    // for sale at 1000 coins.
    OpenShop(1000, 1, "trainItem1,trainItem20");
    EXPECT_EQ(rig->IconAlpha("trainItem20"), 1.0f);
    EXPECT_LT(rig->IconAlpha("trainItem2"), 1.0f) << "trainItem20 does not make trainItem2 bought";
    TapItem("trainItem2");
    EXPECT_TRUE(Shown(rig->shop->unlockButton));
    ASSERT_TRUE(rig->Tap("ClickUnlockButton"));
    EXPECT_EQ(rig->BoughtList(), "trainItem1,trainItem20,trainItem2");
}

TEST_F(TrainShopTest, AnEmptyPieceOfTheListLeavesTheOtherNamesBought) {
    OpenShop(0, 1, "trainItem1,,trainItem3");
    EXPECT_EQ(rig->IconAlpha("trainItem3"), 1.0f);
    EXPECT_FALSE(rig->TagShown("trainItem3", ShopItem::kLevelTagChild));
    TapItem("trainItem3");
    EXPECT_EQ(rig->Selected(), "trainItem3");
    // The tap selects the train but leaves the list exactly as stored, with its empty piece.
    EXPECT_EQ(rig->BoughtList(), "trainItem1,,trainItem3") << "nothing appended";
}

TEST_F(TrainShopTest, ASelectionTheShopDoesNotKnowOpensOnTheDefaultTrainWithAWarning) {
    // Started before the shop is loaded, so that a warning given during loading or opening is
    // caught.
    test::LogCapture log;
    // No item of the rig's shop content has this name. The marker and the preview must both fall
    // back to the default train, so the shop does not open with nothing on show.
    OpenShop(0, 1, nullptr, "trainItem99");
    EXPECT_EQ(rig->MarkerOn(), rig->Item("trainItem1"));
    EXPECT_EQ(rig->PreviewsShown(), Names{"trainItem1"});
    EXPECT_TRUE(log.Mentions("\"trainItem99\" is not in the shop"));
}

}  // namespace
}  // namespace rv

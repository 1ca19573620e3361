// The shop, the free train offer, the settings and the template browser, driven through the
// real simulator on the shipped shop and trains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

// The stored values of one key, in the order the game wrote them, with their frames.
std::vector<std::pair<long, nlohmann::json>> Writes(const SimRun& run, const std::string& key) {
    std::vector<std::pair<long, nlohmann::json>> writes;
    // An event without a frame is listed as -1, so it cannot pass for a write in a real frame.
    for (const auto& e : run.All("prefs"))
        if (e.value("key", "") == key) writes.emplace_back(e.value("f", -1L), e["value"]);
    return writes;
}

// One entry for each LoadPlayer event, in trace order. A reload that loads the same train again
// still adds an entry, so the length tells how often a train was loaded.
std::vector<std::string> TrainsLoaded(const SimRun& run) {
    std::vector<std::string> trains;
    for (const auto& e : run.All("game", "LoadPlayer")) trains.push_back(e.value("train", ""));
    return trains;
}

// The shop opens at frame 2, the train is picked at 6 and bought at 10, and the shop closes at 14.
// The purchase must be stored at 10, ahead of the reload that closing brings, because the reloaded
// level picks its train from what is stored.
TEST(SimShop, ABoughtTrainIsTheOneTheReloadedLevelLoads) {
    const SimRun run = SimRun::Start({"--set", "COINS_V2=1000", "--frames", "30", "--state-every", "5", "--tap",
                                      "2:OpenTrainShop", "--tap", "6:ClickShopItem:trainItem2", "--tap",
                                      "10:ClickUnlockButton", "--tap", "14:CloseTrainShop"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // With a state every 5 frames, states[1] falls between opening the shop at 2 and closing it at
    // 14, and states[3] after the closing. Moving the taps or the interval shifts what these
    // indices stand for.
    const auto states = run.All("state");
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[1]["camera"]["fov"], 52.0) << "the camera stands at the shop's viewpoint";
    EXPECT_NE(states[0]["camera"], states[1]["camera"]);
    EXPECT_EQ(states[3]["camera"], states[0]["camera"]) << "and is back at the start after the reload";
    // A tap that hits nothing would leave the later steps without their screen, so each is
    // checked, and one without a "hit" field counts as a miss.
    for (const auto& tap : run.All("tap")) EXPECT_TRUE(tap.value("hit", false)) << tap.dump();
    using Write = std::pair<long, nlohmann::json>;
    // The whole list of writes is compared, so a second write or one in another frame fails as
    // well. The train takes all 1000 coins, leaving 0.
    EXPECT_EQ(Writes(run, "COINS_V2"), (std::vector<Write>{{10, 0}}));
    EXPECT_EQ(Writes(run, "KW_BOUGHTSHOPITEMSLIST_V2"), (std::vector<Write>{{10, "trainItem1,trainItem2"}}));
    EXPECT_EQ(Writes(run, "KW_SELECTEDITEM_V2"), (std::vector<Write>{{10, "trainItem2"}}));
    EXPECT_EQ(run.FrameOf("sound", "PlayItemPurchase"), 10);
    // The first load belongs to the start of the run, the second to the reload after the shop
    // closes.
    EXPECT_EQ(TrainsLoaded(run), (std::vector<std::string>{"Trains/trainItem1", "Trains/trainItem2"}));
    EXPECT_EQ(run.All("scene", "loaded").size(), 2u) << "closing the shop reloads the scene";
    EXPECT_EQ(run.Summary()["coins"], 0);
}

// The run sets no COINS_V2, and the unlock tap at 8 brings up the popup in that same frame. The
// popup is closed at 11, before the shop itself at 13.
TEST(SimShop, ALockedTrainLooksButTheReloadKeepsTheTrainBefore) {
    const SimRun run =
        SimRun::Start({"--frames", "20", "--tap", "2:OpenTrainShop", "--tap", "5:ClickShopItem:trainItem4", "--tap",
                       "8:ClickUnlockButton", "--tap", "11:CloseNotEnoughCoinsGUI", "--tap", "13:CloseTrainShop"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const nlohmann::json* popup = run.First("screen", "NotEnoughCoinsGUI");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["f"], 8);
    EXPECT_TRUE(run.All("prefs").empty()) << "nothing is stored";
    // Two loads show that the reload did happen; the second is trainItem1 again, because looking
    // at trainItem4 stored no selection.
    EXPECT_EQ(TrainsLoaded(run), (std::vector<std::string>{"Trains/trainItem1", "Trains/trainItem1"}));
}

// One answer to the offer: extra is appended to the arguments the cases share, while bought and
// selected say whether the list of owned trains and the selected train are each written once or
// not at all.
struct OfferCase {
    const char* name;
    std::vector<std::string> extra;
    bool bought, selected;
};

class SimFreeTrain : public ::testing::TestWithParam<OfferCase> {};

// The profile starts at level 7 and the offer is answered at frame 4. Ownership and selection are
// counted separately, so a train that is given but not put on, or the reverse, fails.
TEST_P(SimFreeTrain, AtLevelSevenTheOfferAsksForAWatchedVideo) {
    std::vector<std::string> args = {"--set", "LEVEL_V2=7", "--frames", "20"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    const SimRun run = SimRun::Start(args);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const nlohmann::json* shown = run.First("screen", "FreeTrainGUI");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["f"], 0) << "on the main menu's first frame";
    EXPECT_TRUE((*shown)["active"].get<bool>());
    const auto screens = run.All("screen", "FreeTrainGUI");
    // The ASSERT on shown has already proved that there is at least one such event, so back() has
    // an element to return.
    EXPECT_FALSE(screens.back()["active"].get<bool>()) << "every answer closes the offer";
    EXPECT_EQ(Writes(run, "KW_BOUGHTSHOPITEMSLIST_V2").size(), GetParam().bought ? 1u : 0u);
    EXPECT_EQ(Writes(run, "KW_SELECTEDITEM_V2").size(), GetParam().selected ? 1u : 0u);
    if (GetParam().selected) {
        EXPECT_EQ(Writes(run, "KW_SELECTEDITEM_V2")[0].second, "trainItem6");
    }
}

// "watched" and "skipped" tap the same button and differ only in the video's result, which shows
// that the tap alone earns nothing. Without --rewarded-result the video counts as watched. The
// name of each case becomes the end of its test name.
INSTANTIATE_TEST_SUITE_P(
    Offers, SimFreeTrain,
    ::testing::Values(OfferCase{"watched", {"--tap", "4:Equip"}, true, true},
                      OfferCase{"skipped", {"--tap", "4:Equip", "--rewarded-result", "skipped"}, false, false},
                      OfferCase{"declined", {"--tap", "4:NoThanks"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share this name with the parameterised suite, since gtest registers that one as
// Offers/SimFreeTrain. At level 6 trainItem3 joins the owned list although the tap is NoThanks;
// declining only leaves the selection unwritten.
TEST(SimFreeTrain, AGiftAtLevelSixIsKeptEvenWhenDeclined) {
    const SimRun run = SimRun::Start({"--set", "LEVEL_V2=6", "--frames", "10", "--tap", "3:NoThanks"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // at(0) throws when nothing was written, and gtest reports the exception as a failure of this
    // test.
    EXPECT_EQ(Writes(run, "KW_BOUGHTSHOPITEMSLIST_V2").at(0).second, "trainItem1,trainItem3");
    EXPECT_TRUE(Writes(run, "KW_SELECTEDITEM_V2").empty());
}

// The offer is answered, then PLAY is tapped: the train that drives is the one selected then.
struct AnsweredOffer {
    const char* name;
    std::vector<std::string> args;
    // In load order: the train at the start, then the one taken, if any.
    std::vector<std::string> trainsLoaded;
};

class SimFreeTrainThenPlay : public ::testing::TestWithParam<AnsweredOffer> {};

TEST_P(SimFreeTrainThenPlay, TheTrainJustTakenIsTheOneThatDrives) {
    // PLAY comes first on the command line but last in the run: a tap happens at its frame, so the
    // offer's tap at 3 or 4 is handled before the one at 12.
    std::vector<std::string> args = {"--frames", "30", "--tap", "12:StartButtonClick"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const SimRun run = SimRun::Start(args);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    for (const auto& tap : run.All("tap")) EXPECT_TRUE(tap.value("hit", false)) << tap.dump();
    EXPECT_EQ(TrainsLoaded(run), GetParam().trainsLoaded);
    // Taking a train reloads the scene, so a taken offer gives two scene loads and two trains, and
    // a refused or unearned one gives one of each.
    EXPECT_EQ(run.All("scene", "loaded").size(), GetParam().trainsLoaded.size());
    const long started = run.FrameOf("game", "StartGame");
    // FrameOf gives -1 when the level never started, so this also stops a run in which PLAY had no
    // effect.
    ASSERT_EQ(started, 12);
    const auto loads = run.All("game", "LoadPlayer");
    ASSERT_FALSE(loads.empty());
    // The last load is the one that counts: had the reload come at frame 12 or later, the level
    // would have started with the old train.
    EXPECT_LT(loads.back().value("f", -1L), started) << "the train is in place before PLAY";
}

INSTANTIATE_TEST_SUITE_P(
    Offers, SimFreeTrainThenPlay,
    ::testing::Values(
        AnsweredOffer{
            "GiftTaken", {"--set", "LEVEL_V2=6", "--tap", "3:Equip"}, {"Trains/trainItem1", "Trains/trainItem3"}},
        AnsweredOffer{"GiftDeclined", {"--set", "LEVEL_V2=6", "--tap", "3:NoThanks"}, {"Trains/trainItem1"}},
        AnsweredOffer{
            "VideoWatched", {"--set", "LEVEL_V2=7", "--tap", "4:Equip"}, {"Trains/trainItem1", "Trains/trainItem6"}},
        AnsweredOffer{"VideoSkipped",
                      {"--set", "LEVEL_V2=7", "--tap", "4:Equip", "--rewarded-result", "skipped"},
                      {"Trains/trainItem1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One tap on each switch turns it off, which is stored as 0 and reported as Off in the same frame:
// sound at 5, vibration at 8.
TEST(SimSettings, SwitchesAreStoredAndReportedInTheFrameOfTheTap) {
    const SimRun run =
        SimRun::Start({"--frames", "20", "--tap", "2:OpenSettings", "--tap", "5:OnSoundButtonClick", "--tap",
                       "8:OnVibrateButtonClick", "--tap", "11:ClickEmail", "--tap", "14:CloseSettings"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    using Write = std::pair<long, nlohmann::json>;
    EXPECT_EQ(Writes(run, "SOUNDSTATUS"), (std::vector<Write>{{5, 0}}));
    EXPECT_EQ(Writes(run, "KW_VIBRATION"), (std::vector<Write>{{8, 0}}));
    std::vector<std::pair<long, std::string>> design;
    // Every design event is collected, so the exact comparison below also shows that the e-mail
    // tap at 11 and the closing at 14 report none.
    for (const auto& e : run.All("analytics", "design")) design.emplace_back(e["f"], e["name"]);
    EXPECT_EQ(design,
              (std::vector<std::pair<long, std::string>>{{2, "Settings:Open"}, {5, "Sound:Off"}, {8, "Haptic:Off"}}));
    const nlohmann::json* url = run.First("url");
    ASSERT_NE(url, nullptr);
    EXPECT_EQ((*url)["f"], 11);
    EXPECT_EQ((*url)["url"], "mailto:feedback@railvex.example?subject=Feedback%20for%20Railvex&body=Feedback%3A");
    const auto settings = run.All("screen", "SettingsGUI");
    // One event for opening and one for closing; the ASSERT keeps settings[1] within the list.
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[1]["f"], 14);
}

// PREV at 5 goes from index 0 to the last template, and PREV at 6 falls into that swap and is
// dropped. NEXT at 10 returns to index 0 and NEXT at 14 reaches index 1, so four taps give three
// swaps.
TEST(SimBrowser, NextAndPrevWrapRoundAndAClickDuringASwapIsIgnored) {
    // With the on-screen log over it, as a developer would browse.
    const SimRun run = SimRun::Start({"--browse", "--log", "--frames", "40", "--tap", "5:PREV", "--tap", "6:PREV",
                                      "--tap", "10:NEXT", "--tap", "14:NEXT"},
                                     SimRun::Content::Shipped);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::pair<long, std::string>> shown;
    for (const auto& e : run.All("browse")) shown.emplace_back(e["index"], e["template"]);
    ASSERT_EQ(shown.size(), 4u) << "the first template, then one swap for each click outside a swap";
    EXPECT_EQ(shown[0], (std::pair<long, std::string>{0, "Trains/trainItem1"}));
    // Only the path is compared, so templates may be added as long as this one stays last.
    EXPECT_EQ(shown[1].second, "Obstacles/Rotating") << "PREV from the first wraps to the last";
    EXPECT_EQ(shown[2], shown[0]) << "NEXT from the last wraps to the first";
    EXPECT_EQ(shown[3], (std::pair<long, std::string>{1, "Trains/trainItem2"}));
    EXPECT_EQ(run.All("scene", "loaded").at(0)["name"], "TemplateBrowser");
    EXPECT_TRUE(run.All("game", "LoadPlayer").empty()) << "no level, no run";
}

}  // namespace
}  // namespace rv::e2e

/*
 * Runs the settings panel in a headless Runtime and checks what its two switches and its feedback
 * link leave behind: stored values, icon states and traced events. The fixture tests go through
 * Open, which builds the screens, adds the switches and shows the panel; a stored value or url
 * service that must be there from the start is set before it. A TraceCapture made after Open
 * counts just the test's own actions. Button handlers are called directly, so a check without a
 * Step in between shows what happens at the tap, and a check after a Step shows what the next
 * frame brings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "game/screens/SoundSettingsButton.h"
#include "game/screens/VibrationSettingsButton.h"
#include "platform/Platform.h"
#include "platform/ScriptedUrlService.h"
#include "tests/game/screens/ScreenRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepFrames.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

// The game's screens with the two switches on the settings panel, opened over the main menu.
struct SettingsTest : ::testing::Test {
    // Declared before the rig, which keeps a reference to it: members are destroyed in reverse
    // order, so the rig goes first.
    Runtime rt;
    std::unique_ptr<test::ScreenRig> rig;
    // These pointers are null until Open has run, and they do not own what they point to.
    SettingsGUI* settings = nullptr;
    SoundSettingsButton* sound = nullptr;
    VibrationSettingsButton* vibration = nullptr;

    // The menu gets one frame before OpenSettings is called and the panel gets one after it, so
    // tests begin with both screens already stepped.
    void Open() {
        rig = std::make_unique<test::ScreenRig>(rt);
        settings = GUIManager::Instance->settingsGUI.Get();
        // Replaces any address set earlier, so a test with an address of its own must assign it
        // after Open.
        settings->feedbackAddress = "feedback@railvex.example";
        rt.Build([&] {
            SceneObject& panel = settings->Object();
            sound = SceneObject::Create("SoundButton", &panel)->AddComponent<SoundSettingsButton>();
            sound->soundIcon = Icon(sound->Object());
            vibration = SceneObject::Create("VibrationButton", &panel)->AddComponent<VibrationSettingsButton>();
            vibration->vibrationIcon = Icon(vibration->Object());
        });
        rt.Step(kFrame);
        rig->menu->OpenSettings();
        rt.Step(kFrame);
    }
    static Image* Icon(SceneObject& button) { return SceneObject::Create("Icon", &button)->AddComponent<Image>(); }
    bool SoundIconDrawn() const { return sound->soundIcon->Enabled(); }
    bool VibrationIconDrawn() const { return vibration->vibrationIcon->Enabled(); }
    // The fallback of -1 tells a key that was never written from a stored 0 or 1.
    int Stored(const char* key) { return rt.Prefs().GetInt(key, -1); }
    // Keeps trace order, so comparing the whole vector checks both the sequence and that no
    // further design event was sent.
    static std::vector<std::string> DesignEvents(const test::TraceCapture& trace) {
        std::vector<std::string> names;
        for (const auto& e : trace.Of("analytics"))
            if (e["op"] == "design") names.push_back(e["name"]);
        return names;
    }
    static int Clicks(const test::TraceCapture& trace) {
        int clicks = 0;
        for (const auto& e : trace.Of("sound")) clicks += e["op"] == "PlayClick";
        return clicks;
    }
};

TEST_F(SettingsTest, TheSoundSwitchStoresAtTheTapReportsItAndMovesTheIconNextFrame) {
    Open();
    EXPECT_TRUE(SoundManager::audioEnabled);
    EXPECT_TRUE(SoundIconDrawn());
    test::TraceCapture trace;

    sound->OnSoundButtonClick();
    EXPECT_EQ(Stored(StorageManager::kSoundKey), 0) << "stored at the tap, not at closing";
    EXPECT_FALSE(SoundManager::audioEnabled);
    // Icon and master volume are read after a frame, unlike the stored value and the flag above.
    rt.Step(kFrame);
    EXPECT_FALSE(SoundIconDrawn());
    EXPECT_EQ(rt.MasterVolume(), 0.0f);

    sound->OnSoundButtonClick();
    EXPECT_EQ(Stored(StorageManager::kSoundKey), 1);
    rt.Step(kFrame);
    EXPECT_TRUE(SoundIconDrawn());
    EXPECT_EQ(DesignEvents(trace), (std::vector<std::string>{"Sound:Off", "Sound:On"}));
    EXPECT_EQ(Clicks(trace), 2) << "the click plays both ways";
}

TEST_F(SettingsTest, AStoredSoundOtherThanOneShowsOffAndTheNextTapTurnsItOn) {
    // With 2 stored, a switch that merely tested for non-zero would show on. Here 2 counts as off,
    // so the tap must store 1.
    rt.Prefs().SetInt(StorageManager::kSoundKey, 2);
    Open();
    EXPECT_FALSE(SoundManager::audioEnabled);
    EXPECT_FALSE(SoundIconDrawn());
    sound->OnSoundButtonClick();
    EXPECT_EQ(Stored(StorageManager::kSoundKey), 1);
    EXPECT_TRUE(SoundManager::audioEnabled);
}

TEST_F(SettingsTest, TheHapticsSwitchIsTheStoredValueAndItsIconFollowsItWhoeverChangesIt) {
    Open();
    EXPECT_TRUE(VibrationIconDrawn()) << "on by default";
    test::TraceCapture trace;
    vibration->OnVibrateButtonClick();
    EXPECT_EQ(Stored(StorageManager::kVibrationKey), 0);
    EXPECT_TRUE(VibrationIconDrawn()) << "the icon moves on the next frame";
    rt.Step(kFrame);
    EXPECT_FALSE(VibrationIconDrawn());

    // Changes the value behind the button's back. The icon must still follow, which a state kept
    // inside the button would miss. These direct writes add no design event or click, as the
    // totals at the end show.
    StorageManager::Instance->vibration(1);
    rt.Step(kFrame);
    EXPECT_TRUE(VibrationIconDrawn());
    StorageManager::Instance->vibration(7);
    rt.Step(kFrame);
    EXPECT_FALSE(VibrationIconDrawn()) << "anything but 1 is off";
    // The stored value is still 7, which is off, so this tap turns the switch on and stores 1.
    vibration->OnVibrateButtonClick();
    EXPECT_EQ(Stored(StorageManager::kVibrationKey), 1);
    EXPECT_EQ(DesignEvents(trace), (std::vector<std::string>{"Haptic:Off", "Haptic:On"}));
    EXPECT_EQ(Clicks(trace), 2);
}

TEST_F(SettingsTest, TheFeedbackLinkHasSubjectThenBodyWithSpacesAsPercentTwenty) {
    Open();
    test::TraceCapture trace;
    settings->ClickEmail();
    const auto urls = trace.Of("url");
    // Stops here when nothing was opened, because the next line reads the first element.
    ASSERT_EQ(urls.size(), 1u);
    const std::string link = urls[0]["url"];
    // Just the subject and body texts are escaped: the colon of "Feedback:" becomes %3A, while the
    // ?, & and = that build the link stay as they are.
    EXPECT_EQ(link, "mailto:feedback@railvex.example?subject=Feedback%20for%20Railvex&body=Feedback%3A");
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(Clicks(trace), 1);
}

TEST(MyEscapeURL, EscapesForAQueryWithEveryPlusWrittenAsPercentTwenty) {
    EXPECT_EQ(SettingsGUI::MyEscapeURL("Feedback for Railvex"), "Feedback%20for%20Railvex");
    EXPECT_EQ(SettingsGUI::MyEscapeURL("a+b c&d=e?"), "a%2Bb%20c%26d%3De%3F") << "a real plus stays a plus";
    // The letter ü is two bytes in UTF-8, C3 and BC, and each byte is escaped by itself. This
    // source must stay saved as UTF-8.
    EXPECT_EQ(SettingsGUI::MyEscapeURL("Zürich"), "Z%C3%BCrich");
    EXPECT_EQ(SettingsGUI::MyEscapeURL(""), "");
}

TEST_F(SettingsTest, WithoutAMailClientNothingElseHappensAndThePanelStays) {
    Platform::SetUrls(std::make_unique<ScriptedUrlService>(false));
    Open();
    test::TraceCapture trace;
    settings->ClickEmail();
    rt.Step(kFrame);
    EXPECT_EQ(trace.Of("url").size(), 1u);
    EXPECT_TRUE(settings->Object().ActiveSelf());
    EXPECT_TRUE(rig->menu->Object().ActiveSelf());
    // The service is set on Platform, not on the fixture, so it would outlast this test. The
    // checks above are EXPECTs, so a failing one does not skip this line.
    Platform::SetUrls(nullptr);
}

TEST_F(SettingsTest, AnAddressThatCouldAddToTheLinkIsNotOpened) {
    Open();
    // In turn: empty, no @, a ? that would start the query early, an & that would add a field, a
    // space, and nothing before the @.
    for (const char* address : {"", "feedback", "a@b?cc=x@y", "a@b&body=spam", "a b@c", "@railvex.example"}) {
        settings->feedbackAddress = address;
        test::TraceCapture trace;
        test::LogCapture log;
        settings->ClickEmail();
        EXPECT_TRUE(trace.Of("url").empty()) << address;
        EXPECT_TRUE(log.Mentions("feedbackAddress in content/game.json")) << address;
    }
}

}  // namespace
}  // namespace rv

/*
 * Checks the short text form of coin amounts and the counter that displays it. Formatting depends
 * on a number culture shared through the platform, so the tests install the scripted one first,
 * and the test that changes it puts it back. The counter test steps a real scene to show when the
 * store is read.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/progress/CoinValue.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"

namespace rv {
namespace {

struct ShortForm {
    int coins;
    const char* text;
};

class CoinValueShortForm : public ::testing::TestWithParam<ShortForm> {
protected:
    CoinValueShortForm() { Platform::InstallScriptedForms(); }
};

TEST_P(CoinValueShortForm, ReadsAsThePlayerSeesIt) {
    EXPECT_EQ(CoinValue::FormatCoinValue(GetParam().coins), GetParam().text);
}

// The unit is chosen before rounding, so 999,950 becomes 1,000.0K and not 1.0M. The switch to G
// follows float precision: floats just below a billion are 64 apart, so 999,999,967 rounds down to
// 999,999,936 while 999,999,968 rounds up to 1,000,000,000. The lowest int is written as a
// subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(CoinValue, CoinValueShortForm,
                         ::testing::Values(ShortForm{0, "0"}, ShortForm{999, "999"}, ShortForm{1000, "1.0K"},
                                           ShortForm{1500, "1.5K"}, ShortForm{1990, "2.0K"}, ShortForm{12345, "12.3K"},
                                           ShortForm{999'949, "999.9K"}, ShortForm{999'950, "1,000.0K"},
                                           ShortForm{1'000'000, "1.0M"}, ShortForm{1'234'567, "1.2M"},
                                           ShortForm{999'999'967, "1,000.0M"}, ShortForm{999'999'968, "1.0G"},
                                           ShortForm{999'999'999, "1.0G"}, ShortForm{2'147'483'647, "2.1G"},
                                           ShortForm{-999, "-999"}, ShortForm{-1500, "-1.5K"},
                                           ShortForm{-2'147'483'647 - 1, "-2.1G"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign is spelled out.
                             std::string name = std::to_string(info.param.coins);
                             return name[0] == '-' ? "minus" + name.substr(1) : name;
                         });

TEST(CoinValue, TheCultureSetsTheSeparators) {
    Platform::SetCulture(*NumberCulture::Find("de"));
    EXPECT_EQ(CoinValue::FormatCoinValue(999'950), "1.000,0K");
    Platform::InstallScriptedForms();
}

// The counter shows the store on its first frame and then only when told to.
TEST(CoinValue, TheCounterFollowsTheStoreOnlyWhenRefreshed) {
    Platform::InstallScriptedForms();
    Runtime rt;
    StorageManager* storage = SceneObject::Create("Storage")->AddComponent<StorageManager>();
    storage->coins(1500);
    SceneObject* counter = SceneObject::Create("Counter");
    Text* text = counter->AddComponent<Text>();
    auto* coinValue = counter->AddComponent<CoinValue>();
    rt.Step(1.0 / 60);
    EXPECT_EQ(text->text, "1.5K");
    storage->coins(75);
    rt.Step(1.0 / 60);
    EXPECT_EQ(text->text, "1.5K");
    // The refresh writes the text at once, with no frame needed.
    coinValue->UpdateCoinValue();
    EXPECT_EQ(text->text, "75");
}

}  // namespace
}  // namespace rv

// Every shipped level can be won: a scripted finger that stops before the crossings it cannot yet
// pass drives each one to the finish line without a crash. A level whose obstacles leave no gap
// for the locomotive fails here. The run first declines the free train offer that some levels
// open over the main menu (a tap that misses where there is none), then taps PLAY.
#include <gtest/gtest.h>

#include "tests/e2e/sim/SimRun.h"

namespace rv::e2e {
namespace {

struct Drive {
    int level;
    const char* holds;
};

const Drive kDrives[] = {
    {1, "46-519,550-1105,1136-3999"},
    {2, "46-474,565-1643,1734-3999"},
    {3, "46-518,569-1171,1202-3999"},
    {4, "46-485,536-945,976-1899,1950-3999"},
    {5, "46-3999"},
    {6, "46-361,432-1023,1094-1642,1713-3999"},
    {7, "46-436,487-990,1121-3999"},
    {8, "46-426,497-1032,1103-3999"},
    {9, "46-3999"},
    {10, "46-3999"},
    {11, "46-371,422-929,1020-1443,1554-1964,2035-3999"},
    {12, "46-400,451-903,1014-1963,2094-3999"},
    {13, "46-370,441-946,1017-1476,1507-3999"},
    {14, "46-3999"},
    {15, "46-349,400-1993,2104-3999"},
    {16, "46-386,397-792,823-1251,1362-1704,1755-2132,2223-3999"},
    {17, "46-796,807-1615,1686-3999"},
    {18, "46-408,439-853,884-1277,1388-1770,1821-3999"},
    {19, "46-426,477-1260,1371-1843,1974-3999"},
    {20, "46-3999"},
    {21, "46-410,461-846,877-1223,1314-1638,1709-3999"},
    {22, "46-362,393-1553,1584-3999"},
    {23, "46-1489,1540-1909,1940-2348,2439-3999"},
    {24, "46-1171,1242-1662,1693-3999"},
    {25, "46-731,762-1097,1208-1505,1536-1913,1944-2613,2644-3999"},
    {26, "46-386,457-1101,1172-1566,1657-2338,2369-2718,2769-3999"},
    {27, "46-381,452-1148,1179-1920,1951-2558,2589-3999"},
    {28, "46-400,491-1509,1560-1962,2073-2751,2842-3999"},
    {29, "46-703,774-1186,1237-1601,1692-2046,2157-2470,2521-2885,2896-3999"},
    {30, "46-3999"},
};

class ShippedLevels : public ::testing::TestWithParam<Drive> {};

TEST_P(ShippedLevels, CanBeDrivenToTheFinish) {
    const Drive& d = GetParam();
    const SimRun run = SimRun::Start(
        {"--set", "LEVEL_V2=" + std::to_string(d.level), "--tap", "30:NoThanks", "--tap", "45:StartButtonClick",
         "--hold", d.holds, "--frames", "4000", "--until", "game:ReachedFinishLine"},
        SimRun::Content::Shipped);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.First("game", "Crash"), nullptr);
    const nlohmann::json* finish = run.First("game", "ReachedFinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ((*finish)["level"], d.level);
}

INSTANTIATE_TEST_SUITE_P(Every, ShippedLevels, ::testing::ValuesIn(kDrives),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace rv::e2e

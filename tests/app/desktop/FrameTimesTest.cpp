/*
 * Checks the median, percentile, rate and summary text worked out from frame times recorded in
 * seconds, and the zeros given when nothing was recorded.
 */
#include <gtest/gtest.h>

#include "app/desktop/FrameTimes.h"

namespace rv {
namespace {

TEST(FrameTimes, MedianPercentileAndRateOfTheFramesRecorded) {
    FrameTimes times(20);
    for (int i = 1; i <= 20; ++i) times.Add(i / 1000.0);  // 1 ms to 20 ms, in order
    // For an even count the lower middle value is expected, the 10th of 20, not the mean 10.5.
    EXPECT_DOUBLE_EQ(times.MedianMs(), 10.0);
    EXPECT_DOUBLE_EQ(times.PercentileMs(95), 19.0);
    EXPECT_DOUBLE_EQ(times.PercentileMs(100), 20.0);
    EXPECT_NEAR(times.FramesPerSecond(), 20 / 0.210, 1e-9);  // frames over the whole time
    EXPECT_NE(times.Summary().find("median 10.00 ms, 95th percentile 19.00 ms"), std::string::npos) << times.Summary();

    const FrameTimes none(0);
    EXPECT_EQ(none.MedianMs(), 0);
    EXPECT_EQ(none.FramesPerSecond(), 0);
}

}  // namespace
}  // namespace rv

/*
 * Plays a native run's arguments again on the node build and compares exit codes first, then the
 * two traces as text. The comparison stops at the first differing line, so a failure prints one
 * pair of lines rather than two whole traces.
 */
#include "tests/e2e/sim/NodeComparison.h"

#include <sstream>

#include <gtest/gtest.h>

namespace rv::e2e {

namespace {
// The first line where two traces part, with its number, or empty when they are equal.
std::string FirstDifference(const std::string& native, const std::string& node) {
    std::istringstream a(native), b(node);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(number) + "\n  native: " + (moreA ? lineA : "(ended)") +
                   "\n  node:   " + (moreB ? lineB : "(ended)");
    }
}
}  // namespace

void ExpectTheNodeBuildTracesTheSame(const SimRun& native, const std::vector<std::string>& args,
                                     SimRun::Content content) {
    const SimRun node = SimRun::Start(args, content, SimRun::Build::Node);
    ASSERT_EQ(node.exitCode, native.exitCode) << node.standardError;
    const std::string difference = FirstDifference(native.trace, node.trace);
    EXPECT_TRUE(difference.empty()) << "the node build's trace parts from the native one at " << difference;
}

}  // namespace rv::e2e

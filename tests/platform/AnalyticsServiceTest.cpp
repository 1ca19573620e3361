/*
 * Sends the same table of analytics events through two forms of the service and compares what
 * comes out as JSON. The scripted form keeps events in memory and also writes them to the trace;
 * the local form appends them as lines to a file in the profile folder. Further tests cover the
 * limit on remembered events, a second session on the same file, and a folder that cannot be
 * created.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/JsonLinesForm.h"
#include "platform/ScriptedAnalyticsService.h"
#include "tests/support/JsonLines.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using nlohmann::json;

// `send` takes the base interface, so one case can drive either form of the service.
struct AnalyticsCase {
    const char* what;
    std::function<void(AnalyticsService&)> send;
    json expected;  // as recorded; the trace adds "ev"
};

const std::vector<AnalyticsCase>& Cases() {
    // An omitted score is recorded as null, which keeps it apart from a real score of 0. The three
    // progression parts become a JSON array of strings, level number included.
    static const std::vector<AnalyticsCase> cases = {
        {"init", [](AnalyticsService& a) { a.Initialise(); }, {{"op", "init"}}},
        {"start without a score",
         [](AnalyticsService& a) { a.SendProgressionEvent(ProgressionStatus::Start, "game", "level", "7"); },
         {{"op", "progression"}, {"status", "start"}, {"p", {"game", "level", "7"}}, {"score", nullptr}}},
        {"fail with score 0",
         [](AnalyticsService& a) { a.SendProgressionEvent(ProgressionStatus::Fail, "game", "level", "3", 0); },
         {{"op", "progression"}, {"status", "fail"}, {"p", {"game", "level", "3"}}, {"score", 0}}},
        {"complete",
         [](AnalyticsService& a) { a.SendProgressionEvent(ProgressionStatus::Complete, "game", "level", "12", 0); },
         {{"op", "progression"}, {"status", "complete"}, {"p", {"game", "level", "12"}}, {"score", 0}}},
        {"design",
         [](AnalyticsService& a) { a.SendDesignEvent("Settings:Open"); },
         {{"op", "design"}, {"name", "Settings:Open"}}},
    };
    return cases;
}

// The event is taken by value, so adding "ev" leaves the shared table entry untouched.
json Traced(json event, const char* ev) {
    event["ev"] = ev;
    return event;
}

TEST(AnalyticsService, RecordsAndTracesEachEventInItsForm) {
    for (const AnalyticsCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Capture and service are new for each case, so both lists should hold exactly one event.
        test::TraceCapture trace;
        ScriptedAnalyticsService analytics;
        c.send(analytics);
        EXPECT_EQ(analytics.Recorded(), std::vector<json>{c.expected});
        EXPECT_EQ(trace.Events(), std::vector<json>{Traced(c.expected, "analytics")});
    }
}

// A simulator playing hundreds of runs in one process must not hold every event it ever sent.
TEST(AnalyticsService, TheScriptedFormKeepsOnlyTheNewestEvents) {
    ScriptedAnalyticsService analytics;
    // Fifty more than are kept, so Event:0 to Event:49 drop out and Event:50 becomes the oldest.
    const int sent = int(RecentEvents::kKept) + 50;
    for (int i = 0; i < sent; ++i) analytics.SendDesignEvent("Event:" + std::to_string(i));
    // An ASSERT, because front() and back() on an empty list would be undefined behaviour.
    ASSERT_EQ(analytics.Recorded().size(), RecentEvents::kKept);
    EXPECT_EQ(analytics.Recorded().front()["name"], "Event:50");
    EXPECT_EQ(analytics.Recorded().back()["name"], "Event:" + std::to_string(sent - 1));
}

TEST(LocalAnalyticsService, AppendsOneLinePerEventToTheProfileFolder) {
    test::TempFolder profile;
    std::vector<json> expected;
    {
        // The inner scope destroys this service before the second session opens the same file.
        LocalAnalyticsService analytics(profile.Path());
        for (const AnalyticsCase& c : Cases()) {
            c.send(analytics);
            expected.push_back(c.expected);
        }
    }
    // A second session appends to the same file.
    LocalAnalyticsService(profile.Path()).SendDesignEvent("Sound:Off");
    expected.push_back({{"op", "design"}, {"name", "Sound:Off"}});

    EXPECT_EQ(test::ReadJsonLines(profile.Path() / "analytics.jsonl"), expected);
}

TEST(LocalAnalyticsService, AnUnwritableFolderWarnsOnceAndGoesOn) {
    test::TempFolder temp;
    const std::filesystem::path notAFolder = temp.Path() / "file";
    // The temporary stream closes at the end of the statement. A plain file now stands where a
    // parent folder is needed, so "profile" cannot be created beneath it.
    std::ofstream(notAFolder) << "in the way";
    test::LogCapture log;

    LocalAnalyticsService analytics(notAFolder / "profile");
    // Two events are sent while one warning is expected below, so the second failure has to stay
    // silent and neither may throw.
    analytics.Initialise();
    analytics.SendDesignEvent("Haptic:On");

    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].find("analytics.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace rv

/*
 * Checks the on-screen log by sending messages through the static Log calls and reading back what
 * the MyLog component collected. Entries go into myLogQueue, and myLog holds their texts joined
 * from oldest to newest, so the tests compare both. Later tests cover a log that is switched off,
 * one that overflows, what is drawn in a frame, and survival across a scene load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "game/feedback/MyLog.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

struct MyLogTest : ::testing::Test {
    Runtime rt;
    // Declared after rt because members are built in declaration order, so the runtime exists
    // before the object is created.
    MyLog* log = SceneObject::Create("MyLog")->AddComponent<MyLog>();
};

TEST_F(MyLogTest, EachMessageIsALineWithItsTypeBelowTheEarlierOnes) {
    Log::Info("abc");
    Log::Warning("no template at \"Levels/Level31\"");
    EXPECT_EQ(log->myLog, "\n [Log] : abc\n [Warning] : no template at \"Levels/Level31\"");
    Log::Write(LogType::Assert, "x");
    Log::Error("y");
    EXPECT_EQ(log->myLogQueue.back(), "\n [Error] : y");
    EXPECT_EQ(log->myLogQueue.size(), 4u);
}

TEST_F(MyLogTest, AnExceptionAddsItsStackTraceAsASecondEntry) {
    Log::Exception("timed sequence failed: boom", "in a timed sequence of rv::Player on \"Train\"");
    ASSERT_EQ(log->myLogQueue.size(), 2u);
    EXPECT_EQ(log->myLogQueue[0], "\n [Exception] : timed sequence failed: boom");
    EXPECT_EQ(log->myLogQueue[1], "\nin a timed sequence of rv::Player on \"Train\"");
    EXPECT_EQ(log->myLog, log->myLogQueue[0] + log->myLogQueue[1]);
}

TEST_F(MyLogTest, MessagesWhileInactiveAreNeverShownAndTheQueueKeepsWhatItHad) {
    Log::Info("before");
    log->Object().SetActive(false);
    // A message sent while the object is inactive is lost for good: it is not held back and added
    // on reactivation.
    Log::Info("while away");
    log->Object().SetActive(true);
    Log::Info("after");
    EXPECT_EQ(log->myLog, "\n [Log] : before\n [Log] : after");
}

TEST_F(MyLogTest, BeyondFiveHundredEntriesTheOldestAreDropped) {
    // Messages 0 to 599 make 600 entries; with 500 kept, the first 100 are gone and "100" is the
    // oldest left.
    for (int i = 0; i < 600; ++i) Log::Info(std::to_string(i));
    ASSERT_EQ(log->myLogQueue.size(), MyLog::kMostEntries);
    EXPECT_EQ(log->myLogQueue.front(), "\n [Log] : 100");
    EXPECT_EQ(log->myLog.rfind("\n [Log] : 100", 0), 0u) << "the text starts at the oldest kept entry";
    // The queue is already full, so the message and its trace push out "100" and "101", leaving
    // "102" in front.
    Log::Exception("e", "trace");
    EXPECT_EQ(log->myLogQueue.size(), MyLog::kMostEntries);
    EXPECT_EQ(log->myLogQueue.front(), "\n [Log] : 102") << "an exception's two entries drop two";
}

TEST_F(MyLogTest, TheTextIsDrawnAsOneLabelAtTheTopLeft) {
    Log::Info("abc");
    rt.Step(kFrame);
    const auto& commands = rt.GetGui().Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, GuiCommand::Kind::Label);
    EXPECT_EQ(commands[0].text, "\n [Log] : abc");
    EXPECT_EQ(commands[0].fontSize, 16);
    EXPECT_EQ(commands[0].rect.x, 30);
    EXPECT_EQ(commands[0].rect.y, 100);
    EXPECT_EQ(commands[0].rect.width, 800);
    EXPECT_EQ(commands[0].rect.height, 1800);
}

TEST(MyLogOnScreen, KeepsItsEntriesAcrossSceneLoads) {
    Runtime rt;
    Scenes::Register("Empty", [] {});
    MyLog* log = MyLog::ShowOnScreen();
    Log::Info("before the load");
    rt.LoadScene("Empty");
    rt.Step(kFrame);
    ASSERT_FALSE(log->IsDestroyed());
    Log::Info("after");
    EXPECT_EQ(log->myLog, "\n [Log] : before the load\n [Log] : after");
}

}  // namespace
}  // namespace rv

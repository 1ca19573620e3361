/*
 * Drives coroutine sequences frame by frame and checks when they resume, in what order, and what
 * ends them. A test makes a Runtime, puts a Host on a scene object, starts sequences on it and
 * steps frames; the sequences leave notes or ticks to compare. StartSequence runs a body to its
 * first wait at once, before any step, so a tick count includes one from the start itself. Frames
 * are counted from 1, the first step. The first tests use the static pool that supplies coroutine
 * frames, which outlives a single test, so they give back what they take.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/SequenceFramePool.h"
#include "engine/Time.h"
#include "engine/TimedStep.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

using test::kFrame;
using test::StepFrames;

// Runs the sequences of a test and notes "<frame>:<what>" as they go.
class Host : public Component {
public:
    std::vector<std::string> notes;
    int ticks = 0;

    // A note made during the first step reads like "1:second".
    void Note(const std::string& what) { notes.push_back(std::to_string(Time::FrameCount()) + ":" + what); }

    // The wait and the text are taken by value, because the coroutine keeps its parameters in its
    // own frame and may outlive the caller's temporaries.
    template <class Wait>
    Sequence WaitThenNote(Wait wait, std::string what) {
        co_await wait;
        Note(what);
    }
    Sequence TickEveryFrame() {
        for (;;) {
            // Counts before waiting: a start followed by two steps gives 3 ticks.
            ++ticks;
            co_await NextFrame{};
        }
    }
};

Host* MakeHost(const char* name = "host", SceneObject* parent = nullptr) {
    return SceneObject::Create(name, parent)->AddComponent<Host>();
}

// An ended sequence's frame serves the next sequence of about its size, the latest given first;
// a frame of another size class is not handed out for it.
TEST(SequenceFrames, AGivenBackFrameServesTheNextOfItsSize) {
    void* first = SequenceFramePool::Take(200);
    void* second = SequenceFramePool::Take(200);
    void* other = SequenceFramePool::Take(1000);
    ASSERT_NE(first, second);
    SequenceFramePool::Give(first, 200);
    SequenceFramePool::Give(second, 200);
    SequenceFramePool::Give(other, 1000);
    // 230 and 200 bytes share a size class, and second was given back after first, so it comes out
    // first.
    EXPECT_EQ(SequenceFramePool::Take(230), second) << "the latest given back of the size class";
    EXPECT_EQ(SequenceFramePool::Take(200), first);
    // Both frames of this class are out again by now, while the 1000-byte one is still free and
    // must not be used here.
    void* fresh = SequenceFramePool::Take(200);
    EXPECT_NE(fresh, other) << "a larger frame is kept for its own size";
    EXPECT_EQ(SequenceFramePool::Take(1000), other);
    for (auto [frame, size] : {std::pair{first, 200}, {second, 200}, {fresh, 200}, {other, 1000}})
        SequenceFramePool::Give(frame, size);
}

// Every size up to kReadySize gets its frames; larger ones are left to their first use.
TEST(SequenceFrames, KeepReadyStocksEachSizeUpToTheReadySize) {
    constexpr size_t kReady = 5;
    const size_t beyond = SequenceFramePool::kReadySize + 100;
    // Compared with the count after stocking, since other tests may have left frames of this size
    // behind.
    const size_t beyondBefore = SequenceFramePool::FreeFrames(beyond);
    SequenceFramePool::KeepReady(kReady);
    for (size_t size : {size_t(1), size_t(64), size_t(65), size_t(300), SequenceFramePool::kReadySize}) {
        const size_t free = SequenceFramePool::FreeFrames(size);
        // At least, not exactly: frames given back earlier stay in the pool on top of the stock.
        EXPECT_GE(free, kReady) << size << " bytes";
        void* frame = SequenceFramePool::Take(size);
        // A drop by exactly one shows that Take used a stocked frame and made no new one.
        EXPECT_EQ(SequenceFramePool::FreeFrames(size), free - 1)
            << "a frame of " << size << " bytes came from the stock";
        SequenceFramePool::Give(frame, size);
    }
    EXPECT_EQ(SequenceFramePool::FreeFrames(beyond), beyondBefore);
}

// The pools are stocked once a loaded scene has run its first frame (its objects started), not
// before, so that what the scene's start takes does not leave play short.
TEST(SequenceFrames, AreStockedAfterTheFirstFrameOfALoadedScene) {
    Runtime rt;
    constexpr size_t kSize = 128;
    Scenes::Register("Tests/StockedPools", [] {
        struct Hungry : Component {
            void Start() override {  // takes every free frame of the size as the scene starts
                while (SequenceFramePool::FreeFrames(kSize) > 0) taken.push_back(SequenceFramePool::Take(kSize));
            }
            std::vector<void*> taken;
            // Hands the frames back when the object goes, so the drained pool does not lose them.
            void OnDestroy() override {
                for (void* frame : taken) SequenceFramePool::Give(frame, kSize);
            }
        };
        SceneObject::Create("hungry")->AddComponent<Hungry>();
    });
    rt.LoadSceneNow("Tests/StockedPools");
    // Start runs within this step and empties the size, so a free frame afterwards can only come
    // from stocking that followed it.
    rt.Step(1.0 / 60);
    EXPECT_GT(SequenceFramePool::FreeFrames(kSize), 0u) << "stocked again after the scene's start took them all";
}

TEST(Sequences, WaitsEndAfterTheirTimeOnTheirClock) {
    struct Case {
        const char* name;
        float timeScale;
        bool realTime;
        // The frame in which the wait must end, or -1 for not at all. At 60 frames a second, 0.5 s
        // takes 30 frames, and 60 when the time scale is 0.5.
        int frameResumed;
    };
    const Case cases[] = {
        {"half a second of game time", 1, false, 30},
        {"game time at half speed", 0.5f, false, 60},
        {"game time while paused never ends", 0, false, -1},
        {"real time while paused", 0, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        Host* host = MakeHost();
        Time::SetTimeScale(c.timeScale);
        if (c.realTime)
            host->StartSequence(host->WaitThenNote(WaitRealSeconds{0.5f}, "done"));
        else
            host->StartSequence(host->WaitThenNote(WaitSeconds{0.5f}, "done"));
        // Two seconds of frames, twice what the slowest wait that ends needs, so the paused case
        // has time to show a wrong resume.
        StepFrames(rt, 120);
        const std::vector<std::string> expected =
            c.frameResumed < 0 ? std::vector<std::string>{} : std::vector{std::to_string(c.frameResumed) + ":done"};
        EXPECT_EQ(host->notes, expected);
    }
}

// Starts the waits of a test from inside a frame's Update.
class WaitsFromUpdate : public Host {
public:
    void Update() override {
        // Limits the starts to one frame, so the expected notes can name frames 2 and 3.
        if (Time::FrameCount() != 2) return;
        StartSequence(WaitThenNote(WaitSeconds{0}, "zero seconds"));
        StartSequence(WaitThenNote(NextFrame{}, "next frame"));
        StartSequence(WaitThenNote(EndOfFrame{}, "end of this frame"));
        StartSequence(EndOfFrameTwice());
    }
    Sequence EndOfFrameTwice() {
        co_await EndOfFrame{};
        // This wait begins at the end of frame 2, when that frame's end is already being served,
        // so it ends with frame 3.
        co_await EndOfFrame{};
        Note("second end of frame");
    }
};

TEST(Sequences, AWaitBegunInAFrameNeverEndsInThatFrame) {
    Runtime rt;
    auto* host = SceneObject::Create("host")->AddComponent<WaitsFromUpdate>();
    StepFrames(rt, 4);
    // The end of the frame is the one wait meant to end in the frame it began.
    EXPECT_EQ(host->notes, (std::vector<std::string>{"2:end of this frame", "3:zero seconds", "3:next frame",
                                                     "3:second end of frame"}));
}

TEST(Sequences, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    Runtime rt;
    Host* host = MakeHost();
    bool before = false, after = false;
    // The flags come in as reference parameters and not as captures: a coroutine frame stores its
    // parameters, while captures stay in the lambda object.
    auto body = [](bool& beforeWait, bool& afterWait) -> Sequence {
        beforeWait = true;
        co_await NextFrame{};
        afterWait = true;
    };
    const SequenceHandle handle = host->StartSequence(body(before, after));
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    EXPECT_TRUE(handle.IsRunning());
    rt.Step(kFrame);
    EXPECT_TRUE(after);
    EXPECT_FALSE(handle.IsRunning());
}

// Both timed waits fall due in frame 3. "first" has waited 3/60 = 0.05 s of its 0.04 s, and the
// other, begun in frame 1, has waited 2/60 = 0.033 s of its 0.02 s. Neither was due in frame 2, so
// the order within frame 3 depends on which began earlier.
TEST(Sequences, DueWaitsResumeInTheOrderTheyBegan) {
    Runtime rt;
    Host* host = MakeHost();
    auto twice = [](Host& h) -> Sequence {
        co_await NextFrame{};
        h.Note("second");
        co_await WaitSeconds{0.02f};  // begins after "first" began: resumes after it
        h.Note("second again");
    };
    host->StartSequence(host->WaitThenNote(WaitSeconds{0.04f}, "first"));
    host->StartSequence(twice(*host));
    // A wait of zero seconds started before the first step ends in frame 1, after the NextFrame
    // wait that began ahead of it.
    host->StartSequence(host->WaitThenNote(WaitRealSeconds{0}, "third"));
    StepFrames(rt, 4);
    EXPECT_EQ(host->notes, (std::vector<std::string>{"1:second", "1:third", "3:first", "3:second again"}));
}

// The stopped sequences tick once at the start and once in each of the first two steps, 3 in all.
// The disabled host's sequence runs through all eight steps as well, which makes 9.
TEST(Sequences, DeactivationStopsTheSubtreesSequencesDisablingDoesNot) {
    Runtime rt;
    Host* parent = MakeHost("parent");
    Host* child = MakeHost("child", &parent->Object());
    Host* disabled = MakeHost("disabled");
    const SequenceHandle parentRun = parent->StartSequence(parent->TickEveryFrame());
    const SequenceHandle childRun = child->StartSequence(child->TickEveryFrame());
    disabled->StartSequence(disabled->TickEveryFrame());
    StepFrames(rt, 2);

    // Only the parent is deactivated, yet the child's sequence must stop with it.
    parent->Object().SetActive(false);
    disabled->SetEnabled(false);
    StepFrames(rt, 3);
    parent->Object().SetActive(true);  // stopped for good: activation does not bring it back
    StepFrames(rt, 3);

    EXPECT_FALSE(parentRun.IsRunning());
    EXPECT_FALSE(childRun.IsRunning());
    EXPECT_EQ(parent->ticks, 3);
    EXPECT_EQ(child->ticks, 3);
    EXPECT_EQ(disabled->ticks, 9);
}

TEST(Sequences, AStoppedSequenceIsNeverResumedAndAStaleHandleStopsNothing) {
    Runtime rt;
    Host* host = MakeHost();
    SequenceHandle first = host->StartSequence(host->TickEveryFrame());
    rt.Step(kFrame);
    host->StopSequence(first);
    EXPECT_FALSE(first.IsRunning());

    SequenceHandle stale = host->StartSequence(host->WaitThenNote(NextFrame{}, "short"));
    // A copy taken before the stop call, so the check below does not depend on what that call does
    // to the handle passed to it.
    const SequenceHandle kept = stale;
    rt.Step(kFrame);  // ends "short"; its record may now serve the next sequence
    const SequenceHandle second = host->StartSequence(host->TickEveryFrame());
    // Must not touch the second sequence, even if that one now uses the record this handle was
    // made for.
    host->StopSequence(stale);
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    StepFrames(rt, 2);
    // The first sequence ticked at its start and in one step; the second at its start and in two
    // steps.
    EXPECT_EQ(host->ticks, 2 + 3);
}

TEST(Sequences, ASequenceMayDeactivateItsOwnObject) {
    Runtime rt;
    Host* host = MakeHost();
    // Deactivation does not cut off a body that is running: it goes on to its next wait and is not
    // resumed from there.
    auto selfStopping = [](Host& h) -> Sequence {
        co_await NextFrame{};
        h.Object().SetActive(false);
        h.Note("ran on to its wait");
        co_await NextFrame{};
        h.Note("resumed after deactivation");
    };
    const SequenceHandle run = host->StartSequence(selfStopping(*host));
    StepFrames(rt, 3);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(host->notes, (std::vector<std::string>{"1:ran on to its wait"}));
}

TEST(Sequences, DestroyingTheOwnerDestroysItsSequences) {
    Runtime rt;
    Host* host = MakeHost();
    bool frameDestroyed = false;
    // The loop it lives in has no exit, so its destructor runs only when the suspended coroutine
    // frame itself is destroyed.
    struct Guard {
        bool& destroyed;
        ~Guard() { destroyed = true; }
    };
    auto guarded = [](Host& h, bool& destroyed) -> Sequence {
        Guard guard{destroyed};
        for (;;) {
            ++h.ticks;
            co_await NextFrame{};
        }
    };
    host->StartSequence(guarded(*host, frameDestroyed));
    rt.Destroy(host);
    // Destroy only marks the component; the sequence and its locals last until the step.
    EXPECT_FALSE(frameDestroyed);
    rt.Step(kFrame);  // resumes once more, then the teardown at the end of the frame
    EXPECT_TRUE(frameDestroyed);
    EXPECT_EQ(rt.Sequences().LiveCount(), 0);
}

TEST(Sequences, AThrowingSequenceEndsThereAndTheLogSaysWhy) {
    Runtime rt;
    test::LogCapture log;
    Host* host = MakeHost();
    auto failing = [](Host& h) -> Sequence {
        co_await NextFrame{};
        // ticks stays 0 in this test, so the throw happens on the first resume, inside the step
        // and not in StartSequence.
        if (h.ticks == 0) throw std::runtime_error("no track to follow");
        co_await NextFrame{};
    };
    std::vector<std::string> stackTraces;
    const int id = Log::SubscribeWithStackTrace([&](LogType type, const std::string&, const std::string& stackTrace) {
        if (type == LogType::Exception) stackTraces.push_back(stackTrace);
    });
    const SequenceHandle run = host->StartSequence(failing(*host));
    StepFrames(rt, 2);
    // The subscriber writes to a local vector through a reference, so it must be removed before
    // that vector goes.
    Log::Unsubscribe(id);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(log.Mentions("no track to follow"));
    // A sequence that ended by throwing must leave the live count, just like one that finished.
    EXPECT_EQ(rt.Sequences().LiveCount(), 0);
    ASSERT_EQ(stackTraces.size(), 1u);
    // In place of a call stack, the trace names the owner's type and its object, which is enough
    // to find the sequence.
    EXPECT_EQ(stackTraces[0],
              "in a timed sequence of rv::(anonymous namespace)::Host on \"" + host->Object().Name() + "\"");
}

// Records the fractions of one timed step, started from Start so it has a frame's delta.
class Interpolator : public Component {
public:
    Interpolator(float duration, TimedStep::Clock clock) : duration_(duration), clock_(clock) {}
    std::vector<std::pair<uint64_t, float>> steps;
    bool finished = false;
    // Start runs in the first step, so the first fraction is noted in frame 1.
    void Start() override { StartSequence(Run()); }

private:
    Sequence Run() {
        // The wait sits in the loop's increment: a fraction is noted first, then the frame passes,
        // then Continues decides on another round. The fraction 0 is therefore noted before any
        // waiting.
        for (TimedStep step(duration_, clock_); step.Continues(); co_await step.Advance())
            steps.emplace_back(Time::FrameCount(), step.Fraction());
        // Reached only once Continues has said no; a paused game clock keeps it false.
        finished = true;
    }
    float duration_;
    TimedStep::Clock clock_;
};

TEST(Sequences, TimedStepsGoFromZeroWhileElapsedIsWithinTheDuration) {
    struct Case {
        const char* name;
        float timeScale;
        TimedStep::Clock clock;
        std::vector<float> fractions;
        bool ends;
    };
    // A frame is 1/60 s, so one step of 0.04 s advances by 5/12. The third fraction is 10/12, and
    // the next would be 15/12, past the end, so the loop stops without noting a 1. At half speed a
    // frame adds 5/24, which gives five fractions up to 20/24.
    const Case cases[] = {
        {"game clock", 1, TimedStep::Clock::Game, {0, 5.0f / 12, 10.0f / 12}, true},
        {"game clock at half speed",
         0.5f,
         TimedStep::Clock::Game,
         {0, 5.0f / 24, 10.0f / 24, 15.0f / 24, 20.0f / 24},
         true},
        {"game clock while paused", 0, TimedStep::Clock::Game, {0, 0, 0, 0, 0, 0}, false},
        {"real clock while paused", 0, TimedStep::Clock::Real, {0, 5.0f / 12, 10.0f / 12}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        auto* lerp = SceneObject::Create("fade")->AddComponent<Interpolator>(0.04f, c.clock);
        Time::SetTimeScale(c.timeScale);
        // Six frames are just enough for the half-speed case: it notes in frames 1 to 5 and
        // finishes in frame 6, where 25/24 is past the duration.
        StepFrames(rt, 6);
        // Stops before the loop below could index past the end of the recorded steps.
        ASSERT_EQ(lerp->steps.size(), c.fractions.size());
        for (size_t i = 0; i < c.fractions.size(); ++i) {
            EXPECT_EQ(lerp->steps[i].first, i + 1) << "one step per frame, the first in the frame it began";
            EXPECT_NEAR(lerp->steps[i].second, c.fractions[i], 1e-5);
        }
        EXPECT_EQ(lerp->finished, c.ends);
    }
}

}  // namespace
}  // namespace rv

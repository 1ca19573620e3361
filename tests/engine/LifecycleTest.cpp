/*
 * Pins down when the runtime calls component hooks, by having recording components write each call
 * into a journal. Hook order is checked by a table of cases: each case's function builds objects
 * in a fresh runtime, changes them and steps frames, and the journal, joined into one line, must
 * equal the expected string. Helper components add what plain recording cannot show: sequence
 * points, actions taken in the middle of a phase, and fields set by a builder. Separate tests
 * cover input sampling, the number of physics steps, and time scaling with its cap on long frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "tests/engine/Recorder.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kPhysicsFrame = 0.02;  // one physics step per frame keeps the journals short

// Starts a sequence from Start that shows where the two sequence points fall in a frame,
// then destroys its own object at the end of the second frame.
class SequencedRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        // StartSequence runs the body up to its first co_await at once, which is why the journal
        // has sequenceBegins straight after Start and before FixedUpdate.
        StartSequence(Run());
    }

private:
    Sequence Run() {
        Note("sequenceBegins");
        // This wait ends in the following frame, between Update and LateUpdate; the second one
        // ends in that same frame, after LateUpdate.
        co_await NextFrame{};
        Note("sequenceNextFrame");
        co_await EndOfFrame{};
        Note("sequenceEndOfFrame");
        // Even when called this late, the destruction takes effect in the same frame: OnDisable
        // and OnDestroy come before the next bar.
        GetRuntime().Destroy(&Object());
    }
};

// Runs what it is handed the next time its chosen hook comes: makes or switches other objects
// while the runtime is in the middle of calling that hook on everyone.
class Switcher : public Recorder {
public:
    Switcher(Journal& journal, std::string name, bool inStart)
        : Recorder(journal, std::move(name)), inStart_(inStart) {}
    void Handing(std::function<void()> act) { act_ = std::move(act); }
    void Start() override {
        Recorder::Start();
        if (inStart_) Act();
    }
    void Update() override {
        Recorder::Update();
        if (!inStart_) Act();
    }

private:
    void Act() {
        if (!act_) return;
        // Moved out and cleared before the call, so the action runs once and later frames find
        // nothing. The explicit null is needed because a moved-from std::function is left in an
        // unspecified state.
        const auto act = std::move(act_);
        act_ = nullptr;
        act();
    }
    bool inStart_;
    std::function<void()> act_;
};

// Awake reports the field its builder set, so the journal shows Awake came after the builder.
class FieldReader : public Component {
public:
    explicit FieldReader(Journal& journal) : journal_(journal) {}
    int laneCount = 0;
    void Awake() override { journal_.Add("Awake sees " + std::to_string(laneCount)); }
    void OnEnable() override { journal_.Add("OnEnable"); }

private:
    Journal& journal_;
};

struct LifecycleCase {
    const char* name;
    std::function<void(Runtime&, Journal&)> act;
    const char* expected;  // the journal, "|" between frames
};

void Frame(Runtime& rt, Journal& journal) {
    // The bar goes in before the step, so changes a case makes between two frames are journalled
    // ahead of it, at the tail of the previous frame's entries.
    journal.Add("|");
    rt.Step(kPhysicsFrame);
}

// Outside Build the component wakes inside AddComponent, so Awake and OnEnable are in the journal
// before this returns. Inside Build they wait until the builder is done.
Recorder* MakeRecorded(Journal& journal, const char* name, SceneObject* parent = nullptr) {
    return SceneObject::Create(name, parent)->AddComponent<Recorder>(journal, name);
}

// "a", which makes another recorded object, "b", the first time its chosen hook runs.
void MakeSpawner(Journal& journal, bool inStart) {
    auto* spawner = SceneObject::Create("a")->AddComponent<Switcher>(journal, "a", inStart);
    spawner->Handing([&journal] { SceneObject::Create("b")->AddComponent<Recorder>(journal, "b"); });
}

// An object that is off from the start: its recorder wakes when it is switched on.
SceneObject* MakeRecordedOff(Journal& journal, const char* name) {
    SceneObject* object = SceneObject::Create(name);
    // Switched off before the component is added; the other way round, Awake and OnEnable would
    // already be in the journal.
    object->SetActive(false);
    object->AddComponent<Recorder>(journal, name);
    return object;
}

const LifecycleCase kLifecycleCases[] = {
    {"a new object wakes at once and starts before its first update",
     [](Runtime& rt, Journal& j) {
         MakeRecorded(j, "a");
         Frame(rt, j);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start a.FixedUpdate a.Update a.LateUpdate | a.FixedUpdate a.Update a.LateUpdate"},
    {"a disabled component is woken once but neither enabled nor started until enabled",
     [](Runtime& rt, Journal& j) {
         Recorder* a = nullptr;
         // Build holds back waking, so the component is already disabled when its turn comes and
         // gets Awake without OnEnable. Added outside Build, it would have been enabled before
         // SetEnabled could run.
         rt.Build([&] {
             a = MakeRecorded(j, "a");
             a->SetEnabled(false);
         });
         Frame(rt, j);
         a->SetEnabled(true);
         Frame(rt, j);
     },
     "a.Awake | a.OnEnable | a.Start a.FixedUpdate a.Update a.LateUpdate"},
    {"each activation enables again, Awake stays once",
     [](Runtime& rt, Journal& j) {
         Recorder* a = MakeRecorded(j, "a");
         Frame(rt, j);
         a->Object().SetActive(false);
         Frame(rt, j);
         a->Object().SetActive(true);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start a.FixedUpdate a.Update a.LateUpdate a.OnDisable | a.OnEnable | a.FixedUpdate "
     "a.Update a.LateUpdate"},
    {"disabling a component disables it and stops its hooks",
     [](Runtime& rt, Journal& j) {
         Recorder* a = MakeRecorded(j, "a");
         Frame(rt, j);
         a->SetEnabled(false);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start a.FixedUpdate a.Update a.LateUpdate a.OnDisable |"},
    {"deactivating a parent disables its subtree",
     [](Runtime&, Journal& j) {
         Recorder* parent = MakeRecorded(j, "p");
         MakeRecorded(j, "c", &parent->Object());
         // No frame is stepped here: the OnDisable hooks come inside SetActive itself, parent
         // before child.
         parent->Object().SetActive(false);
     },
     "p.Awake p.OnEnable c.Awake c.OnEnable p.OnDisable c.OnDisable"},
    {"a component added to an inactive object waits for its activation",
     [](Runtime& rt, Journal& j) {
         SceneObject* o = SceneObject::Create("a");
         o->SetActive(false);
         o->AddComponent<Recorder>(j, "a");
         Frame(rt, j);
         o->SetActive(true);
         Frame(rt, j);
     },
     "| a.Awake a.OnEnable | a.Start a.FixedUpdate a.Update a.LateUpdate"},
    {"an object made during Start starts in the same phase and takes part in the rest of the frame",
     [](Runtime& rt, Journal& j) {
         // The new object wakes inside a's Start and joins the Start phase still going on, so it
         // gets the full set of hooks in this frame.
         MakeSpawner(j, true);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start b.Awake b.OnEnable b.Start a.FixedUpdate b.FixedUpdate a.Update b.Update "
     "a.LateUpdate b.LateUpdate"},
    {"an object made during Update starts in the next frame",
     [](Runtime& rt, Journal& j) {
         // The Start phase is over when b appears, and it gets no LateUpdate before it has
         // started, so its first frame hook is Start in the next frame.
         MakeSpawner(j, false);
         Frame(rt, j);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start a.FixedUpdate a.Update b.Awake b.OnEnable a.LateUpdate | b.Start a.FixedUpdate "
     "b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate"},
    {"the phases of a frame, sequences included, then the destruction at its end",
     [](Runtime& rt, Journal& j) {
         SceneObject::Create("a")->AddComponent<SequencedRecorder>(j, "a");
         Frame(rt, j);
         Frame(rt, j);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start a.sequenceBegins a.FixedUpdate a.Update a.LateUpdate | a.FixedUpdate a.Update "
     "a.sequenceNextFrame a.LateUpdate a.sequenceEndOfFrame a.OnDisable a.OnDestroy |"},
    {"a destroyed object is torn down at the end of the frame, children with it",
     [](Runtime& rt, Journal& j) {
         Recorder* parent = MakeRecorded(j, "p");
         MakeRecorded(j, "c", &parent->Object());
         Frame(rt, j);
         // Destroy leaves both objects running through the whole next frame. At its end both get
         // OnDisable before either gets OnDestroy, parent first each time.
         rt.Destroy(&parent->Object());
         Frame(rt, j);
         Frame(rt, j);
     },
     "p.Awake p.OnEnable c.Awake c.OnEnable | p.Start c.Start p.FixedUpdate c.FixedUpdate p.Update c.Update "
     "p.LateUpdate c.LateUpdate | p.FixedUpdate c.FixedUpdate p.Update c.Update p.LateUpdate c.LateUpdate "
     "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy |"},
    {"an object switched off and on again, and a component disabled and enabled again, take their old places",
     [](Runtime& rt, Journal& j) {
         MakeRecorded(j, "a");
         Recorder* b = MakeRecorded(j, "b");
         MakeRecorded(j, "d", &b->Object());
         Recorder* c = MakeRecorded(j, "c");
         Frame(rt, j);
         b->Object().SetActive(false);
         c->SetEnabled(false);
         Frame(rt, j);
         // They come back in reverse, c before b, so the OnEnable entries follow the calls, while
         // the next frame goes by creation order again: a, b, d, c.
         c->SetEnabled(true);
         b->Object().SetActive(true);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable b.Awake b.OnEnable d.Awake d.OnEnable c.Awake c.OnEnable | a.Start b.Start d.Start c.Start "
     "a.FixedUpdate b.FixedUpdate d.FixedUpdate c.FixedUpdate a.Update b.Update d.Update c.Update a.LateUpdate "
     "b.LateUpdate d.LateUpdate c.LateUpdate b.OnDisable d.OnDisable c.OnDisable | a.FixedUpdate a.Update "
     "a.LateUpdate c.OnEnable b.OnEnable d.OnEnable | a.FixedUpdate b.FixedUpdate d.FixedUpdate c.FixedUpdate "
     "a.Update b.Update d.Update c.Update a.LateUpdate b.LateUpdate d.LateUpdate c.LateUpdate"},
    {"switched on in Update, an object after the switcher updates in that frame, one before it from the next",
     [](Runtime& rt, Journal& j) {
         Recorder* w = MakeRecorded(j, "w");
         Recorder* x = MakeRecorded(j, "x");
         auto* a = SceneObject::Create("a")->AddComponent<Switcher>(j, "a", false);
         Recorder* y = MakeRecorded(j, "y");
         Frame(rt, j);
         x->Object().SetActive(false);
         y->Object().SetActive(false);
         Frame(rt, j);
         w->SetEnabled(false);  // it leaves the lists in the same walk that x joins
         // The Update walk is at a when this runs. y lies ahead and is still reached; x lies
         // behind and misses Update, but the LateUpdate walk has not begun and takes it in.
         // Neither starts again, having started in the first frame.
         a->Handing([x, y] {
             x->Object().SetActive(true);
             y->Object().SetActive(true);
         });
         Frame(rt, j);
         Frame(rt, j);
     },
     "w.Awake w.OnEnable x.Awake x.OnEnable a.Awake a.OnEnable y.Awake y.OnEnable | w.Start x.Start a.Start y.Start "
     "w.FixedUpdate x.FixedUpdate a.FixedUpdate y.FixedUpdate w.Update x.Update a.Update y.Update w.LateUpdate "
     "x.LateUpdate a.LateUpdate y.LateUpdate x.OnDisable y.OnDisable | w.FixedUpdate a.FixedUpdate w.Update a.Update "
     "w.LateUpdate a.LateUpdate w.OnDisable | a.FixedUpdate a.Update x.OnEnable y.OnEnable y.Update x.LateUpdate "
     "a.LateUpdate y.LateUpdate | x.FixedUpdate a.FixedUpdate y.FixedUpdate x.Update a.Update y.Update x.LateUpdate "
     "a.LateUpdate y.LateUpdate"},
    {"switched off in Update, an object after the switcher misses that frame's Update, and off and on it does not",
     [](Runtime& rt, Journal& j) {
         auto* a = SceneObject::Create("a")->AddComponent<Switcher>(j, "a", false);
         Recorder* y = MakeRecorded(j, "y");
         Recorder* z = MakeRecorded(j, "z");
         Frame(rt, j);
         // y leaves and returns before the walk gets to it, and is updated once as usual. z is off
         // when its turn comes, so it misses both Update and LateUpdate.
         a->Handing([y, z] {
             y->Object().SetActive(false);
             y->Object().SetActive(true);
             z->SetEnabled(false);
         });
         Frame(rt, j);
     },
     "a.Awake a.OnEnable y.Awake y.OnEnable z.Awake z.OnEnable | a.Start y.Start z.Start a.FixedUpdate y.FixedUpdate "
     "z.FixedUpdate a.Update y.Update z.Update a.LateUpdate y.LateUpdate z.LateUpdate | a.FixedUpdate y.FixedUpdate "
     "z.FixedUpdate a.Update y.OnDisable y.OnEnable z.OnDisable y.Update a.LateUpdate y.LateUpdate"},
    {"switched on in Start, an object made after the starter starts in that phase, one made before it next frame",
     [](Runtime& rt, Journal& j) {
         SceneObject* x = MakeRecordedOff(j, "x");
         auto* a = SceneObject::Create("a")->AddComponent<Switcher>(j, "a", true);
         SceneObject* y = MakeRecordedOff(j, "y");
         // Both wake at once, but the Start phase has already passed x's place, so x waits for the
         // next frame and gets no other frame hook until it has started. y, made after a, is still
         // ahead and runs the full frame.
         a->Handing([x, y] {
             x->SetActive(true);
             y->SetActive(true);
         });
         Frame(rt, j);
         Frame(rt, j);
     },
     "a.Awake a.OnEnable | a.Start x.Awake x.OnEnable y.Awake y.OnEnable y.Start a.FixedUpdate y.FixedUpdate "
     "a.Update y.Update a.LateUpdate y.LateUpdate | x.Start x.FixedUpdate a.FixedUpdate y.FixedUpdate x.Update "
     "a.Update y.Update x.LateUpdate a.LateUpdate y.LateUpdate"},
    {"objects made inside Build wake only after the builder set their fields",
     [](Runtime& rt, Journal& j) {
         rt.Build([&] {
             SceneObject* o = SceneObject::Create("track");
             // AddComponent returns a component that has not woken yet, which leaves time to set
             // the field; had it woken there, the journal would show 0.
             o->AddComponent<FieldReader>(j)->laneCount = 3;
             j.Add("builder done");
         });
     },
     "builder done Awake sees 3 OnEnable"},
    {"instantiating a template wakes it inside the call, after its builder",
     [](Runtime& rt, Journal& j) {
         // Neither object wakes until the builder has returned its root, so both fields are set by
         // then. Each then gets Awake and OnEnable together, track before rail.
         Resources::Register("Tests/Track", [&j] {
             SceneObject* o = SceneObject::Create("track");
             o->AddComponent<FieldReader>(j)->laneCount = 4;
             SceneObject::Create("rail", o)->AddComponent<FieldReader>(j)->laneCount = 5;
             j.Add("builder done");
             return o;
         });
         rt.Instantiate(*Resources::Load("Tests/Track"));
         j.Add("returned");
     },
     "builder done Awake sees 4 OnEnable Awake sees 5 OnEnable returned"},
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(Lifecycle, HooksComeInTheOrderOfTheFrame) {
    for (const LifecycleCase& c : kLifecycleCases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        {
            Runtime rt;
            c.act(rt, journal);
            journal.Add("<end>");  // the runtime's own teardown is not part of the case
        }
        const auto end = std::find(journal.lines.begin(), journal.lines.end(), "<end>");
        EXPECT_EQ(Joined({journal.lines.begin(), end}), c.expected);
    }
    // One case registered a builder that refers to a journal already gone, so the registry is
    // emptied before another test can load it.
    Resources::Clear();
}

TEST(Lifecycle, InputIsSampledOnceAtTheStartOfEachFrame) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
    SceneObject::Create("a")->AddComponent<Recorder>(journal, "a");
    rt.SetInputHandler([&] {
        const Input& input = Input::Current();
        journal.Add(std::string("input") + (input.Held() ? " held" : "") + (input.Pressed() ? " pressed" : "") +
                    (input.Released() ? " released" : ""));
    });
    journal.Clear();
    // The four samples read pressed and held, held, released, then nothing: a press and a release
    // each last one frame.
    for (const bool held : {true, true, false, false}) {
        rt.GetInput().FeedHeld(held);
        rt.Step(kPhysicsFrame);
        rt.GetInput().FeedHeld(!held);  // a change between frames waits for the next sample
        // The flip is undone before the next sample, so it must leave no extra press or release in
        // the journal.
        rt.GetInput().FeedHeld(held);
    }
    EXPECT_EQ(Joined(journal.lines),
              "input held pressed a.Start a.FixedUpdate a.Update a.LateUpdate input held a.FixedUpdate a.Update "
              "a.LateUpdate input released a.FixedUpdate a.Update a.LateUpdate input a.FixedUpdate a.Update "
              "a.LateUpdate");
}

TEST(Lifecycle, PhysicsStepsFollowGameTime) {
    // 60 frames of 1/60 s: one second of real time.
    struct Case {
        float timeScale;
        int steps;
    };
    // One real second at 0.02 s a step gives 1 / 0.02 = 50 steps at normal speed, 25 at half, 100
    // at double, and none when time stands still.
    for (const Case c : {Case{1, 50}, Case{0.5f, 25}, Case{2, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        Runtime rt;
        struct StepCounter : Component {
            int steps = 0;
            float stepLength = 0;
            void FixedUpdate() override {
                ++steps;
                // Inside FixedUpdate the delta is the length of a physics step, the same 0.02 s at
                // each tested scale that steps at all.
                stepLength = Time::DeltaTime();
            }
        };
        auto* counter = SceneObject::Create("body")->AddComponent<StepCounter>();
        Time::SetTimeScale(c.timeScale);
        test::StepFrames(rt, 60);
        EXPECT_EQ(counter->steps, c.steps);
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(counter->stepLength, 0.02f);
        }
    }
}

TEST(Lifecycle, DeltaTimeIsScaledAndALongHitchIsCapped) {
    Runtime rt;
    Time::SetTimeScale(0.5f);
    // The frame of one real second is cut to 1/3 s before the scale applies: 1/3 * 0.5 = 1/6.
    // Scaling first would give 0.5, then cut to 1/3. Both clocks advance by the cut amounts, and
    // the hitch counts as one frame.
    rt.Step(1.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6);
    EXPECT_NEAR(Time::Now(), 1.0 / 6, 1e-6);
    EXPECT_NEAR(Time::UnscaledNow(), 1.0 / 3, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 1u);
}

}  // namespace
}  // namespace rv

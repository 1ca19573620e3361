// One frame of the runtime over a scene of idle components and sequences that wait a long time:
// the cost the engine adds to every frame before the game does anything. Budget: 20 us median.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A component that runs every frame and does next to nothing, like most of a scene.
class Idle : public rv::Component {
public:
    void Update() override { ++frames_; }

private:
    long frames_ = 0;
};

class Waiter : public rv::Component {
public:
    void Start() override { StartSequence(WaitLong()); }

private:
    rv::Sequence WaitLong() { co_await rv::WaitSeconds{1e6f}; }
};

void BuildScene(int idleComponents, int waitingSequences) {
    constexpr int kComponentsPerObject = 4;
    for (int i = 0; i < idleComponents; i += kComponentsPerObject) {
        rv::SceneObject* o = rv::SceneObject::Create("idle");
        for (int k = 0; k < kComponentsPerObject && i + k < idleComponents; ++k) o->AddComponent<Idle>();
    }
    for (int i = 0; i < waitingSequences; ++i) rv::SceneObject::Create("waiter")->AddComponent<Waiter>();
}

void BM_SteadyFrame(benchmark::State& state) {
    rv::Runtime rt;
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) rt.Step(kFrame);  // past every Start and the first frame's bookkeeping

    constexpr int kCountedFrames = 600;
    const long allocations = bench::CountAllocations([&] {
        for (int i = 0; i < kCountedFrames; ++i) rt.Step(kFrame);
    });
    if (rt.Sequences().LiveCount() != state.range(1)) state.SkipWithError("the sequences did not keep waiting");

    for (auto _ : state) rt.Step(kFrame);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
}
BENCHMARK(BM_SteadyFrame)->Args({2000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

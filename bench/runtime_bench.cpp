// One frame of the runtime over a scene of idle components and sequences that wait a long time:
// the cost the engine adds to every frame before the game does anything. Budget: 20 us median.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace {

// Counts the allocations made while a frame runs; a steady frame must make none.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};

}  // namespace

// These replace the global pair, so handing malloc's memory to free is the matching call here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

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
    allocations = 0;
    countingAllocations = true;
    for (int i = 0; i < kCountedFrames; ++i) rt.Step(kFrame);
    countingAllocations = false;
    if (rt.Sequences().LiveCount() != state.range(1)) state.SkipWithError("the sequences did not keep waiting");

    for (auto _ : state) rt.Step(kFrame);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations.load()) / kCountedFrames;
}
BENCHMARK(BM_SteadyFrame)->Args({2000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

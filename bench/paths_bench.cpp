// The path queries every follower makes each physics step, and the road build at level start.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "paths/PathCreator.h"
#include "paths/RoadMeshCreator.h"
#include "paths/VertexPath.h"

namespace {

using rv::BezierPath;
using rv::EndOfPathInstruction;
using rv::VertexPath;

// A track that snakes forward along z, bending left and right like a level's.
BezierPath SnakingTrack(int anchors) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < anchors; ++i)
        points.emplace_back(i % 2 == 0 ? -4.0f : 4.0f, 0.0f, 12.0f * static_cast<float>(i));
    return BezierPath(points);
}

// The shortest snaking track whose sampled path reaches `enough` by `measure`.
template <class Measure>
BezierPath ShortestTrackWith(Measure measure, float enough) {
    for (int anchors = 2;; ++anchors)
        if (measure(VertexPath(SnakingTrack(anchors))) >= enough) return SnakingTrack(anchors);
}

const VertexPath& TwoThousandVertexPath() {
    static const VertexPath path(
        ShortestTrackWith([](const VertexPath& p) { return static_cast<float>(p.VertexCount()); }, 2000));
    return path;
}

// Spread over the whole path and past its end, so the search sees every depth and the
// instruction has work to do; cycled so the queries themselves stay the only cost.
std::array<float, 1024> QueryDistances(float length) {
    std::array<float, 1024> distances{};
    uint32_t state = 12345;
    for (float& d : distances) {
        state = state * 1664525u + 1013904223u;
        d = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * length * 1.2f;
    }
    return distances;
}

void Describe(benchmark::State& state, const VertexPath& path) {
    state.counters["vertices"] = path.VertexCount();
    state.counters["length"] = path.Length();
}

// One query a loop turn on the 2,000-vertex path, each at the next of the spread distances.
template <class Query>
void QueryAtDistances(benchmark::State& state, Query query) {
    const VertexPath& path = TwoThousandVertexPath();
    const auto distances = QueryDistances(path.Length());
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(query(path, distances[next]));
        next = (next + 1) % distances.size();
    }
    Describe(state, path);
}

void BM_PointAtDistance(benchmark::State& state) {
    QueryAtDistances(
        state, [](const VertexPath& path, float d) { return path.PointAtDistance(d, EndOfPathInstruction::Loop); });
}
BENCHMARK(BM_PointAtDistance);

void BM_RotationAtDistance(benchmark::State& state) {
    QueryAtDistances(
        state, [](const VertexPath& path, float d) { return path.RotationAtDistance(d, EndOfPathInstruction::Loop); });
}
BENCHMARK(BM_RotationAtDistance);

void BM_ClosestDistanceAlongPath(benchmark::State& state) {
    const VertexPath& path = TwoThousandVertexPath();
    const auto distances = QueryDistances(path.Length());
    std::vector<glm::vec3> points;
    for (float d : distances) points.push_back(path.PointAtDistance(d) + glm::vec3(1.5f, 0.5f, -0.7f));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.ClosestDistanceAlongPath(points[next]));
        next = (next + 1) % points.size();
    }
    Describe(state, path);
}
BENCHMARK(BM_ClosestDistanceAlongPath)->Unit(benchmark::kMicrosecond);

// A 300-unit level track with its road builder, as a level template sets them up.
struct ThreeHundredUnitTrack {
    rv::Runtime runtime;
    rv::PathCreator* path = runtime.CreateObject("Track")->AddComponent<rv::PathCreator>(
        ShortestTrackWith([](const VertexPath& p) { return p.Length(); }, 300));
    rv::RoadMeshCreator* road = runtime.CreateObject("TrackMesh")->AddComponent<rv::RoadMeshCreator>();

    ThreeHundredUnitTrack() { road->pathCreator = path; }
};

void BM_RoadMeshBuild300Units(benchmark::State& state) {
    ThreeHundredUnitTrack track;
    for (auto _ : state) track.road->InitRoadMeshCreater();
    Describe(state, track.path->Path());
}
BENCHMARK(BM_RoadMeshBuild300Units)->Unit(benchmark::kMicrosecond);

// Sampling the same track again, which an edit of the path costs on top of the mesh.
void BM_PathSampling300Units(benchmark::State& state) {
    ThreeHundredUnitTrack track;
    for (auto _ : state) track.path->NotifyPathModified();
    Describe(state, track.path->Path());
}
BENCHMARK(BM_PathSampling300Units)->Unit(benchmark::kMicrosecond);

}  // namespace

// Contact detection of a 17-body train running through a level's worth of colliders.
#include <benchmark/benchmark.h>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SphereCollider.h"

namespace {

void BM_ContactStep17BodiesAgainst500(benchmark::State& state) {
    rv::Runtime rt;
    rv::Random::InitState(3);
    std::vector<rv::SceneObject*> cars;
    for (int b = 0; b < 17; ++b) {  // a locomotive and sixteen wagons in a row along z
        rv::SceneObject* car = rt.CreateObject("car");
        car->AddComponent<rv::Body>();
        car->GetTransform().SetPosition({0, 0.5f, -2.2f * b});
        car->AddComponent<rv::BoxCollider>()->SetSize({1.2f, 1.5f, 2.0f});
        if (b == 0) car->AddComponent<rv::SphereCollider>()->SetRadius(1.5f);
        cars.push_back(car);
    }
    for (int i = 0; i < 500; ++i) {  // obstacles, passengers and props along a 300 unit track
        rv::SceneObject* o = rt.CreateObject("thing");
        o->GetTransform().SetPosition({rv::Random::Range(-6.0f, 6.0f), 0.5f, rv::Random::Range(-40.0f, 300.0f)});
        if (i % 2)
            o->AddComponent<rv::SphereCollider>()->SetRadius(0.5f);
        else
            o->AddComponent<rv::BoxCollider>()->SetSize({1, 1, 1});
        o->GetComponent<rv::Collider>()->isTrigger = true;
    }
    float z = 0;
    for (auto _ : state) {
        z += 0.1f;
        if (z > 250) z = 0;
        for (size_t b = 0; b < cars.size(); ++b) cars[b]->GetTransform().SetPosition({0, 0.5f, z - 2.2f * b});
        rt.GetContacts().Step();
    }
}
BENCHMARK(BM_ContactStep17BodiesAgainst500);

}  // namespace

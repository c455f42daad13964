// Physics: one fixed step of a busy level (200 character controllers walking on a floor among
// 500 static boxes and 200 dynamic props; goal under 2 ms on one core), and a sphere overlap of
// radius 15 in a scene of 1,000 colliders (goal under 5 us).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "host/core/Time.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

namespace {

// Walks its controller in a slowly turning circle, with gravity, in the fixed step.
class BenchWalkerC : public st::Component {
 public:
  ST_COMPONENT(BenchWalkerC)
  static void Describe(st::Fields<BenchWalkerC>&) {}

  float heading = 0;  // radians
  float fallSpeed = 0;

  void FixedUpdate() override {
    float dt = engine().deltaTime();
    heading += 0.5f * dt;
    fallSpeed += 9.81f * dt;
    constexpr float kSpeed = 3;  // metres per second
    st::Vec3 offset{std::sin(heading) * kSpeed * dt, -fallSpeed * dt, std::cos(heading) * kSpeed * dt};
    if (controller->Move(offset) & st::kCollidedBelow) fallSpeed = 0;
  }
  st::CharacterController* controller = nullptr;
};

// Places things on a square of `side` metres the same way on every run.
struct Scatter {
  uint32_t state = 12345;
  float side;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * side;
  }
};

st::SceneObject& Floor(st::Engine& engine, float side) {
  st::SceneObject& floor = engine.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<st::BoxCollider>().size = {side, 1, side};
  return floor;
}

void BM_Physics_FixedStep(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  constexpr float kSide = 160;  // metres
  Floor(*engine, kSide + 20);
  Scatter at{1, kSide};
  for (int i = 0; i < 500; ++i) {
    st::SceneObject& box = engine->CreateObject("Wall" + std::to_string(i));
    box.transform().SetPosition({at.Next(), 1, at.Next()});
    box.AddComponent<st::BoxCollider>().size = {2, 2, 2};
  }
  for (int i = 0; i < 200; ++i) {
    st::SceneObject& prop = engine->CreateObject("Prop" + std::to_string(i));
    prop.transform().SetPosition({at.Next(), 0.5f, at.Next()});
    prop.AddComponent<st::BoxCollider>();
    prop.AddComponent<st::Rigidbody>().mass = 20;
  }
  for (int i = 0; i < 200; ++i) {
    st::SceneObject& walker = engine->CreateObject("Walker" + std::to_string(i));
    walker.transform().SetPosition({at.Next(), 0.2f, at.Next()});
    auto& controller = walker.AddComponent<st::CharacterController>();
    controller.center = {0, 1, 0};
    auto& walk = walker.AddComponent<BenchWalkerC>();
    walk.controller = &controller;
    walk.heading = static_cast<float>(i);
  }
  // A second of settling: walkers land, props go to sleep until something bumps them.
  for (int i = 0; i < 50; ++i) engine->Frame(st::Time::kFixedDeltaTime);

  bench::AllocCounts before = bench::AllocSnapshot();
  bench::SetAllocTrace(bench::AllocTraceRequested());
  for (auto _ : state) {
    engine->Frame(st::Time::kFixedDeltaTime);  // exactly one fixed step
    benchmark::ClobberMemory();
  }
  bench::SetAllocTrace(false);
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::AllocSnapshot().allocations - before.allocations) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_Physics_FixedStep)->Unit(benchmark::kMillisecond);

void BM_Physics_OverlapSphere(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  constexpr float kSide = 200;  // metres: about 18 colliders in reach of the query
  Floor(*engine, kSide);
  Scatter at{7, kSide};
  for (int i = 1; i < 1000; ++i) {
    st::SceneObject& thing = engine->CreateObject("Thing" + std::to_string(i));
    thing.transform().SetPosition({at.Next(), 1, at.Next()});
    switch (i % 3) {
      case 0: thing.AddComponent<st::BoxCollider>().size = {2, 2, 2}; break;
      case 1: thing.AddComponent<st::SphereCollider>(); break;
      default: thing.AddComponent<st::CharacterController>(); break;
    }
  }
  engine->Frame(st::Time::kFixedDeltaTime);

  std::vector<st::Collider*> found;
  found.reserve(1000);
  Scatter query{99, kSide - 40};
  size_t total = 0;
  bench::AllocCounts before = bench::AllocSnapshot();
  for (auto _ : state) {
    engine->physics().OverlapSphere({query.Next(), 1, query.Next()}, 15, found);
    total += found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
  state.counters["allocs_per_query"] =
      static_cast<double>(bench::AllocSnapshot().allocations - before.allocations) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_Physics_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

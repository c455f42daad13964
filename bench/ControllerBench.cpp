// The character controller's own cost: one Move among 50 nearby colliders of every shape in a
// level (goal at most 10 us), and Moves in a crowd of 1,000 and 2,000 controllers (goal under
// 10 us on average). The frame of 5,000 free walkers is BM_Physics_FreeWalkers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "host/core/Time.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Colliders.h"

namespace {

using bench::BenchWalkerC;

constexpr float kStep = st::Time::kFixedDeltaTime;

void Settle(st::Engine& engine) {
  for (int i = 0; i < 10; ++i) engine.Frame(kStep);
}

// Boxes (some turned), spheres, capsules and standing controllers: `count` of them within
// `side` metres of the origin.
void Obstacles(st::Engine& engine, int count, float side, uint32_t seed, int firstIndex) {
  bench::Scatter at{seed, side};
  for (int i = 0; i < count; ++i) {
    float x = at.Next(), z = at.Next();
    st::SceneObject& thing = engine.CreateObject("Thing" + std::to_string(firstIndex + i));
    thing.transform().SetPosition({x, 0.5f, z});
    switch (i % 4) {
      case 0:
        thing.AddComponent<st::BoxCollider>().size = {1.5f, 1, 0.8f};
        thing.transform().SetRotation(st::Quat::Euler(0, 30.0f * static_cast<float>(i), 0));
        break;
      case 1: thing.AddComponent<st::SphereCollider>().radius = 0.6f; break;
      case 2: {
        auto& capsule = thing.AddComponent<st::CapsuleCollider>();
        capsule.height = 2;
        capsule.radius = 0.4f;
        break;
      }
      default:
        thing.transform().SetPosition({x, 0, z});
        thing.AddComponent<st::CharacterController>().center = {0, 1, 0};
        break;
    }
  }
}

void BM_Controller_MoveAmong50Colliders(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  bench::Floor(*engine, 200);
  Obstacles(*engine, 50, 16, 3, 0);     // around the walker's circle of radius 6 m
  Obstacles(*engine, 450, 180, 5, 50);  // the rest of the level
  BenchWalkerC& walker = *bench::AddWalkers(*engine, 1, 0, 1).front();
  walker.transform().SetPosition({0, 0.2f, -6});
  walker.walkInFixedStep = false;
  walker.heading = 1.5708f;  // along the circle
  Settle(*engine);

  bench::AllocCounts before = bench::AllocSnapshot();
  for (auto _ : state) walker.Walk(kStep);
  state.counters["allocs_per_move"] =
      static_cast<double>(bench::AllocSnapshot().allocations - before.allocations) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_Controller_MoveAmong50Colliders)->Unit(benchmark::kMicrosecond);

// Controllers about 1.6 m apart on average, each walking its own circle through the others.
void BM_Controller_Crowd(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  int count = static_cast<int>(state.range(0));
  float side = 1.6f * std::sqrt(static_cast<float>(count));
  bench::Floor(*engine, side + 20);
  std::vector<BenchWalkerC*> walkers = bench::AddWalkers(*engine, count, side, 11);
  for (BenchWalkerC* walker : walkers) walker->walkInFixedStep = false;
  Settle(*engine);
  for (int i = 0; i < 25; ++i)
    for (BenchWalkerC* walker : walkers) walker->Walk(kStep);  // out of their landing overlaps

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (BenchWalkerC* walker : walkers) walker->Walk(kStep);
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  state.counters["us_per_move"] =
      spent.count() / (static_cast<double>(state.iterations()) * count);
}
BENCHMARK(BM_Controller_Crowd)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

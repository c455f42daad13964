// Physics: one fixed step of a busy level (200 character controllers walking on a floor among
// 500 static boxes and 200 dynamic props; goal under 2 ms on one core), a frame of 1,000 rigid
// bodies at rest (goal at most 0.6 ms), a frame of 5,000 controllers walking in the open (goal
// at most 16.7 ms), and a sphere overlap of radius 15 in a scene of 1,000 colliders (goal under
// 5 us).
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

void BM_Physics_FixedStep(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  constexpr float kSide = 160;  // metres
  bench::Floor(*engine, kSide + 20);
  bench::Scatter at{1, kSide};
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
  bench::AddWalkers(*engine, 200, kSide, at.state);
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

// Piles of boxes that have come to rest on the floor: once asleep they should cost next to
// nothing and stay where they are. Each frame has exactly one fixed step.
void BM_Physics_RestingBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  constexpr int kPileHeight = 5;
  constexpr float kSpacing = 3;  // metres between piles
  const int piles = count / kPileHeight;
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(piles))));
  auto engine = bench::MakeEngine();
  bench::Floor(*engine, static_cast<float>(perRow) * kSpacing + 20);
  std::vector<st::Transform*> boxes;
  for (int pile = 0; pile < piles; ++pile)
    for (int level = 0; level < kPileHeight; ++level) {
      st::SceneObject& box = engine->CreateObject("Box" + std::to_string(boxes.size()));
      box.transform().SetPosition({(static_cast<float>(pile % perRow) - perRow / 2.0f) * kSpacing,
                                   0.5f + static_cast<float>(level),
                                   (static_cast<float>(pile / perRow) - perRow / 2.0f) * kSpacing});
      box.AddComponent<st::BoxCollider>();
      box.AddComponent<st::Rigidbody>().mass = 10;
      boxes.push_back(&box.transform());
    }
  // Four seconds: the piles settle and stay still long enough for Bullet to put them to sleep.
  for (int i = 0; i < 200; ++i) engine->Frame(st::Time::kFixedDeltaTime);

  std::vector<st::Vec3> start;
  for (st::Transform* box : boxes) start.push_back(box->position());
  for (auto _ : state) {
    engine->Frame(st::Time::kFixedDeltaTime);
    benchmark::ClobberMemory();
  }
  double drift = 0;
  for (size_t i = 0; i < boxes.size(); ++i) drift += st::Distance(start[i], boxes[i]->position());
  double seconds = static_cast<double>(state.iterations()) * st::Time::kFixedDeltaTime;
  state.counters["bodies"] = static_cast<double>(boxes.size());
  // How far a box crept on average while the piles were timed, millimetres per second.
  state.counters["creep_mm_per_s"] = drift / static_cast<double>(boxes.size()) * 1000 / seconds;
}
BENCHMARK(BM_Physics_RestingBodies)->Arg(1000)->Unit(benchmark::kMillisecond);

// Controllers walking in circles over an open floor, meeting each other now and then. Each
// frame has exactly one fixed step.
void BM_Physics_FreeWalkers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto engine = bench::MakeEngine();
  const float side = std::sqrt(static_cast<float>(count) * 32);  // 32 square metres each
  bench::Floor(*engine, side + 20);
  bench::AddWalkers(*engine, count, side, 3);
  for (int i = 0; i < 50; ++i) engine->Frame(st::Time::kFixedDeltaTime);

  bench::AllocCounts before = bench::AllocSnapshot();
  for (auto _ : state) {
    engine->Frame(st::Time::kFixedDeltaTime);
    benchmark::ClobberMemory();
  }
  state.counters["controllers"] = count;
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocSnapshot().allocations - before.allocations) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_Physics_FreeWalkers)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Physics_OverlapSphere(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  constexpr float kSide = 200;  // metres: about 18 colliders in reach of the query
  bench::Floor(*engine, kSide);
  bench::Scatter at{7, kSide};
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
  bench::Scatter query{99, kSide - 40};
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

// Hook dispatch: one frame of a scene of N active objects, each with one component whose
// per-frame hook does trivial work, against two loops over the same components: one of virtual
// Update() calls (goal: the frame takes at most twice as long), and a stricter one of plain
// calls by class name, which costs only the walk over the objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchSupport.h"

namespace {

// The scene of BenchTickC components, with the same components also as plain pointers for the
// baseline loop.
struct TickScene {
  bench::SceneOf<bench::BenchTickC> scene;
  std::vector<st::Component*> components;
  st::Engine& engine() { return *scene.engine; }
};

TickScene MakeTickScene(int count) {
  TickScene made{bench::MakeSceneOf<bench::BenchTickC>(count), {}};
  made.components.assign(made.scene.components.begin(), made.scene.components.end());
  return made;
}

uint64_t TotalTicks(const TickScene& scene) {
  uint64_t total = 0;
  for (st::Component* component : scene.components)
    total += static_cast<bench::BenchTickC*>(component)->ticks;
  return total;
}

void PerHookCounter(benchmark::State& state, int count) {
  state.counters["objects"] = count;
  // Shown as time per hook call.
  state.counters["per_hook"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HookDispatch_Frame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TickScene scene = MakeTickScene(count);
  st::Engine& engine = scene.engine();
  uint64_t before = TotalTicks(scene);
  for (auto _ : state) {
    engine.Frame(bench::kFrameDelta);
    benchmark::ClobberMemory();
  }
  uint64_t calls = TotalTicks(scene) - before;
  if (calls != static_cast<uint64_t>(count) * state.iterations())
    state.SkipWithError("the frame did not call every per-frame hook once");
  benchmark::DoNotOptimize(calls);
  PerHookCounter(state, count);
}

void BM_HookDispatch_PlainLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TickScene scene = MakeTickScene(count);
  std::vector<st::Component*>& components = scene.components;
  for (auto _ : state) {
    benchmark::DoNotOptimize(components.data());
    bench::CallUpdateOnEach(components);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(TotalTicks(scene));
  PerHookCounter(state, count);
}

void BM_HookDispatch_DirectLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TickScene scene = MakeTickScene(count);
  std::vector<bench::BenchTickC*>& components = scene.scene.components;
  for (auto _ : state) {
    benchmark::DoNotOptimize(components.data());
    bench::CallTickDirectly(components);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(TotalTicks(scene));
  PerHookCounter(state, count);
}

// The three in one run, interleaved frame by frame (in a turning order) so that they see the
// same cache and clock state. The time column is the frame's; the counters give the three
// per-frame times and the frame's ratio to each loop.
void BM_HookDispatch_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = static_cast<int>(state.range(0));
  TickScene scene = MakeTickScene(count);
  st::Engine& engine = scene.engine();
  enum Run { kFrame, kVirtual, kDirect, kRuns };
  double total[kRuns] = {};
  int first = 0;
  for (auto _ : state) {
    double took[kRuns] = {};
    for (int step = 0; step < kRuns; ++step) {
      int run = (first + step) % kRuns;
      auto start = Clock::now();
      if (run == kFrame) {
        engine.Frame(bench::kFrameDelta);
      } else if (run == kVirtual) {
        benchmark::DoNotOptimize(scene.components.data());
        bench::CallUpdateOnEach(scene.components);
      } else {
        benchmark::DoNotOptimize(scene.scene.components.data());
        bench::CallTickDirectly(scene.scene.components);
      }
      benchmark::ClobberMemory();
      took[run] = std::chrono::duration<double>(Clock::now() - start).count();
    }
    first = (first + 1) % kRuns;
    for (int run = 0; run < kRuns; ++run) total[run] += took[run];
    state.SetIterationTime(took[kFrame]);
  }
  double iterations = static_cast<double>(state.iterations());
  state.counters["objects"] = count;
  state.counters["frame_us"] = total[kFrame] / iterations * 1e6;
  state.counters["loop_us"] = total[kVirtual] / iterations * 1e6;
  state.counters["direct_us"] = total[kDirect] / iterations * 1e6;
  state.counters["ratio"] = total[kVirtual] > 0 ? total[kFrame] / total[kVirtual] : 0;
  state.counters["ratio_direct"] = total[kDirect] > 0 ? total[kFrame] / total[kDirect] : 0;
}

}  // namespace

BENCHMARK(BM_HookDispatch_Frame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HookDispatch_PlainLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HookDispatch_DirectLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HookDispatch_Ratio)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

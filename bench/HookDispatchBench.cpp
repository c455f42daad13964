// Hook dispatch: one frame of a scene of N active objects, each with one component whose
// per-frame hook does trivial work, against a plain loop of virtual Update() calls over the
// same components. Goal: the frame takes at most twice the plain loop.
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

// Both in one run, interleaved frame by frame so that they see the same cache and clock state.
// The time column is the frame's; the counters give both per-frame times and their ratio.
void BM_HookDispatch_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = static_cast<int>(state.range(0));
  TickScene scene = MakeTickScene(count);
  st::Engine& engine = scene.engine();
  double frameSeconds = 0, loopSeconds = 0;
  bool frameFirst = true;
  for (auto _ : state) {
    double frame = 0, loop = 0;
    for (int step = 0; step < 2; ++step) {
      bool doFrame = (step == 0) == frameFirst;
      auto start = Clock::now();
      if (doFrame) {
        engine.Frame(bench::kFrameDelta);
      } else {
        benchmark::DoNotOptimize(scene.components.data());
        bench::CallUpdateOnEach(scene.components);
      }
      benchmark::ClobberMemory();
      double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      (doFrame ? frame : loop) = seconds;
    }
    frameFirst = !frameFirst;
    frameSeconds += frame;
    loopSeconds += loop;
    state.SetIterationTime(frame);
  }
  double iterations = static_cast<double>(state.iterations());
  state.counters["objects"] = count;
  state.counters["frame_us"] = frameSeconds / iterations * 1e6;
  state.counters["loop_us"] = loopSeconds / iterations * 1e6;
  state.counters["ratio"] = loopSeconds > 0 ? frameSeconds / loopSeconds : 0;
}

}  // namespace

BENCHMARK(BM_HookDispatch_Frame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HookDispatch_PlainLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HookDispatch_Ratio)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Heap allocations in a steady frame, counted by the replaced global operator new (see
// AllocCounter.cpp). Each scene first runs warm-up frames (routines started, delayed calls
// queued, every buffer at its working size); after that a frame should allocate nothing.
// Goal: 0 allocations per frame.
//
// With SMASHTOWN_BENCH_TRACE_ALLOCS=1 the first allocations of measured frames print a
// backtrace to stderr.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchSupport.h"

namespace {

// Runs one measured frame per iteration and reports what the frames allocated. `setup` is the
// count taken before the scene was made: the set-up's allocations are reported too, which shows
// that the counter sees the engine's allocations at all.
void MeasureSteadyFrames(benchmark::State& state, st::Engine& engine,
                         const bench::AllocCounts& setup) {
  state.counters["setup_allocs"] =
      static_cast<double>(bench::AllocSnapshot().allocations - setup.allocations);
  uint64_t allocations = 0, bytes = 0, framesWithAllocations = 0, most = 0;
  bool trace = bench::AllocTraceRequested();
  if (trace) bench::SetAllocTrace(true);
  for (auto _ : state) {
    bench::AllocCounts before = bench::AllocSnapshot();
    engine.Frame(bench::kFrameDelta);
    bench::AllocCounts after = bench::AllocSnapshot();
    uint64_t made = after.allocations - before.allocations;
    allocations += made;
    bytes += after.bytes - before.bytes;
    framesWithAllocations += made > 0;
    most = std::max(most, made);
  }
  if (trace) bench::SetAllocTrace(false);
  double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / frames;
  state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
  state.counters["max_allocs_in_a_frame"] = static_cast<double>(most);
}

// The scene of the hook dispatch benchmark: N objects with one per-frame hook each.
void BM_SteadyFrameAllocs_Hooks(benchmark::State& state) {
  bench::AllocCounts setup = bench::AllocSnapshot();
  auto scene = bench::MakeSceneOf<bench::BenchTickC>(static_cast<int>(state.range(0)), 10);
  MeasureSteadyFrames(state, *scene.engine, setup);
  state.counters["objects"] = static_cast<double>(state.range(0));
}

struct WaitTotals {
  uint64_t frames = 0, timed = 0, calls = 0;
};

WaitTotals Totals(const std::vector<bench::BenchWaitsC*>& components) {
  WaitTotals totals;
  for (const auto* c : components) {
    totals.frames += c->frames;
    totals.timed += c->timed;
    totals.calls += c->calls;
  }
  return totals;
}

// N objects, each with a routine resumed every frame (st::NextFrame), a routine on
// st::Seconds{0.05f} (due every third frame), and a delayed call repeating every 0.1 s
// (Invoke("Op", 0.1f, 0.1f)). Starts are staggered over six frames so that timed waits and
// delayed calls fall due on every frame.
void BM_SteadyFrameAllocs_Waits(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::AllocCounts setup = bench::AllocSnapshot();
  bench::SceneOf<bench::BenchWaitsC> scene{bench::MakeEngine(), {}};
  for (int i = 0; i < count; ++i) {
    st::SceneObject& object = scene.engine->CreateObject("Obj" + std::to_string(i));
    auto& waits = object.AddComponent<bench::BenchWaitsC>();
    waits.phase = i % 6;
    scene.components.push_back(&waits);
  }
  bench::RunFrames(*scene.engine, 30);
  WaitTotals before = Totals(scene.components);

  MeasureSteadyFrames(state, *scene.engine, setup);

  WaitTotals after = Totals(scene.components);
  double iterations = static_cast<double>(state.iterations());
  if (after.frames - before.frames != static_cast<uint64_t>(count) * state.iterations())
    state.SkipWithError("a NextFrame routine was not resumed on every frame");
  state.counters["objects"] = count;
  state.counters["routines"] = static_cast<double>(scene.engine->routines().count());
  state.counters["delayed_calls"] = static_cast<double>(scene.engine->delayedCalls().count());
  state.counters["timed_resumes_per_frame"] = static_cast<double>(after.timed - before.timed) / iterations;
  state.counters["calls_per_frame"] = static_cast<double>(after.calls - before.calls) / iterations;
}

// The game's own demo scene (content/scenes/Demo.json), after its short-lived object is gone.
void BM_SteadyFrameAllocs_DemoScene(benchmark::State& state) {
  bench::AllocCounts setup = bench::AllocSnapshot();
  st::EngineOptions options;
  options.contentDir = SMASHTOWN_CONTENT_DIR;
  st::Engine engine(options);
  auto loaded = engine.LoadSceneNow(std::string("Demo"));
  if (!loaded) return state.SkipWithError(loaded.error().c_str());
  bench::RunFrames(engine, 300);  // five seconds
  MeasureSteadyFrames(state, engine, setup);
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}

}  // namespace

BENCHMARK(BM_SteadyFrameAllocs_Hooks)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrameAllocs_Waits)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrameAllocs_DemoScene)->Unit(benchmark::kMicrosecond);

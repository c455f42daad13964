// A live level frame headless: City 1 with the creature walking up Main Street among its props
// and people, from half a second after the walk starts to ten seconds later (before the level
// is won). Goal: at most 12 us a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchSupport.h"

namespace {

constexpr int kTimedFrames = 600;

// One iteration is a fresh walk of kTimedFrames frames; only the frames are timed.
void BM_LevelFrame_Walking(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = bench::WalkingCity1();
    if (!engine) return state.SkipWithError("City 1 does not load");
    state.ResumeTiming();
    auto start = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) engine->Frame(bench::kFrameDelta);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] =
      seconds / (static_cast<double>(state.iterations()) * kTimedFrames) * 1e6;
}
BENCHMARK(BM_LevelFrame_Walking)->Unit(benchmark::kMillisecond);

}  // namespace

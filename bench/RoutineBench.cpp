// Routine wait and resume: N routines each looping `for (;;) co_await st::NextFrame{}`, all
// resumed in every frame. The cost of one wait and resume is (routine frame - empty frame) / N.
// Goal: under 100 ns per resume.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchSupport.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  auto engine = bench::MakeEngine();
  bench::RunFrames(*engine, 3);
  for (auto _ : state) {
    engine->Frame(bench::kFrameDelta);
    benchmark::ClobberMemory();
  }
}

uint64_t TotalResumes(const bench::SceneOf<bench::BenchNextFrameC>& scene) {
  uint64_t total = 0;
  for (const auto* component : scene.components) total += component->resumes;
  return total;
}

// One frame of the routine scene; time per routine includes the empty frame's share.
void BM_RoutineResume_Frame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto scene = bench::MakeSceneOf<bench::BenchNextFrameC>(count);
  uint64_t before = TotalResumes(scene);
  for (auto _ : state) {
    scene.engine->Frame(bench::kFrameDelta);
    benchmark::ClobberMemory();
  }
  if (TotalResumes(scene) - before != static_cast<uint64_t>(count) * state.iterations())
    state.SkipWithError("a routine was not resumed on every frame");
  state.counters["routines"] = count;
  state.counters["per_routine"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The routine scene and an empty scene, frame by frame in turn; the time column is the routine
// frame's, the counters give the empty frame and the net cost of one resume.
void BM_RoutineResume_Net(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = static_cast<int>(state.range(0));
  auto scene = bench::MakeSceneOf<bench::BenchNextFrameC>(count);
  auto empty = bench::MakeEngine();
  bench::RunFrames(*empty, 3);
  double routineSeconds = 0, emptySeconds = 0;
  uint64_t before = TotalResumes(scene);
  for (auto _ : state) {
    auto start = Clock::now();
    empty->Frame(bench::kFrameDelta);
    benchmark::ClobberMemory();
    auto middle = Clock::now();
    scene.engine->Frame(bench::kFrameDelta);
    benchmark::ClobberMemory();
    auto end = Clock::now();
    double emptyFrame = std::chrono::duration<double>(middle - start).count();
    double routineFrame = std::chrono::duration<double>(end - middle).count();
    emptySeconds += emptyFrame;
    routineSeconds += routineFrame;
    state.SetIterationTime(routineFrame);
  }
  if (TotalResumes(scene) - before != static_cast<uint64_t>(count) * state.iterations())
    state.SkipWithError("a routine was not resumed on every frame");
  double iterations = static_cast<double>(state.iterations());
  state.counters["routines"] = count;
  state.counters["frame_us"] = routineSeconds / iterations * 1e6;
  state.counters["empty_frame_us"] = emptySeconds / iterations * 1e6;
  state.counters["ns_per_resume"] = (routineSeconds - emptySeconds) / iterations / count * 1e9;
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineResume_Frame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineResume_Net)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The benchmark binary: registers the game's and the benchmarks' component types, then runs
// Google Benchmark. See docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "game/RegisterGameTypes.h"

int main(int argc, char** argv) {
  RegisterGameTypes();
  bench::RegisterBenchTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

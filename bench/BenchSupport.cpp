#include "bench/BenchSupport.h"

#include "host/reflect/TypeRegistry.h"

namespace bench {

std::unique_ptr<st::Engine> MakeEngine() { return std::make_unique<st::Engine>(); }

void RunFrames(st::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Frame(kFrameDelta);
}

void RegisterBenchTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<BenchTickC>();
  types.Register<BenchNextFrameC>();
  types.Register<BenchWaitsC>();
  types.Register<BenchBodyC>();
  types.Register<BenchStatsC>();
  types.Register<BenchLinkC>();
}

}  // namespace bench

// Named-clip animation: one frame of a scene of N models, each posing its body with a walk and a
// run, cross-fading between them (0.3 s) every half second, staggered so that at any frame about
// three in five models are mid-fade. Also counts heap allocations per frame, which should be 0.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "host/anim/Animation.h"
#include "host/anim/AnimationSystem.h"

namespace {

constexpr int kSwitchFrames = 30;  // each model switches clip every 0.5 s

std::unique_ptr<st::Engine> MakeAnimatedScene(int count, std::vector<st::Animation*>& models) {
  st::EngineOptions options;
  options.contentDir = SMASHTOWN_CONTENT_DIR;
  auto engine = std::make_unique<st::Engine>(options);
  std::vector<st::Asset<st::AnimationClip>> clips;
  for (const char* name : {"clips/walk", "clips/run"})
    clips.push_back(*engine->assets().Load<st::AnimationClip>(name));
  for (int i = 0; i < count; ++i) {
    st::SceneObject& model = engine->CreateObject("Model" + std::to_string(i));
    engine->CreateObject("Body", &model.transform()).transform().localPosition = {0, 1, 0};
    st::Animation& animation = model.AddComponent<st::Animation>();
    animation.clips = clips;
    models.push_back(&animation);
  }
  bench::RunFrames(*engine, 3);
  return engine;
}

void BM_Animation_CrossFadingFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<st::Animation*> models;
  auto engine = MakeAnimatedScene(count, models);
  if (engine->animation().animationCount() != static_cast<size_t>(count))
    state.SkipWithError("not every model's animation is advanced");

  uint64_t frame = 0;
  auto step = [&] {
    for (size_t i = 0; i < models.size(); ++i) {
      const uint64_t phase = frame + i;  // staggers the models' switches
      if (phase % kSwitchFrames == 0)
        models[i]->CrossFade(phase / kSwitchFrames % 2 == 0 ? "run" : "walk");
    }
    engine->Frame(bench::kFrameDelta);
    ++frame;
  };
  for (int i = 0; i < 2 * kSwitchFrames; ++i) step();  // every model has faded once

  const bench::AllocCounts before = bench::AllocSnapshot();
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
  const bench::AllocCounts after = bench::AllocSnapshot();
  state.counters["objects"] = count;
  state.counters["allocs_per_frame"] = static_cast<double>(after.allocations - before.allocations) /
                                       static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Animation_CrossFadingFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

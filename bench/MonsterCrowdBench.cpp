// A crowd of aggressive monsters headless: N monsters with AIsetC in rings of 50 round
// creatures 60 units apart, chasing, biting (a damage carrier and a damage number per bite) and
// reeling; the frames are timed once every ring has closed in. Goal: 1000 monsters at 60 frames
// a second or faster, that is at most 16.7 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "game/ai/AIsetC.h"
#include "host/reflect/ClassState.h"

namespace {

constexpr int kRing = 50;           // monsters round each creature
constexpr float kSpacing = 60;      // units between creatures
constexpr float kRingRadius = 9;    // within sight (15) of the creature
constexpr int kWarmUpFrames = 180;  // three seconds: every monster reaches its creature
constexpr int kTimedFrames = 300;

std::string CrowdScene(int monsters) {
  const int rings = (monsters + kRing - 1) / kRing;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rings))));
  std::string objects =
      R"({ "name": "Floor", "position": [0, -0.5, 0],
           "components": [ { "type": "BoxCollider", "size": [4000, 1, 4000] } ] })";
  int made = 0;
  for (int r = 0; r < rings; ++r) {
    const float cx = static_cast<float>(r % side) * kSpacing;
    const float cz = static_cast<float>(r / side) * kSpacing;
    const std::string name = "Creature" + std::to_string(r);
    objects += R"(, { "name": ")" + name + R"(", "tag": "Player", "position": [)" +
               std::to_string(cx) + ", 1, " + std::to_string(cz) + R"(],
        "components": [ { "type": "CharacterController", "height": 2, "radius": 1 },
                        { "type": "StatusC", "maxHealth": 2000000000, "health": 2000000000 },
                        { "type": "HealthBarC", "player": "@)" + name + R"(", "img": null } ] })";
    for (int m = 0; m < kRing && made < monsters; ++m, ++made) {
      const float angle = static_cast<float>(m) * 6.2831853f / kRing;
      objects += R"(, { "name": "Monster)" + std::to_string(made) + R"(", "position": [)" +
                 std::to_string(cx + kRingRadius * std::cos(angle)) + ", 1, " +
                 std::to_string(cz + kRingRadius * std::sin(angle)) + R"(],
          "components": [ { "type": "CharacterController", "height": 1.6, "radius": 0.4 },
                          { "type": "StatusC", "atk": 5 },
                          { "type": "AIsetC", "Agressive": true, "bulletPrefab": "@template:Bite",
                            "approachDistance": 2.5 } ] })";
    }
  }
  return R"({ "scene": "MonsterCrowd", "objects": [ )" + objects + R"( ],
    "templates": {
      "Bite": { "name": "Bite",
        "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1.5, 1.5, 1.5],
                          "center": [0, 0, 0.9] },
                        { "type": "BulletStatusC", "Popup": "@template:Number", "flinch": true },
                        { "type": "DestroyObjectC", "duration": 0.1 } ] },
      "Number": { "name": "Number",
        "components": [ { "type": "DestroyObjectC", "duration": 0.5 } ] } } })";
}

// One iteration is a fresh crowd, warmed up; only the kTimedFrames frames are timed.
void BM_MonsterCrowd(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int monsters = static_cast<int>(state.range(0));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("smashtown-crowd-" + std::to_string(monsters) + ".json");
  std::ofstream(file) << CrowdScene(monsters);
  double seconds = 0;
  int attacking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    st::ClassStates().ResetAll();
    auto engine = bench::MakeEngine();
    if (!engine->LoadSceneNow(file.string()).ok()) return state.SkipWithError("no crowd scene");
    bench::RunFrames(*engine, kWarmUpFrames);
    state.ResumeTiming();
    const auto start = Clock::now();
    bench::RunFrames(*engine, kTimedFrames);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    attacking = 0;
    for (int m = 0; m < monsters; ++m)
      if (const st::SceneObject* monster = engine->Find("Monster" + std::to_string(m)))
        attacking += monster->GetComponent<AIsetC>()->followState == AIsetC::AIState::Pausing;
    engine.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
  const double perFrame = seconds / (static_cast<double>(state.iterations()) * kTimedFrames);
  state.counters["ms_per_frame"] = perFrame * 1e3;
  state.counters["fps"] = 1.0 / perFrame;
  state.counters["attacking"] = attacking;  // monsters at striking distance at the end
}
BENCHMARK(BM_MonsterCrowd)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

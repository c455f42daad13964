// Projectiles in flight: a volley of 200 venom-style bolts (trigger sphere, kinematic body,
// damage carrier, mover) fired across a 10 by 10 grid of 100 fighters, timed frame by frame
// over the second they fly. In `Passing` every bolt flies between the rows, so the frame pays
// for the movers, their wall look-ups and the trigger pairs; in `Hitting` half of them go down
// the columns and pierce every fighter in their way, each hit with its popup.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/BenchSupport.h"
#include "game/combat/BulletStatusC.h"
#include "game/status/StatusC.h"
#include "host/reflect/ClassState.h"

namespace {

constexpr int kFighters = 10;        // a side of the grid
constexpr float kSpacing = 3;        // metres between fighters
constexpr int kBolts = 200;
constexpr int kFlightFrames = 60;    // the bolts' one second of life

// The grid, its bolt and the popup a hit leaves, as a scene file.
std::string SceneText() {
  std::string fighters;
  for (int row = 0; row < kFighters; ++row)
    for (int column = 0; column < kFighters; ++column) {
      const std::string name = "F" + std::to_string(row) + "_" + std::to_string(column);
      fighters += (fighters.empty() ? "" : ",") + std::string(R"({"name": ")") + name +
                  R"(", "tag": "Enemy", "position": [)" + std::to_string(column * kSpacing) +
                  ", 1, " + std::to_string(row * kSpacing + 10) + R"(],
        "components": [{"type": "CharacterController"},
          {"type": "StatusC", "maxHealth": 100000000, "health": 100000000},
          {"type": "HealthBarC", "player": "@)" + name + R"(", "img": "@Canvas/Bar"}]})";
    }
  return R"({"scene": "Volley", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [13, 20, -10], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Bar", "components": [{"type": "Image"}]}]},
    )" + fighters + R"(],
  "templates": {
    "Number": {"name": "Number", "components": [{"type": "DamagePopupC"}]},
    "Bolt": {"name": "Bolt", "components": [
      {"type": "SphereCollider", "isTrigger": true, "radius": 0.4},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "BulletStatusC", "Popup": "@template:Number", "penetrate": true},
      {"type": "BulletShotC", "Speed": 40, "duration": 1}]}}})";
}

std::unique_ptr<st::Engine> MakeVolleyScene() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("smashtown-volley-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << SceneText();
  auto engine = bench::MakeEngine();
  auto loaded = engine->LoadSceneNow(file.string());
  std::filesystem::remove(file);
  if (!loaded.ok()) return nullptr;
  bench::RunFrames(*engine, 3);
  return engine;
}

// Fires the volley from south of the grid, heading north: in lanes between the columns, or
// (when `hitting`) every second bolt down a column.
void Fire(st::Engine& engine, bool hitting) {
  auto bolt = engine.FindTemplate("Bolt");
  for (int i = 0; i < kBolts; ++i) {
    const int lane = i % kFighters;
    const bool down = hitting && i % 2 == 0;
    const float x = lane * kSpacing + (down ? 0.0f : kSpacing / 2);
    const float y = 0.5f + static_cast<float>(i / kFighters) * 0.1f;
    st::SceneObject& shot = engine.Clone(*bolt, {x, y, 5.0f - (i / kFighters) * 0.5f},
                                         st::Quat::Identity());
    shot.GetComponent<BulletStatusC>()->Setting(20, 0, "Player", nullptr);
  }
}

void Volley(benchmark::State& state, bool hitting) {
  using Clock = std::chrono::steady_clock;
  st::ClassStates().ResetAll();
  auto engine = MakeVolleyScene();
  if (!engine) return state.SkipWithError("the volley scene does not load");
  double seconds = 0;
  for (auto _ : state) {
    Fire(*engine, hitting);
    const auto start = Clock::now();
    for (int i = 0; i < kFlightFrames; ++i) engine->Frame(bench::kFrameDelta);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    bench::RunFrames(*engine, 40);  // the last bolts and popups go
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] =
      seconds / (static_cast<double>(state.iterations()) * kFlightFrames) * 1e6;
  st::ClassStates().ResetAll();
}

void BM_Projectiles_Passing(benchmark::State& state) { Volley(state, false); }
void BM_Projectiles_Hitting(benchmark::State& state) { Volley(state, true); }
BENCHMARK(BM_Projectiles_Passing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Projectiles_Hitting)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Builds the engines and scenes the benchmarks measure, and reads the process's memory use. Set-up
 * advances in frames of the fixed kFrameDelta, not by the clock. Objects and components belong to
 * their engine, so the references and pointers returned here must not outlive it.
 */
#include "bench/BenchSupport.h"

#include <unistd.h>

#include <fstream>

#include "host/levels/Levels.h"
#include "host/physics/Colliders.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeRegistry.h"

namespace bench {

std::unique_ptr<st::Engine> MakeEngine() { return std::make_unique<st::Engine>(); }

void RunFrames(st::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Frame(kFrameDelta);
}

std::unique_ptr<st::Engine> WalkingCity1(st::Vec2 screenSize) {
  // Class-level state is kept outside the engine, so making a new engine would not by itself clear
  // what an earlier one left.
  st::ClassStates().ResetAll();
  st::EngineOptions options;
  options.contentDir = SMASHTOWN_CONTENT_DIR;
  options.screenSize = screenSize;
  auto engine = std::make_unique<st::Engine>(options);
  engine->levels().SetCurrent("0");
  if (!engine->LoadSceneNow(std::string("Level"))) return nullptr;
  // As the scripted drive does: the instructions close at 0.2 s, W goes down at 0.3 s.
  for (int frame = 1; frame <= 30; ++frame) {
    // Sent before Frame, so frame 12 itself (12/60 = 0.2 s) handles it. W is not released here and
    // is still down in the returned engine.
    if (frame == 12) engine->FindByPath("Mission")->SendMessage("PlayGame", {}, true);
    if (frame == 18) engine->input().SetKey("w", true);
    engine->Frame(kFrameDelta);
  }
  return engine;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  // statm counts pages: 25600 resident pages of 4096 bytes give 100. If the file can't be read,
  // the result is 0.
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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

st::SceneObject& Floor(st::Engine& engine, float side) {
  st::SceneObject& floor = engine.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<st::BoxCollider>().size = {side, 1, side};
  return floor;
}

std::vector<BenchWalkerC*> AddWalkers(st::Engine& engine, int count, float side, uint32_t seed) {
  std::vector<BenchWalkerC*> walkers;
  Scatter at{seed, side};
  for (int i = 0; i < count; ++i) {
    st::SceneObject& walker = engine.CreateObject("Walker" + std::to_string(i));
    // Braces evaluate left to right, so x takes the first draw and z the second, and one seed
    // gives one layout.
    walker.transform().SetPosition({at.Next(), 0.2f, at.Next()});
    auto& controller = walker.AddComponent<st::CharacterController>();
    controller.center = {0, 1, 0};
    auto& walk = walker.AddComponent<BenchWalkerC>();
    // Walk uses this pointer directly, so it must be set before the first fixed step.
    walk.controller = &controller;
    walk.heading = static_cast<float>(i);
    walkers.push_back(&walk);
  }
  return walkers;
}

}  // namespace bench

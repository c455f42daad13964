// Shared pieces of the benchmarks: the heap allocation counter (AllocCounter.cpp), the small
// component classes the benchmark scenes are made of, and engine set-up.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"
#include "host/reflect/Fields.h"

namespace bench {

// ---- heap allocation counting (every form of global operator new / delete) ----

struct AllocCounts {
  uint64_t allocations = 0;    // calls of any operator new
  uint64_t deallocations = 0;  // calls of any operator delete with a non-null pointer
  uint64_t bytes = 0;          // bytes asked for by those operator new calls
};
AllocCounts AllocSnapshot();

// While on, each counted allocation prints a backtrace to stderr (at most `limit` of them).
// Turned on by the allocation benchmarks when SMASHTOWN_BENCH_TRACE_ALLOCS=1 is set, to find
// where a steady frame allocates.
void SetAllocTrace(bool on, int limit = 16);
bool AllocTraceRequested();

// ---- frame and engine set-up ----

// Every benchmark frame is one 60 Hz frame at time scale 1. Fixed steps (0.02 s) therefore run
// on about five frames out of six; no benchmark scene has fixed hooks or physics waiters, so
// they cost only the step bookkeeping.
inline constexpr float kFrameDelta = 1.0f / 60.0f;

// An engine with no content directory and a fresh temporary preferences store.
std::unique_ptr<st::Engine> MakeEngine();

// Runs `count` frames of kFrameDelta.
void RunFrames(st::Engine& engine, int count);

// A scene of `count` root objects ("Obj0", "Obj1", ...), each with one component of class C,
// after a few frames so that first-active hooks have run and the engine's lists have settled.
template <typename C>
struct SceneOf {
  std::unique_ptr<st::Engine> engine;
  std::vector<C*> components;  // in creation order, the order the frame walks them
};
template <typename C>
SceneOf<C> MakeSceneOf(int count, int warmUpFrames = 3) {
  SceneOf<C> scene{MakeEngine(), {}};
  scene.components.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    st::SceneObject& object = scene.engine->CreateObject("Obj" + std::to_string(i));
    scene.components.push_back(&object.template AddComponent<C>());
  }
  RunFrames(*scene.engine, warmUpFrames);
  return scene;
}

// City 1 of the built-in content, loaded, its instructions closed and the creature walking up
// Main Street (the W key held) for half a second; nullptr when the level does not load.
std::unique_ptr<st::Engine> WalkingCity1(st::Vec2 screenSize = {1280, 720});

// The process's resident memory now, in megabytes (from /proc/self/statm).
double ResidentMegabytes();

// Makes the benchmark component types nameable in scene files (called once from main).
void RegisterBenchTypes();

// Calls Update() on each component through the virtual call, nothing else. Defined in its own
// file that sees no component class, so the compiler cannot devirtualise the calls.
void CallUpdateOnEach(const std::vector<st::Component*>& components);

class BenchTickC;
// The stricter baseline: BenchTickC::Update called by name on each, a plain call the compiler
// may inline, so the loop costs what walking the same objects costs.
void CallTickDirectly(const std::vector<BenchTickC*>& components);

// ---- components ----

// A per-frame hook that does trivial work.
class BenchTickC : public st::Component {
 public:
  ST_COMPONENT(BenchTickC)
  static void Describe(st::Fields<BenchTickC>&) {}

  uint64_t ticks = 0;
  void Update() override { ++ticks; }
};

// One routine that waits for the next frame, forever.
class BenchNextFrameC : public st::Component {
 public:
  ST_COMPONENT(BenchNextFrameC)
  static void Describe(st::Fields<BenchNextFrameC>&) {}

  uint64_t resumes = 0;
  void Start() override { StartRoutine(EveryFrame()); }

 private:
  st::Routine EveryFrame() {
    for (;;) {
      co_await st::NextFrame{};
      ++resumes;
    }
  }
};

// The engine's steady-state waiting paths together: a routine on st::NextFrame, a routine on
// st::Seconds, and a repeating delayed call. `phase` (0..5) staggers the starts over six frames
// so that some timed waits and delayed calls fall due on every frame.
class BenchWaitsC : public st::Component {
 public:
  ST_COMPONENT(BenchWaitsC)
  static void Describe(st::Fields<BenchWaitsC>& f) { f.Operation("Op", &BenchWaitsC::Op); }

  int phase = 0;
  uint64_t frames = 0, timed = 0, calls = 0;

  void Start() override {
    StartRoutine(EveryFrame());
    StartRoutine(Timed());
  }
  void Op() { ++calls; }

 private:
  st::Routine EveryFrame() {
    for (int i = 0; i < phase; ++i) co_await st::NextFrame{};
    Invoke("Op", 0.1f, 0.1f);
    for (;;) {
      co_await st::NextFrame{};
      ++frames;
    }
  }
  st::Routine Timed() {
    for (int i = 0; i < phase; ++i) co_await st::NextFrame{};
    for (;;) {
      co_await st::Seconds{0.05f};
      ++timed;
    }
  }
};

// Scene-file components with a few described fields each.
class BenchBodyC : public st::Component {
 public:
  ST_COMPONENT(BenchBodyC)
  static void Describe(st::Fields<BenchBodyC>& f) {
    f.Field("mass", &BenchBodyC::mass)
        .Field("drag", &BenchBodyC::drag)
        .Field("velocity", &BenchBodyC::velocity)
        .Field("sleeping", &BenchBodyC::sleeping);
  }
  float mass = 1;
  float drag = 0;
  st::Vec3 velocity;
  bool sleeping = false;
};

class BenchStatsC : public st::Component {
 public:
  ST_COMPONENT(BenchStatsC)
  static void Describe(st::Fields<BenchStatsC>& f) {
    f.Field("label", &BenchStatsC::label)
        .Field("health", &BenchStatsC::health)
        .Field("armour", &BenchStatsC::armour)
        .Field("speed", &BenchStatsC::speed);
  }
  std::string label;
  int health = 100;
  int armour = 0;
  double speed = 1;
};

class BenchLinkC : public st::Component {
 public:
  ST_COMPONENT(BenchLinkC)
  static void Describe(st::Fields<BenchLinkC>& f) {
    f.Field("target", &BenchLinkC::target)
        .Field("offset", &BenchLinkC::offset)
        .Field("weight", &BenchLinkC::weight)
        .Field("note", &BenchLinkC::note);
  }
  st::Ref<st::SceneObject> target;
  st::Vec3 offset;
  float weight = 1;
  std::string note;
};

// Walks its controller in a slowly turning circle, with gravity: in the fixed step, or when a
// benchmark calls Walk itself.
class BenchWalkerC : public st::Component {
 public:
  ST_COMPONENT(BenchWalkerC)
  static void Describe(st::Fields<BenchWalkerC>&) {}

  float heading = 0;  // radians
  float fallSpeed = 0;
  bool walkInFixedStep = true;

  void FixedUpdate() override {
    if (walkInFixedStep) Walk(engine().deltaTime());
  }
  void Walk(float dt) {
    heading += 0.5f * dt;
    fallSpeed += 9.81f * dt;
    constexpr float kSpeed = 3;  // metres per second
    st::Vec3 offset{std::sin(heading) * kSpeed * dt, -fallSpeed * dt, std::cos(heading) * kSpeed * dt};
    if (controller->Move(offset) & st::kCollidedBelow) fallSpeed = 0;
  }
  st::CharacterController* controller = nullptr;
};

// Places things on a square of `side` metres the same way on every run.
struct Scatter {
  uint32_t state = 12345;
  float side;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * side;
  }
};

// A static floor of `side` by `side` metres whose top is at y = 0.
st::SceneObject& Floor(st::Engine& engine, float side);

// `count` walking controllers scattered over a square of `side` metres, standing on y = 0.2.
std::vector<BenchWalkerC*> AddWalkers(st::Engine& engine, int count, float side, uint32_t seed);

}  // namespace bench

// Frame time of the renderer at 1280x720 on this machine's GL (llvmpipe here), each frame
// finished (glFinish) so the rasteriser's work counts:
// - 500 primitives under a camera, a minimap corner view, a canvas of texts and images, and a
//   GUI window with buttons and labels (goal: 60 frames a second);
// - City 1 with the creature walking (goals: 120 frames a second, at most 30 draw calls);
// - City 1 with fifty smashes bursting at once (goal: 60 frames a second);
// - 1,000 walking character controllers, each drawn as a capsule, all in view (goal: 60 frames
//   a second).
// Skipped where no GL context can be made.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "host/gui/Gui.h"
#include "host/physics/Colliders.h"
#include "host/render/Camera.h"
#include "host/render/Gl.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Renderer.h"
#include "host/render/Window.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace {

// A GUI of a typical menu: a window with a title, labels and buttons.
class BenchMenuC : public st::Component {
 public:
  ST_COMPONENT(BenchMenuC)
  static void Describe(st::Fields<BenchMenuC>&) {}
  void OnGUI() override {
    st::Gui& gui = engine().gui();
    gui.Box({20, 560, 300, 140}, "Status");
    gui.Label({40, 590, 260, 24}, "Health 120 / 300");
    gui.Label({40, 615, 260, 24}, "Gold 4521");
    if (gui.Button({40, 645, 120, 36}, "Shop")) ++clicks;
    if (gui.Button({180, 645, 120, 36}, "Skills")) ++clicks;
  }
  int clicks = 0;
};

// A 1280x720 window without vsync and a renderer for it; false (and the benchmark skipped)
// where there is no GL.
struct Screen {
  std::unique_ptr<st::Window> window;
  std::unique_ptr<st::Renderer> renderer;
};
bool OpenScreen(benchmark::State& state, Screen& screen) {
  auto window = st::Window::Open({.title = "smashtown bench", .size = {1280, 720}, .vsync = false});
  if (!window) {
    state.SkipWithError(("no GL context: " + window.error()).c_str());
    return false;
  }
  screen.window = std::move(*window);
  auto renderer = st::Renderer::Create();
  if (!renderer) {
    state.SkipWithError(renderer.error().c_str());
    return false;
  }
  screen.renderer = std::move(*renderer);
  return true;
}

// Times frames of the engine drawn on the screen: a few untimed first (they start components,
// bake fonts and compile shaders), then one a benchmark iteration.
void TimeFrames(benchmark::State& state, st::Engine& engine, Screen& screen) {
  for (int i = 0; i < 3; ++i) {
    engine.Frame(bench::kFrameDelta);
    screen.renderer->Render(engine);
    glFinish();
  }
  double drawCalls = 0;
  for (auto _ : state) {
    engine.Frame(bench::kFrameDelta);
    screen.renderer->Render(engine);
    screen.window->Present();
    glFinish();  // the software rasteriser's work counts too
    drawCalls += screen.renderer->drawCalls();
  }
  // The time column is the frame time (real time, milliseconds).
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls / static_cast<double>(state.iterations());
  state.counters["rss_mb"] = bench::ResidentMegabytes();
}

void BM_RenderFrame_500Primitives(benchmark::State& state) {
  Screen screen;
  if (!OpenScreen(state, screen)) return;
  auto engine = bench::MakeEngine();
  engine->SetScreenSize(screen.window->size());

  st::SceneObject& camera = engine->CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 12, -30});
  camera.transform().SetEulerAngles({20, 0, 0});
  camera.AddComponent<st::Camera>();
  st::SceneObject& minimap = engine->CreateObject("Minimap");
  minimap.transform().SetPosition({0, 60, 10});
  minimap.transform().SetEulerAngles({90, 0, 0});
  minimap.AddComponent<st::Camera>().viewport = {0.75f, 0.7f, 0.23f, 0.28f};
  st::SceneObject& ground = engine->CreateObject("Ground");
  ground.transform().localScale = {80, 1, 80};
  ground.AddComponent<st::MeshRenderer>().mesh = st::PrimitiveMesh::Plane;

  // 500 primitives on a grid of 25 by 20, every kind in turn.
  for (int i = 0; i < 500; ++i) {
    st::SceneObject& thing = engine->CreateObject("Thing" + std::to_string(i));
    thing.transform().SetPosition({(i % 25 - 12) * 2.5f, 1, (i / 25) * 2.5f});
    thing.transform().SetEulerAngles({0, i * 7.0f, 0});
    auto& mesh = thing.AddComponent<st::MeshRenderer>();
    mesh.mesh = static_cast<st::PrimitiveMesh>(i % 4);
    mesh.color = {0.3f + (i % 7) * 0.1f, 0.4f, 0.9f - (i % 5) * 0.1f, 1};
  }

  st::SceneObject& canvas = engine->CreateObject("Canvas");
  canvas.AddComponent<st::Canvas>();
  for (int i = 0; i < 6; ++i) {
    st::SceneObject& item = engine->CreateObject("Item" + std::to_string(i), &canvas.transform());
    auto& image = item.AddComponent<st::Image>();
    image.rect = {20.0f, 20.0f + i * 40, 240, 30};
    image.color = {0.8f, 0.2f, 0.2f, 0.8f};
    image.SetFillAmount(0.3f + i * 0.1f);
    auto& text = item.AddComponent<st::Text>();
    text.rect = {30.0f, 22.0f + i * 40, 220, 26};
    text.text = "Mission " + std::to_string(i + 1) + ": smash the towers";
    text.fontSize = 18;
  }
  engine->CreateObject("Menu").AddComponent<BenchMenuC>();
  TimeFrames(state, *engine, screen);
}
BENCHMARK(BM_RenderFrame_500Primitives)->Unit(benchmark::kMillisecond)->UseRealTime();

// At most 300 frames (five seconds of the walk), so every frame is of the level in play.
void BM_RenderFrame_Level(benchmark::State& state) {
  Screen screen;
  if (!OpenScreen(state, screen)) return;
  auto engine = bench::WalkingCity1(screen.window->size());
  if (!engine) return state.SkipWithError("City 1 does not load");
  TimeFrames(state, *engine, screen);
}
BENCHMARK(BM_RenderFrame_Level)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// City 1 with fifty fences smashed at once ahead of the creature: 50 wood bursts (planks,
// chips and puffs of dust, 1,750 particles), timed over their first second in the air (goal:
// the level's frame, at least 60 frames a second).
void BM_RenderFrame_50Bursts(benchmark::State& state) {
  Screen screen;
  if (!OpenScreen(state, screen)) return;
  auto engine = bench::WalkingCity1(screen.window->size());
  if (!engine) return state.SkipWithError("City 1 does not load");
  auto burst = engine->FindTemplate("WoodBurst");
  if (!burst) return state.SkipWithError(burst.error().c_str());
  const st::Transform& camera = st::Camera::Shown(*engine)->transform();
  const st::Vec3 ahead = st::Normalized(st::Vec3{camera.forward().x, 0, camera.forward().z});
  const st::Vec3 aside = st::Normalized(st::Vec3{ahead.z, 0, -ahead.x});
  const st::Vec3 ground = {camera.position().x, 0, camera.position().z};
  for (int i = 0; i < 50; ++i)
    engine->Clone(*burst, ground + ahead * (14.0f + 3.0f * static_cast<float>(i / 10)) +
                              aside * (2.5f * static_cast<float>(i % 10) - 11.25f),
                  st::Quat::Identity());
  TimeFrames(state, *engine, screen);
}
BENCHMARK(BM_RenderFrame_50Bursts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

void BM_RenderFrame_1000Controllers(benchmark::State& state) {
  Screen screen;
  if (!OpenScreen(state, screen)) return;
  auto engine = bench::MakeEngine();
  engine->SetScreenSize(screen.window->size());
  constexpr float kSide = 60;  // metres
  st::SceneObject& floor = bench::Floor(*engine, kSide + 20);
  floor.AddComponent<st::MeshRenderer>().mesh = st::PrimitiveMesh::Cube;
  floor.transform().localScale = {kSide + 20, 1, kSide + 20};
  floor.GetComponent<st::BoxCollider>()->size = {1, 1, 1};
  // Each capsule drawn around its controller's centre, a metre above the object.
  for (bench::BenchWalkerC* walker : bench::AddWalkers(*engine, 1000, kSide, 5)) {
    st::SceneObject& body = engine->CreateObject("Body", &walker->transform());
    body.transform().localPosition = {0, 1, 0};
    auto& mesh = body.AddComponent<st::MeshRenderer>();
    mesh.mesh = st::PrimitiveMesh::Capsule;
    mesh.color = {0.8f, 0.5f, 0.3f, 1};
  }
  st::SceneObject& camera = engine->CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 40, -50});
  camera.transform().SetEulerAngles({38, 0, 0});
  camera.AddComponent<st::Camera>();
  TimeFrames(state, *engine, screen);
}
BENCHMARK(BM_RenderFrame_1000Controllers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Frame time of the renderer at 1280x720 on this machine's GL (llvmpipe here): 500 primitives
// under a camera, a minimap corner view, a canvas of texts and images, and a GUI window with
// buttons and labels. Goal: 60 frames a second. Skipped where no GL context can be made.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "host/gui/Gui.h"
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

void BM_RenderFrame_500Primitives(benchmark::State& state) {
  auto window = st::Window::Open({.title = "smashtown bench", .size = {1280, 720}, .vsync = false});
  if (!window) {
    state.SkipWithError(("no GL context: " + window.error()).c_str());
    return;
  }
  auto renderer = st::Renderer::Create();
  if (!renderer) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  auto engine = bench::MakeEngine();
  engine->SetScreenSize((*window)->size());

  st::SceneObject& camera = engine->CreateObject("Main Camera");
  camera.tag = "MainCamera";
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

  for (int i = 0; i < 3; ++i) {  // start the components, bake the fonts, compile the shaders
    engine->Frame(bench::kFrameDelta);
    (*renderer)->Render(*engine);
    glFinish();
  }
  for (auto _ : state) {
    engine->Frame(bench::kFrameDelta);
    (*renderer)->Render(*engine);
    (*window)->Present();
    glFinish();  // the software rasteriser's work counts too
  }
  // The time column is the frame time (real time, milliseconds).
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame_500Primitives)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Frames drawn with OpenGL and read back: the 3D view, the minimap's corner, canvas images
// with pictures and fills, the GUI over the canvas, and the screenshot options of `run` and
// `play`.
//
// They use SDL's offscreen driver (EGL), so no X server is needed. Mesa and dbus leak at exit,
// from a driver already unloaded by then, so a test process that drew skips the leak check
// (see below); every other test process keeps it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/InputRecorder.h"
#include "app/LevelTools.h"
#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/reflect/TypeRegistry.h"
#include "host/render/Camera.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/render/Texture.h"
#include "host/render/Window.h"

namespace st {
namespace {

namespace fs = std::filesystem;

// An orange GUI box at (60, 30, 60, 40), over part of the canvas image of render_basic.json.
class RenderTestBoxC : public Component {
 public:
  ST_COMPONENT(RenderTestBoxC)
  static void Describe(Fields<RenderTestBoxC>&) {}
  void OnGUI() override {
    GuiStyle style;
    style.background = {1, 0.5f, 0, 1};
    engine().gui().Box({60, 30, 60, 40}, "", style);
  }
};

// A box at (200, 40, 200, 120) framed by textures/quarters.png with a border of 16 pixels.
class RenderTestFrameC : public Component {
 public:
  ST_COMPONENT(RenderTestFrameC)
  static void Describe(Fields<RenderTestFrameC>&) {}
  void OnGUI() override {
    GuiStyle style;
    style.image = *engine().assets().Load<Texture>("textures/quarters");
    style.border = 16;
    engine().gui().Box({200, 40, 200, 120}, "", style);
  }
};

// What the overlay atlas cannot hold, each drawn from a texture of its own: textures/big.png
// (600 by 600 quarters) at (20, 20, 300, 300) and an O at 150 pixels centred in (340, 40, 300,
// 300), whose glyphs take a font atlas larger than the atlas takes.
class RenderTestOversizeC : public Component {
 public:
  ST_COMPONENT(RenderTestOversizeC)
  static void Describe(Fields<RenderTestOversizeC>&) {}
  void OnGUI() override {
    engine().gui().DrawTexture({20, 20, 300, 300}, engine().assets().Load<Texture>("textures/big")->get());
    GuiStyle style;
    style.fontSize = 150;
    style.textColor = {1, 1, 0, 1};
    style.alignment = TextAnchor::MiddleCenter;
    engine().gui().Label({340, 40, 300, 300}, "O", style);
  }
};

// Moves its object `step` metres along x each frame.
class RenderTestSlideC : public Component {
 public:
  ST_COMPONENT(RenderTestSlideC)
  static void Describe(Fields<RenderTestSlideC>& f) { f.Field("step", &RenderTestSlideC::step); }
  void Update() override { transform().SetPosition(transform().position() + Vec3{step, 0, 0}); }
  float step = 0;
};

std::string Scene(const char* file) { return std::string(SMASHTOWN_TEST_SCENES) + "/" + file; }

struct Probe {
  int x, y;  // pixels from the top-left
  Color expected;
  const char* what;
};

void ExpectPixels(const Screenshot& shot, std::initializer_list<Probe> probes, float tolerance) {
  for (const Probe& p : probes) {
    Color got = shot.At(p.x, p.y);
    EXPECT_TRUE(std::abs(got.r - p.expected.r) <= tolerance && std::abs(got.g - p.expected.g) <= tolerance &&
                std::abs(got.b - p.expected.b) <= tolerance)
        << p.what << " at (" << p.x << ", " << p.y << "): got " << got.r << ", " << got.g << ", "
        << got.b << "; expected " << p.expected.r << ", " << p.expected.g << ", " << p.expected.b;
  }
}

Color Hex(unsigned rgb, float brightness = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f * brightness, ((rgb >> 8) & 0xff) / 255.0f * brightness,
          (rgb & 0xff) / 255.0f * brightness, 1};
}

bool drewWithGl = false;

}  // namespace
}  // namespace st

// Asked by the leak checker at exit.
extern "C" int __lsan_is_turned_off() { return st::drewWithGl ? 1 : 0; }

namespace st {
namespace {

class RenderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    drewWithGl = true;
    Types().Register<RenderTestBoxC>();
    Types().Register<RenderTestFrameC>();
    Types().Register<RenderTestSlideC>();
    Types().Register<RenderTestOversizeC>();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    savedDriver_ = driver ? std::optional<std::string>(driver) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  // Later tests see the environment they started with (`play` decides by it).
  static void TearDownTestSuite() {
    if (savedDriver_) setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  void SetUp() override {
    auto window = Window::Open({.size = {640, 360}, .vsync = false});
    if (!window) GTEST_SKIP() << "no OpenGL here: " << window.error();
    window_ = std::move(*window);
    auto renderer = Renderer::Create();
    ASSERT_TRUE(renderer) << renderer.error();
    renderer_ = std::move(*renderer);
    // Sunlight straight down at half strength: tops show their colour, sides half of it.
    renderer_->lighting = {.direction = {0, -1, 0}, .sun = {0.5f, 0.5f, 0.5f, 1},
                           .ambient = {0.5f, 0.5f, 0.5f, 1}};
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
    fs::remove_all(content_);
  }

  Screenshot Draw(Engine& engine) {
    for (int i = 0; i < 2; ++i) {  // the first frame starts the components, the second draws the GUI
      window_->PumpEvents(engine);
      engine.Frame(1.0f / 60);
      renderer_->Render(engine);
    }
    return Screenshot::Capture(engine.screenSize());
  }

  // A content folder holding textures/quarters.png (64 pixels) and textures/big.png (600):
  // red, green over blue, white.
  fs::path MakeContent() {
    content_ = fs::temp_directory_path() / ("render-content-" + std::to_string(::getpid()));
    fs::create_directories(content_ / "textures");
    for (auto [name, side] : {std::pair{"quarters", 64}, std::pair{"big", 600}}) {
      std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4);
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const unsigned quarter[2][2] = {{0xff0000, 0x00ff00}, {0x0000ff, 0xffffff}};
          unsigned rgb = quarter[y * 2 / side][x * 2 / side];
          unsigned char* p = &pixels[(static_cast<size_t>(y) * side + x) * 4];
          p[0] = rgb >> 16, p[1] = (rgb >> 8) & 0xff, p[2] = rgb & 0xff, p[3] = 255;
        }
      const fs::path file = content_ / "textures" / (std::string(name) + ".png");
      stbi_write_png(file.c_str(), side, side, 4, pixels.data(), side * 4);
    }
    return content_;
  }

  static inline std::optional<std::string> savedDriver_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  fs::path content_;
};

TEST_F(RenderTest, SceneMinimapCanvasAndGuiDrawInOrder) {
  Engine engine(EngineOptions{.screenSize = {640, 360}});
  ASSERT_TRUE(engine.LoadSceneNow(Scene("render_basic.json")));
  Screenshot shot = Draw(engine);
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 360);
  ExpectPixels(shot,
               {
                   {320, 12, Hex(0x3366cc), "the main camera's sky"},
                   {320, 180, Hex(0xe03030, 0.5f), "the box's front, half lit"},
                   {320, 340, Hex(0x40a040), "the ground, lit from above"},
                   {40, 180, Hex(0x3030e0, 0.5f), "the side of the slab reaching into view"},
                   // The minimap is the top-right quarter of a quarter: x 480..640, y 0..90.
                   {560, 45, Hex(0xe03030), "the box's top in the minimap"},
                   {630, 84, Hex(0x40a040), "the ground in the minimap's corner"},
                   {470, 45, Hex(0x3366cc), "the main sky beside the minimap"},
                   // The canvas image at (20, 20, 50, 30); the GUI box at (60, 30, 60, 40) over it.
                   {30, 30, Hex(0xffff00), "the canvas image"},
                   {65, 40, Hex(0xff8000), "the GUI box where it covers the image"},
                   {110, 65, Hex(0xff8000), "the GUI box"},
                   // The platform's canvas at (110, 20, 20, 20) draws over the GUI.
                   {115, 35, Hex(0x00ffff), "the platform's notice over the GUI box"},
               },
               0.02f);
}

// The sun falls at 45 degrees towards +x, so the 6 m post throws a shadow 6 m long on the
// ground at its +x side. The main view shows it, the minimap keeps its flat look, and under the
// sky the ground fades into the haze with distance.
TEST_F(RenderTest, TheSunCastsShadowsUnderAHazySky) {
  Engine engine(EngineOptions{.screenSize = {640, 360}});
  ASSERT_TRUE(engine.LoadSceneNow(Scene("render_shadows.json")));
  renderer_->lighting.direction = {1, -1, 0};
  renderer_->lighting.sun = {0.5f, 0.5f, 0.5f, 1};
  renderer_->lighting.ambient = {0.5f, 0.5f, 0.5f, 1};
  Screenshot shot = Draw(engine);
  const Camera& main = *engine.Find("Main Camera")->GetComponent<Camera>();
  const Camera& minimap = *engine.Find("Minimap")->GetComponent<Camera>();
  auto at = [&](const Camera& camera, Vec3 world) {  // pixels from the top-left
    const Vec3 screen = camera.WorldToScreenPoint(world);
    return std::pair{static_cast<int>(screen.x), 360 - 1 - static_cast<int>(screen.y)};
  };
  const float grey = 0x80 / 255.0f, facing = std::sqrt(0.5f);
  const float lit = grey * (0.5f + 0.5f * facing);
  const float shaded = grey * (0.5f + 0.5f * facing * (1 - renderer_->lighting.shadowStrength));
  const Color sky = Hex(0x3366cc);
  const Color haze = {sky.r + (1 - sky.r) * 0.3f, sky.g + (1 - sky.g) * 0.3f, sky.b + (1 - sky.b) * 0.3f, 1};
  const struct {
    const Camera& camera;
    Vec3 world;
    Color expected;
    const char* what;
  } cases[] = {
      {main, {3, 0, 0}, {shaded, shaded, shaded, 1}, "the ground in the post's shadow"},
      {main, {-3, 0, 0}, {lit, lit, lit, 1}, "the ground on the sunny side"},
      {main, {3, 0, -3}, {lit, lit, lit, 1}, "the ground before the shadow"},
      {main, {-40, 0, 400}, haze, "the ground 400 m ahead, lost in the haze"},
      {minimap, {3, 0, 0}, {lit, lit, lit, 1}, "the shadow's place in the minimap"},
  };
  for (const auto& c : cases) {
    const auto [x, y] = at(c.camera, c.world);
    ExpectPixels(shot, {{x, y, c.expected, c.what}}, 0.03f);
  }
  ExpectPixels(shot, {{100, 0, sky, "the sky overhead, the camera's background colour"}}, 0.03f);
  const Color nearHorizon = shot.At(100, at(main, {0, 0, 990}).second - 3);
  EXPECT_GT(nearHorizon.r, sky.r + 0.1f) << "the sky pales towards the horizon";
}

// Particles take the sun's plain light and the haze. A puff is a soft round disc facing the
// camera, thickest at its middle; it shows over what lies less deep behind it than its own
// radius, as a ball of dust would, and thins out towards the ground instead of being cut off.
TEST_F(RenderTest, ParticlesDrawAsLitPiecesAndSoftPuffsInTheHaze) {
  Engine engine(EngineOptions{.screenSize = {640, 360}});
  ASSERT_TRUE(engine.LoadSceneNow(Scene("render_puffs.json")));
  Screenshot shot = Draw(engine);
  const Camera& camera = *engine.Find("Main Camera")->GetComponent<Camera>();
  auto at = [&](Vec3 world) {  // the pixel from the top-left
    const Vec3 screen = camera.WorldToScreenPoint(world);
    return shot.At(static_cast<int>(screen.x), 360 - 1 - static_cast<int>(screen.y));
  };
  auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3; };
  const Vec3 dust = {3, 0.6f, 0};
  const Vec3 up = camera.transform().up(), right = camera.transform().right();
  auto onDisc = [&](float height) { return dust + up * ((height - dust.y) / up.y); };
  const float ground = brightness(at({0, 0, -2})), wall = brightness(at({1.3f, 2.2f, 0.1f}));
  ASSERT_NEAR(ground, 0x80 / 255.0f, 0.03f) << "the bare ground, lit from above";
  ASSERT_LT(wall, 0.2f) << "the bare wall";

  const Color piece = at({-3, 1.5f, 0});
  EXPECT_GT(piece.r, 0.4f) << "the red piece, lit";
  EXPECT_LT(piece.g, 0.25f);
  const float middle = brightness(at(dust));
  EXPECT_GT(middle, wall + 0.3f) << "white dust at the puff's middle";
  // 0.2 m behind the wall's face: hidden if the disc had its own depth.
  EXPECT_GT(brightness(at(dust + up * 0.6f)), wall + 0.2f) << "the puff's upper part, over the wall";
  const float rim = brightness(at(dust + right * 0.85f));
  EXPECT_LT(rim, middle - 0.1f) << "thinner towards the rim";
  EXPECT_GT(rim, wall + 0.03f);
  EXPECT_NEAR(brightness(at(dust + (right + up) * (1.02f / std::sqrt(2.0f)))), wall, 0.02f)
      << "round: nothing just outside the rim on the diagonal";
  EXPECT_GT(brightness(at(onDisc(0.3f))), ground + 0.06f) << "dust 0.3 m above the ground";
  EXPECT_LT(brightness(at(onDisc(0.03f))), ground + 0.025f) << "thinned to nothing at the ground";

  const Color sky = Hex(0x3366cc);
  const Color haze = {sky.r + (1 - sky.r) * 0.3f, sky.g + (1 - sky.g) * 0.3f, sky.b + (1 - sky.b) * 0.3f, 1};
  const Color far = at({0, 60, 400});
  EXPECT_TRUE(std::abs(far.r - haze.r) < 0.03f && std::abs(far.g - haze.g) < 0.03f &&
              std::abs(far.b - haze.b) < 0.03f)
      << "the far piece, lost in the haze against the deeper sky: " << far.r << ", " << far.g << ", " << far.b;
}

// Spheres and capsules keep their true outline, depth and light however they are turned and
// stretched: the ball shows its front half before the wall it is sunk into, each capsule ends
// where its shape does, and the one under the roof lies in its shadow.
TEST_F(RenderTest, RoundShapesKeepTheirOutlineDepthAndLight) {
  Engine engine(EngineOptions{.screenSize = {640, 360}});
  ASSERT_TRUE(engine.LoadSceneNow(Scene("render_round.json")));
  Screenshot shot = Draw(engine);
  const Camera& camera = *engine.Find("Main Camera")->GetComponent<Camera>();
  const float shadowed = 1 - renderer_->lighting.shadowStrength;
  const Color black = Hex(0x000000);
  // Lit from straight above at half strength, with half of the colour as the sky's light.
  auto lit = [](unsigned rgb, float facing) { return Hex(rgb, 0.5f + 0.5f * facing); };
  const struct {
    Vec3 world;
    Color expected;
    const char* what;
  } cases[] = {
      {{0, 0, -1}, lit(0xe03030, 0), "the ball's front, before the wall through its middle"},
      {{0, 0.8f, -0.6f}, lit(0xe03030, 0.8f), "the ball's upper front"},
      {{0, 1.2f, 0}, lit(0x808080, 0), "the wall beside the ball"},
      {{-4, 0.933f, -0.25f}, lit(0x30e030, 0.866f), "the standing capsule's upper end"},
      {{-4, 1.1f, 0}, black, "above the standing capsule"},
      {{4, 0.354f, -0.354f}, lit(0x3030e0, 0.707f * shadowed), "the lying capsule, under the roof"},
      {{6.2f, 0, 0}, black, "beyond the lying capsule's end"},
      {{4, 0.6f, 0}, black, "above the lying capsule"},
  };
  for (const auto& c : cases) {
    const Vec3 screen = camera.WorldToScreenPoint(c.world);
    ExpectPixels(shot, {{static_cast<int>(screen.x), 360 - 1 - static_cast<int>(screen.y), c.expected, c.what}},
                 0.03f);
  }
  // Stretched to 4 m, the lying capsule reaches from x = 2 to 6.
  const Vec3 nearEnd = camera.WorldToScreenPoint({5.8f, 0, 0});
  EXPECT_GT(shot.At(static_cast<int>(nearEnd.x), 360 - 1 - static_cast<int>(nearEnd.y)).b, 0.3f)
      << "the lying capsule near its end";
}

// The sun's view follows what moves within the frame: the sliding slab's shadow lies under
// where it is now, not where it was a frame ago.
TEST_F(RenderTest, AMovingThingsShadowKeepsUpWithIt) {
  Engine engine(EngineOptions{.screenSize = {640, 360}});
  ASSERT_TRUE(engine.LoadSceneNow(Scene("render_moving_shadow.json")));
  Screenshot shot = Draw(engine);
  for (int i = 0; i < 2; ++i) shot = Draw(engine);  // six frames on, the slab slides on
  const Camera& camera = *engine.Find("Main Camera")->GetComponent<Camera>();
  const Vec3 slab = engine.Find("Slab")->transform().position();
  const float grey = 0x80 / 255.0f, shaded = grey * (0.5f + 0.5f * (1 - renderer_->lighting.shadowStrength));
  const struct {
    Vec3 world;
    float expected;
    const char* what;
  } cases[] = {
      {{slab.x, 0, 0}, shaded, "the ground under the slab"},
      {{slab.x - 1.5f, 0, 0}, grey, "the ground where the slab was a frame ago"},
  };
  for (const auto& c : cases) {
    const Vec3 screen = camera.WorldToScreenPoint(c.world);
    ExpectPixels(shot, {{static_cast<int>(screen.x), 360 - 1 - static_cast<int>(screen.y),
                         {c.expected, c.expected, c.expected, 1}, c.what}},
                 0.03f);
  }
}

TEST_F(RenderTest, PicturesStandUprightScrollAndFill) {
  Engine engine(EngineOptions{.contentDir = MakeContent(), .screenSize = {640, 360}});
  auto loaded = engine.LoadSceneNow(Scene("render_textures.json"));
  ASSERT_TRUE(loaded) << loaded.error();
  renderer_->lighting = {.sun = Color::Black(), .ambient = Color::White()};  // pictures as they are
  Screenshot shot = Draw(engine);
  const Color red = Hex(0xff0000), green = Hex(0x00ff00), blue = Hex(0x0000ff),
              white = Hex(0xffffff), black = Hex(0x000000);
  ExpectPixels(shot,
               {
                   // The left plane, centred at (226, 180), about 156 pixels a side.
                   {187, 141, red, "left plane, upper left"},
                   {265, 141, green, "left plane, upper right"},
                   {187, 219, blue, "left plane, lower left"},
                   {265, 219, white, "left plane, lower right"},
                   // The right plane, centred at (414, 180), scrolled half a picture sideways.
                   {375, 141, green, "right plane, upper left"},
                   {453, 141, red, "right plane, upper right"},
                   {375, 219, white, "right plane, lower left"},
                   {453, 219, blue, "right plane, lower right"},
                   // The canvas picture at (20, 20, 100, 100).
                   {45, 45, red, "canvas picture, upper left"},
                   {95, 45, green, "canvas picture, upper right"},
                   {45, 95, blue, "canvas picture, lower left"},
                   {95, 95, white, "canvas picture, lower right"},
                   // Half of the bar at (20, 250, 100, 50): its left part.
                   {40, 275, white, "the filled half of the bar"},
                   {100, 275, black, "the empty half of the bar"},
                   // 0.3 of the pie at (500, 250, 100, 100): clockwise from the top to 108
                   // degrees, a little past the right middle.
                   {575, 275, white, "the pie's upper right"},
                   {590, 305, white, "the pie at 97 degrees"},
                   {590, 340, black, "the pie at 135 degrees"},
                   {525, 275, black, "the pie's upper left"},
                   {525, 325, black, "the pie's lower left"},
               },
               0.03f);
  EXPECT_EQ(renderer_->uploadedTextures(), 1u) << "one picture, uploaded once";
}

TEST_F(RenderTest, AFramePictureKeepsItsCornersAsItStretches) {
  Engine engine(EngineOptions{.contentDir = MakeContent(), .screenSize = {640, 360}});
  engine.CreateObject("Frame").AddComponent<RenderTestFrameC>();
  Screenshot shot = Draw(engine);
  // Each 16-pixel corner of the box shows the picture's own corner; the middle stretches the
  // picture's middle, where its four quarters meet.
  ExpectPixels(shot,
               {
                   {204, 44, Hex(0xff0000), "upper left corner"},
                   {396, 44, Hex(0x00ff00), "upper right corner"},
                   {204, 156, Hex(0x0000ff), "lower left corner"},
                   {396, 156, Hex(0xffffff), "lower right corner"},
                   {250, 60, Hex(0xff0000), "upper left of the middle"},
                   {350, 140, Hex(0xffffff), "lower right of the middle"},
               },
               0.03f);
}

TEST_F(RenderTest, WhatTheOverlayAtlasCannotHoldDrawsUprightFromItsOwnTexture) {
  Engine engine(EngineOptions{.contentDir = MakeContent(), .screenSize = {640, 360}});
  engine.CreateObject("Oversize").AddComponent<RenderTestOversizeC>();
  Screenshot shot = Draw(engine);
  ExpectPixels(shot,
               {
                   {60, 60, Hex(0xff0000), "the big picture, upper left"},
                   {280, 60, Hex(0x00ff00), "upper right"},
                   {60, 280, Hex(0x0000ff), "lower left"},
                   {280, 280, Hex(0xffffff), "lower right"},
               },
               0.03f);
  // The O's ring is the text's colour; its middle and what lies round it are not.
  auto yellow = [&](int x, int y) {
    const Color got = shot.At(x, y);
    return got.r > 0.97f && got.g > 0.97f && got.b < 0.03f;
  };
  int ring = 0;
  for (int y = 40; y < 340; ++y)
    for (int x = 340; x < 640; ++x) ring += yellow(x, y);
  EXPECT_GT(ring, 2000) << "the O at 150 pixels";
  EXPECT_FALSE(yellow(490, 190)) << "the middle of the O";
  EXPECT_FALSE(yellow(345, 45)) << "above the O";
}

TEST_F(RenderTest, WindowEventsReachTheEngineInput) {
  Engine engine;
  auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LSHIFT;
  push(key);
  key.key.keysym.sym = SDLK_RETURN;
  push(key);
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 10;
  button.button.y = 20;
  push(button);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "h\xc3\xa9");
  push(text);

  EXPECT_TRUE(window_->PumpEvents(engine));
  engine.Frame(1.0f / 60);
  const Input& input = engine.input();
  EXPECT_TRUE(input.GetKey("left shift"));
  EXPECT_TRUE(input.GetKeyDown("return"));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.pointer(), (Vec2{10, 20}));
  EXPECT_EQ(input.typedText(), "h\xc3\xa9");
  EXPECT_EQ(engine.screenSize(), (Vec2{640, 360})) << "the window's size";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(window_->PumpEvents(engine)) << "closing the window quits";
}

class ScreenshotCommandTest : public RenderTest {
 protected:
  fs::path TempPng(const char* name) {
    fs::path file = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".png");
    written_.push_back(file);
    return file;
  }
  void TearDown() override {
    RenderTest::TearDown();
    for (const fs::path& file : written_) fs::remove(file);
  }
  // Width, height and one pixel (from the top-left) of a written PNG.
  static std::tuple<int, int, Color> ReadPng(const fs::path& file, int x, int y) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return {0, 0, {}};
    const unsigned char* p = &data[(static_cast<size_t>(y) * w + x) * 4];
    Color color = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    stbi_image_free(data);
    return {w, h, color};
  }
  std::vector<fs::path> written_;
};

TEST_F(ScreenshotCommandTest, RunWritesTheFrameAtItsTime) {
  // The window of the fixture is closed first: the run opens its own.
  renderer_.reset();
  window_.reset();
  fs::path file = TempPng("run-shot");
  std::ostringstream out, err;
  int status = RunCommand({Scene("render_basic.json"), "--window", "--screen", "640x360",
                           "--frames", "6", "--screenshot-at", "0.05", file.string()},
                          out, err);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  auto [w, h, sky] = ReadPng(file, 320, 12);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  EXPECT_NEAR(sky.b, Hex(0x3366cc).b, 0.02f);
  auto [w2, h2, gui] = ReadPng(file, 110, 65);
  EXPECT_NEAR(gui.g, 0.5f, 0.02f) << "the GUI box is in the screenshot";
}

TEST_F(ScreenshotCommandTest, ScreenshotOptionsAreChecked) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{Scene("render_basic.json"), "--screenshot-at", "1", "x.png"}, "--screenshot-at needs --window"},
      {{Scene("render_basic.json"), "--window", "--screenshot-at", "soon", "x.png"},
       "--screenshot-at needs SECONDS and FILE.png"},
      {{Scene("render_basic.json"), "--window", "--screenshot-at", "1"},
       "--screenshot-at needs SECONDS and FILE.png"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(c.args, out, err), 2);
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(ScreenshotCommandTest, PlayOpensTheWindowAndTakesTheScreenshot) {
  renderer_.reset();
  window_.reset();
  fs::path file = TempPng("play-shot");
  fs::path prefs = TempPng("play-prefs");
  std::ostringstream out, err;
  int status = PlayCommand({"--seconds", "0.5", "--prefs", prefs.string(), "--screenshot-at",
                            "0.1", file.string()},
                           out, err);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_NE(out.str().find("in a window"), std::string::npos) << out.str();
  auto [w, h, pixel] = ReadPng(file, 640, 100);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
}

TEST_F(ScreenshotCommandTest, ScreenshotsLeaveTheInspectorOutUnlessAsked) {
  renderer_.reset();
  window_.reset();
  auto shoot = [&](const char* name, std::vector<std::string> extra) {
    fs::path file = TempPng(name);
    std::vector<std::string> args = {Scene("render_basic.json"), "--window", "--screen", "640x360",
                                     "--frames", "6", "--screenshot-at", "0.05", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(args, out, err), 0) << err.str();
    return std::get<2>(ReadPng(file, 100, 250));  // inside the inspector's tree, when shown
  };
  const Color plain = shoot("plain", {});
  const Color inspected = shoot("inspected", {"--inspect", "Box"});
  const Color overlaid = shoot("overlaid", {"--inspect", "Box", "--screenshot-overlay"});
  EXPECT_EQ(inspected.r, plain.r);
  EXPECT_EQ(inspected.g, plain.g);
  EXPECT_EQ(inspected.b, plain.b);
  EXPECT_LT(overlaid.r + overlaid.g + overlaid.b, (plain.r + plain.g + plain.b) / 2)
      << "asked for, the dark panel shows";
}

TEST_F(RenderTest, WindowInputReachesTheInspectorOrTheGameAndItsRecording) {
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneNow(Scene("render_basic.json")));
  const fs::path file = fs::temp_directory_path() / ("record-" + std::to_string(::getpid()) + ".json");
  // Begun at another size: the window's own is noted as it shows.
  auto recorder = InputRecorder::Open(file, {.dt = 1.0 / 60, .screen = Vec2{1280, 720}, .scene = "RenderBasic"});
  ASSERT_TRUE(recorder) << recorder.error();
  std::optional<LevelTools> tools;
  tools.emplace(engine, window_.get(), LevelToolsOptions{.recorder = recorder->get()});
  auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
  auto key = [&](SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    push(event);
  };
  auto press = [&](int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    push(event);
  };
  auto frame = [&] {
    window_->PumpEvents(engine);
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(tools->FrameRan());
  };
  key(SDLK_F1);
  key(SDLK_w);
  press(100, 200);  // on the inspector's tree (640x360: its panel is x 8 to 192)
  press(320, 180);  // on the game
  frame();
  EXPECT_TRUE(tools->inspector()->open());
  EXPECT_TRUE(engine.input().GetKey("w"));
  EXPECT_TRUE(engine.input().GetMouseButtonDown(0)) << "the press on the game";

  auto events = [&] {
    std::ifstream in(file);
    return Json::parse(in)["events"];  // whole JSON after every frame
  };
  Json recorded = events();
  ASSERT_EQ(recorded.size(), 3u) << recorded.dump();
  EXPECT_EQ(recorded[0], Json::parse(R"({"t": 0.016666666666666666, "key": "w", "down": true})"));
  EXPECT_EQ(recorded[1]["press"], Json::parse("[320, 180]")) << "not the press on the inspector";
  EXPECT_EQ(recorded[2]["screen"], Json::parse("[640, 360]"));
  tools.reset();
  recorder->reset();
  recorded = events();
  EXPECT_EQ(recorded.back(), Json::parse(R"({"t": 0.016666666666666666, "end": true})"));
  fs::remove(file);
}

}  // namespace
}  // namespace st

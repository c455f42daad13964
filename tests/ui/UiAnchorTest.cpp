// Layouts that hold on every screen shape: canvas rectangles scaled to fit or by the shorter
// side and kept at their anchor's distance; a button, a corner camera and the touch controls
// that follow the same layout in a scene, clicked and pressed where they are drawn.
#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/input/TouchControls.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/UiDrawList.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST(CanvasLayoutTest, RectanglesScaleAndKeepTheirDistanceToTheirAnchor) {
  const struct {
    const char* what;
    CanvasScale mode;
    Vec2 screen;
    ScreenAnchor anchor;
    Rect layout, expected;
  } cases[] = {
      {"the reference screen is the layout", CanvasScale::ShorterSide, {1280, 720},
       ScreenAnchor::TopRight, {1180, 20, 80, 40}, {1180, 20, 80, 40}},
      {"fit, centred, on a wide screen", CanvasScale::Fit, {2560, 1080}, ScreenAnchor::Center,
       {0, 0, 100, 100}, {320, 0, 150, 150}},
      {"fit, in the top-left corner", CanvasScale::Fit, {2560, 1080}, ScreenAnchor::TopLeft,
       {10, 10, 100, 100}, {15, 15, 150, 150}},
      {"fit shrinks on 4:3", CanvasScale::Fit, {1024, 768}, ScreenAnchor::Top,
       {440, 10, 400, 20}, {352, 8, 320, 16}},
      {"shorter side on 20:9, top right", CanvasScale::ShorterSide, {2400, 1080},
       ScreenAnchor::TopRight, {1180, 20, 80, 40}, {2250, 30, 120, 60}},
      {"shorter side on 4:3, top right", CanvasScale::ShorterSide, {1024, 768},
       ScreenAnchor::TopRight, {1180, 20, 80, 40}, {1024 - 100 * 768 / 720.f, 20 * 768 / 720.f,
                                                    80 * 768 / 720.f, 40 * 768 / 720.f}},
      {"shorter side on 20:9, bottom left", CanvasScale::ShorterSide, {2400, 1080},
       ScreenAnchor::BottomLeft, {20, 680, 100, 20}, {30, 1020, 150, 30}},
      {"shorter side on 20:9, bottom edge", CanvasScale::ShorterSide, {2400, 1080},
       ScreenAnchor::Bottom, {590, 620, 100, 100}, {1125, 930, 150, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas;
    canvas.scaleMode = c.mode;
    ExpectRect(canvas.ScreenRect(c.layout, c.screen, c.anchor), c.expected);
  }
}

TEST(CanvasLayoutTest, ButtonsCornerCamerasAndTouchControlsFollowTheLayout) {
  EngineOptions options;
  options.screenSize = {2400, 1080};  // 20:9; the layout scales by 1.5
  Engine engine(options);
  ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine, coretest::SceneFixture("ui_anchors.json")));
  engine.Frame(1.0f / 60);

  // The corner camera: 270 pixels square, 30 from the top and the right.
  const Rect viewport = engine.FindByPath("Corner Camera")->GetComponent<Camera>()->viewport;
  ExpectRect(viewport, {2100 / 2400.f, 1 - 390 / 1080.f, 270 / 2400.f, 270 / 1080.f});

  std::vector<UiDrawItem> items;
  CollectUi(engine, items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[1].outline, 3);  // the text's rim scales with the layout

  const auto* controls = engine.FindByPath("Controls")->GetComponent<TouchControls>();
  ExpectRect(controls->StickArea(), {30, 750, 300, 300});
  Input& input = engine.input();
  input.Press(Vec2{180, 900} + Vec2{75, 0});  // half of the stick's scaled travel
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  input.Release({180, 900});
  input.Press({2295, 975});  // the Jump pad in the bottom-right corner
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(input.GetButton("Jump"));
  input.Release({2295, 975});

  input.Press({2300, 50});  // the corner button, where it is drawn
  input.Release({2300, 50});
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(engine.FindByPath("HUD/Corner")->activeSelf());
}

}  // namespace
}  // namespace st

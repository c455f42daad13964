// Cameras without a window: world to screen, rays through screen and viewport points, and which
// camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "host/core/Engine.h"
#include "host/render/Camera.h"

namespace st {
namespace {

Camera& AddCamera(Engine& engine, const char* name, Vec3 position, Vec3 euler,
                  Rect viewport = {0, 0, 1, 1}) {
  SceneObject& object = engine.CreateObject(name);
  object.transform().SetPosition(position);
  object.transform().SetEulerAngles(euler);
  auto& camera = object.AddComponent<Camera>();
  camera.viewport = viewport;
  return camera;
}

// The screen is 1280x720; with a vertical field of view of 60 degrees a point 10 m ahead is at
// the top edge 10 tan 30 = 5.7735 m up, and at the right edge 16/9 of that to the side.
TEST(CameraTest, WorldToScreenAndBackThroughRays) {
  const float top = 10 * std::tan(30 * mathf::kDeg2Rad), side = top * 16 / 9;
  struct Case {
    const char* what;
    Vec3 position, euler;
    Rect viewport;
    Vec3 world;
    Vec3 screen;  // pixels from the bottom-left, depth
  };
  const Case cases[] = {
      {"straight ahead", {}, {}, {0, 0, 1, 1}, {0, 0, 10}, {640, 360, 10}},
      {"top right corner", {}, {}, {0, 0, 1, 1}, {side, top, 10}, {1280, 720, 10}},
      {"bottom left corner", {}, {}, {0, 0, 1, 1}, {-side, -top, 10}, {0, 0, 10}},
      {"behind has negative depth", {}, {}, {0, 0, 1, 1}, {0, 0, -5}, {640, 360, -5}},
      {"moved camera", {2, 1, -3}, {}, {0, 0, 1, 1}, {2, 1, 7}, {640, 360, 10}},
      // Yaw 90 looks along +x; its right is world -z.
      {"yaw 90 ahead", {}, {0, 90, 0}, {0, 0, 1, 1}, {10, 0, 0}, {640, 360, 10}},
      {"yaw 90 right", {}, {0, 90, 0}, {0, 0, 1, 1}, {10, 0, -side / 2}, {960, 360, 10}},
      // Pitch 30 looks down: a point below and ahead is straight ahead.
      {"pitch 30 looks down", {0, 5, 0}, {30, 0, 0}, {0, 0, 1, 1},
       {0, 0, 5 * std::sqrt(3.0f)}, {640, 360, 10}},
      {"pitch 30 level point is at the top edge", {0, 5, 0}, {30, 0, 0}, {0, 0, 1, 1},
       {0, 5, 10}, {640, 720, 5 * std::sqrt(3.0f)}},
      // A corner viewport: the top-right quarter of a quarter of the screen, aspect kept.
      {"minimap corner", {}, {}, {0.75f, 0.75f, 0.25f, 0.25f}, {0, 0, 10}, {1120, 630, 10}},
      {"minimap corner edge", {}, {}, {0.75f, 0.75f, 0.25f, 0.25f}, {side, top, 10}, {1280, 720, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Camera& camera = AddCamera(engine, "Camera", c.position, c.euler, c.viewport);
    Vec3 screen = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 0.05f);
    EXPECT_NEAR(screen.y, c.screen.y, 0.05f);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
    if (screen.z <= 0) continue;
    // The ray through that screen point starts on the near plane and passes through the point.
    Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(Length(ray.direction), 1, 1e-5f);
    EXPECT_NEAR(Dot(ray.origin - c.position, camera.transform().forward()), camera.near, 1e-4f);
    Vec3 toPoint = c.world - ray.origin;
    EXPECT_NEAR(Length(toPoint - ray.direction * Dot(toPoint, ray.direction)), 0, 1e-3f);
  }
}

TEST(CameraTest, ViewportRaysGoThroughTheirPartOfTheView) {
  Engine engine;
  Camera& camera = AddCamera(engine, "Camera", {0, 2, 0}, {0, 90, 0});
  struct Case {
    Vec3 viewport;
    Vec3 direction;
  };
  const float up = std::tan(30 * mathf::kDeg2Rad), side = up * 16 / 9;
  const Case cases[] = {
      {{0.5f, 0.5f, 0}, {1, 0, 0}},
      {{0.5f, 1, 0}, Normalized(Vec3{1, up, 0})},
      {{1, 0.5f, 0}, Normalized(Vec3{1, 0, -side})},
      {{0, 0, 0}, Normalized(Vec3{1, -up, side})},
      {{0.5f, 0.5f, 42}, {1, 0, 0}},  // the depth plays no part
  };
  for (const Case& c : cases) {
    Ray ray = camera.ViewportPointToRay(c.viewport);
    EXPECT_TRUE(Approximately(ray.direction, c.direction, 1e-5f))
        << c.viewport.x << ", " << c.viewport.y << " gives " << ray.direction.x << ", "
        << ray.direction.y << ", " << ray.direction.z;
    EXPECT_NEAR(ray.origin.y - 2, ray.direction.y / ray.direction.x * camera.near, 1e-5f);
  }
}

TEST(CameraTest, MainCameraIsTheTaggedActiveOneElseTheFirst) {
  Engine engine;
  EXPECT_EQ(Camera::Main(engine), nullptr);
  Camera& first = AddCamera(engine, "Minimap", {}, {});
  Camera& tagged = AddCamera(engine, "Main", {}, {});
  EXPECT_EQ(Camera::Main(engine), &first);
  tagged.object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(engine), &tagged);
  tagged.object().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
  tagged.object().SetTag("Untagged");
  tagged.object().SetActive(true);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), &first) << "first in scene order, though enabled after the other";
}

TEST(CameraTest, AFullScreenCameraOfHigherDepthIsShownOverTheMainOne) {
  Engine engine;
  Camera& main = AddCamera(engine, "Main", {}, {});
  main.object().SetTag("MainCamera");
  Camera& corner = AddCamera(engine, "Minimap", {}, {}, {0.7f, 0.7f, 0.3f, 0.3f});
  corner.depth = 5;  // a corner view never fills the screen
  Camera& closeUp = AddCamera(engine, "CloseUp", {}, {});
  closeUp.object().SetActive(false);
  EXPECT_EQ(Camera::Shown(engine), &main);
  closeUp.depth = 1;
  EXPECT_EQ(Camera::Shown(engine), &main) << "inactive";
  closeUp.object().SetActive(true);
  EXPECT_EQ(Camera::Shown(engine), &closeUp);
  EXPECT_EQ(Camera::Main(engine), &main) << "the main camera stays the one popups project through";
  closeUp.depth = 0;
  EXPECT_EQ(Camera::Shown(engine), &main) << "equal depth: the main camera";

  // Cameras below other objects count as well, unless a parent is inactive.
  Camera& rig = AddCamera(engine, "Rig", {}, {});
  SceneObject& arm = engine.CreateObject("Arm", &rig.transform());
  Camera& shoulder = arm.AddComponent<Camera>();
  shoulder.depth = 2;
  EXPECT_EQ(Camera::Shown(engine), &shoulder);
  rig.object().SetActive(false);
  EXPECT_EQ(Camera::Shown(engine), &main) << "below an inactive object";
  rig.object().SetActive(true);
  SceneObject& tagHolder = engine.CreateObject("Holder", &arm.transform());
  Camera& nestedMain = tagHolder.AddComponent<Camera>();
  main.object().SetActive(false);
  tagHolder.SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(engine), &nestedMain) << "a tagged camera deep in a hierarchy";
  EXPECT_EQ(Camera::Shown(engine), &shoulder);
}

}  // namespace
}  // namespace st

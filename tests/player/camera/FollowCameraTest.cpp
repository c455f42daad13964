// The follow camera: turning, pitch limits, zoom limits, the frozen game and walls.
#include <gtest/gtest.h>

#include "game/player/ARPGcameraC.h"
#include "host/physics/Rigidbody.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Drives the follow camera through simulated axes, mouse buttons and touches, then compares its
// heading, pitch, distance and position with values worked out by hand. Load builds a new engine
// and runs one frame, so expectations start from a camera that has already stepped once. Input is
// set first and read by the next Frame call; the camera then updates its own angles and, in some
// cases, the creature's rotation. In the table tests Load runs again for each row, so no heading,
// zoom or held button carries over.
constexpr float kFrame = 0.02f;

class FollowCameraTest : public ::testing::Test {
 protected:
  // A fresh engine with the fixture, one frame in (the camera has had its first step).
  void Load(const char* fixture) {
    // Replacing the engine destroys the previous scene, which leaves the old camera and creature
    // pointers dangling. Both are looked up again below, so a pointer or reference taken before a
    // Load must not be used after it.
    engine = std::make_unique<st::Engine>(st::coretest::ContentOptions());
    st::coretest::MustLoad(*engine, st::coretest::SceneFixture(fixture));
    engine->Frame(kFrame);
    camera = engine->FindByPath("Main Camera")->GetComponent<ARPGcameraC>();
    creature = &engine->FindByPath("Creature")->transform();
  }
  void Frames(int count) {
    for (; count > 0; --count) engine->Frame(kFrame);
  }
  st::Transform& view() const { return camera->transform(); }
  st::Input& input() const { return engine->input(); }
  // The right mouse button held: the mouse axes orbit the camera.
  void LookWithTheMouse() const { input().Press({640, 360}, 1); }

  std::unique_ptr<st::Engine> engine;
  ARPGcameraC* camera = nullptr;
  st::Transform* creature = nullptr;
};

TEST_F(FollowCameraTest, TakesItsAnglesFromThePlacedCameraAndFreezesItsBody) {
  Load("camera_follow.json");
  EXPECT_FLOAT_EQ(camera->x, 30);
  // Heading is kept in x and pitch in y, both in degrees. A negative pitch looks upwards.
  EXPECT_NEAR(camera->y, -5, 1e-3f);  // a camera tilted up keeps its tilt
  EXPECT_TRUE(camera->GetComponent<st::Rigidbody>()->freezeRotation);
  EXPECT_FALSE(input().cursorLocked());
  EXPECT_EQ(camera->target.get(), creature);
  EXPECT_EQ(camera->targetBody.get(), creature);
  EXPECT_EQ(camera->player.get(), &creature->object());
}

TEST_F(FollowCameraTest, FullHorizontalTurnsCameraAndCreatureFiveDegreesAFrame) {
  Load("camera_follow.json");
  float startX = camera->x;
  input().SetAxis("Horizontal", 1);
  // 36 frames at 5 degrees make half a turn, taking the heading from 30 to 210. The second 36 take
  // it to 390: x keeps counting past 360, while the rotations compared below come back to where
  // they started.
  Frames(36);
  EXPECT_NEAR(camera->x, startX + 180, 1e-3f);
  st::Quat half = st::Quat::Euler(camera->y, startX + 180, 0);
  EXPECT_LT(st::Angle(view().rotation(), half), 0.01f);
  // The creature takes only the heading. Its pitch stays 0 although the camera is tilted.
  EXPECT_LT(st::Angle(creature->rotation(), st::Quat::Euler(0, startX + 180, 0)), 0.01f);
  Frames(36);
  EXPECT_NEAR(camera->x, startX + 360, 1e-3f);
  EXPECT_LT(st::Angle(view().rotation(), st::Quat::Euler(camera->y, startX, 0)), 0.01f);
  EXPECT_LT(st::Angle(creature->rotation(), st::Quat::Euler(0, startX, 0)), 0.01f);
  // Orbiting at the zoom distance behind the look-at point, pitched up 5 degrees.
  st::Vec3 lookAt = creature->position() + st::Vec3{0, camera->targetHeight, 0};
  EXPECT_TRUE(st::VecNear(view().position(),
                          lookAt - view().rotation() * st::Vec3{0, 0, camera->distance}, 1e-3f));
  // The aim rotation has the camera's heading but a pitch 8 degrees lower, here -5 - 8 = -13, so
  // it points higher than the view does.
  EXPECT_LT(st::Angle(camera->aim, st::Quat::Euler(camera->y - 8, startX, 0)), 0.01f);
}

TEST_F(FollowCameraTest, CreatureTurnsOnlyWhileAnAxisMovesOrLockOnIsSet) {
  struct Case {
    const char* name;
    float horizontal, vertical;
    bool lockOn;
    bool turns;
  } cases[] = {{"looking around", 0, 0, false, false},
               {"walking", 0, 1, false, true},
               {"steering", -1, 0, false, true},
               {"locked on", 0, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("camera_follow.json");
    // Set after Load, because Load replaces the camera component.
    camera->lockOn = c.lockOn;
    LookWithTheMouse();
    input().SetAxis("Mouse X", 2);  // 10 degrees a frame
    input().SetAxis("Horizontal", c.horizontal);
    input().SetAxis("Vertical", c.vertical);
    Frames(3);
    float heading = camera->x;
    // Mouse and stick add up. Looking around gives 30 + 3 * 10 = 60, while steering left takes 5
    // off each frame and gives 30 + 3 * 5 = 45.
    EXPECT_NEAR(heading, 30 + 3 * (10 + 5 * c.horizontal), 1e-3f);
    // A creature that follows must match the camera's heading. One that doesn't must still have
    // the identity rotation it started with, which is a stricter check than merely differing from
    // the heading.
    float turned = st::Angle(creature->rotation(), st::Quat::Euler(0, heading, 0));
    if (c.turns) EXPECT_LT(turned, 0.01f);
    else EXPECT_LT(st::Angle(creature->rotation(), st::Quat{}), 0.01f);
  }
}

TEST_F(FollowCameraTest, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, want;
  } cases[] = {{30, -10, 70, 30},      {100, -10, 70, 70},   {-50, -10, 70, -10},
               {-370, -360, 360, -10}, {400, -360, 360, 40}, {800, -360, 360, 360},
               {-720, -360, 360, -360}, {350, -10, 70, 70}};
  // An angle beyond 360 either way is shifted by one full turn, then clamped. So -370 becomes -10,
  // and 800 becomes 440, which clamps to 360. 350 is not beyond 360, so it isn't shifted to -10
  // and clamps to 70 instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(ARPGcameraC::ClampAngle(c.angle, c.min, c.max), c.want);
  }
}

TEST_F(FollowCameraTest, PitchAndZoomStayWithinTheirLimits) {
  struct Case {
    const char* name;
    float mouseY, scroll;
    int frames;
    float wantPitch, wantDistance;
  } cases[] = {{"look down hard", -10, 0, 5, 70, 4},
               {"look up hard", 10, 0, 5, -10, 4},
               {"one notch in", 0, 0.1f, 1, -5, 4 - 0.1f * kFrame * 80 * 4},
               {"zoom all the way in", 0, 1, 10, -5, 1},
               {"zoom all the way out", 0, -1, 10, -5, 6}};
  // Pitch runs from -10 to 70 and distance from 1 to 6, starting at -5 and 4. Moving the mouse up
  // lowers the pitch. The zoom step scales with frame time and current distance: one notch of 0.1
  // takes off 0.1 * 0.02 * 80 * 4 = 0.64 and leaves 3.36.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("camera_follow.json");
    LookWithTheMouse();
    input().SetAxis("Mouse Y", c.mouseY);
    input().SetAxis("Mouse ScrollWheel", c.scroll);
    Frames(c.frames);
    EXPECT_NEAR(camera->y, c.wantPitch, 1e-3f);
    EXPECT_NEAR(camera->distance, c.wantDistance, 1e-4f);
    st::Vec3 lookAt = creature->position() + st::Vec3{0, camera->targetHeight, 0};
    // Measures the real gap to the look-at point, so a distance field that changed without moving
    // the camera would fail here.
    EXPECT_NEAR(st::Distance(view().position(), lookAt), c.wantDistance, 1e-3f);
  }
}

TEST_F(FollowCameraTest, HoldsStillWhileTheGameIsFrozen) {
  Load("camera_follow.json");
  st::Vec3 placed = view().position();
  // Load has already run one frame at normal speed, so the position recorded above is that of a
  // settled camera. From here frames still run, but with the time scale at 0 neither stick, mouse
  // nor wheel may change anything.
  engine->SetTimeScale(0);
  LookWithTheMouse();
  input().SetAxis("Horizontal", 1);
  input().SetAxis("Mouse Y", 5);
  input().SetAxis("Mouse ScrollWheel", 1);
  Frames(5);
  EXPECT_FLOAT_EQ(camera->x, 30);
  EXPECT_NEAR(camera->y, -5, 1e-3f);
  EXPECT_FLOAT_EQ(camera->distance, 4);
  EXPECT_TRUE(st::VecNear(view().position(), placed));
  EXPECT_LT(st::Angle(creature->rotation(), st::Quat{}), 0.01f);
}

TEST_F(FollowCameraTest, FollowsTheObjectTaggedPlayerOverAnotherTarget) {
  Load("camera_follow.json");
  st::Transform& other = engine->FindByPath("Main Camera")->transform();
  camera->target = &other;
  camera->targetHeight = 2;
  Frames(1);
  EXPECT_EQ(camera->target.get(), creature);
  st::Vec3 lookAt = creature->position() + st::Vec3{0, 2, 0};
  // The look-at point uses the new height of 2, while the zoom distance is still 4.
  EXPECT_NEAR(st::Distance(view().position(), lookAt), 4, 1e-3f);
}

TEST_F(FollowCameraTest, WithoutAPlayerTheCameraStaysPut) {
  Load("camera_follow.json");
  // Clearing the target alone would not do: as the test above shows, the camera takes the object
  // tagged Player as its target, so the tag has to go too.
  creature->object().SetTag("Untagged");
  camera->target = nullptr;
  st::Vec3 placed = view().position();
  input().SetAxis("Horizontal", 1);
  Frames(3);
  EXPECT_FLOAT_EQ(camera->x, 30);
  EXPECT_TRUE(st::VecNear(view().position(), placed));
}

TEST_F(FollowCameraTest, OnlyAWallTaggedWallPullsTheCameraIn) {
  // Looking along +z from 4 behind: the blocker's face is 1.5 from the look-at point.
  struct Case {
    const char* tag;
    float wantZ;
  } cases[] = {{"Wall", -(1.5f - ARPGcameraC::kWallMargin)},
               {"Tree", -4},
               {"Barrel", -4},
               {"Untagged", -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Load("camera_wall.json");
    engine->FindByPath("Blocker")->SetTag(c.tag);
    // Load has already stepped once with the tag the fixture gave the blocker. This frame is the
    // first that sees the new tag.
    Frames(1);
    EXPECT_TRUE(st::VecNear(view().position(), {0, 1.2f, c.wantZ}, 1e-3f));
    // The hit is recorded whatever the tag, which shows that the other tags leave the camera at 4
    // because they are ignored and not because the blocker was missed.
    ASSERT_NE(camera->hit.object, nullptr);
    EXPECT_EQ(camera->hit.object->name, "Blocker");
  }
}

TEST_F(FollowCameraTest, AWallRightAtTheCreatureKeepsTheCameraInFrontOfIt) {
  Load("camera_wall.json");
  // The face now sits 0.1 behind the look-at point, inside the margin.
  engine->FindByPath("Blocker")->transform().SetPosition({0, 1, -0.6f});
  // Taking the margin off a gap of 0.1 would give a negative distance and put the camera on the
  // far side of the look-at point. The expected z of 0 places it exactly on that point.
  Frames(2);
  EXPECT_TRUE(st::VecNear(view().position(), {0, 1.2f, 0}, 1e-3f));
}

TEST_F(FollowCameraTest, ThePointerOrbitsOnlyWhileThePlayerMeansToLook) {
  // Four frames of pointer movement worth 5 degrees of heading each, after the press or touch.
  enum class Start { Nothing, RightButton, LeftButton, Finger, LockedCursor };
  struct Case {
    const char* what;
    Start start;
    st::Vec2 at;
    float turned;
  } cases[] = {
      {"moving the mouse to reach for something", Start::Nothing, {}, 0},
      {"holding the right button", Start::RightButton, {640, 360}, 20},
      {"dragging over free screen space, from the frame after the press", Start::LeftButton,
       {800, 300}, 15},
      {"dragging from a UI button", Start::LeftButton, {1180, 60}, 0},
      {"dragging the stick", Start::LeftButton, {160, 560}, 0},
      {"a finger on the right half", Start::Finger, {900, 300}, 20},
      {"a finger on the left half", Start::Finger, {400, 300}, 0},
      {"a finger on a touch button on the right", Start::Finger, {1160, 620}, 0},
      {"a locked cursor", Start::LockedCursor, {}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("camera_look.json");
    // The press or touch comes after this reading and before the first of the four frames. A look
    // active from the start gains 4 * 5 = 20 degrees, and the left-button drag, which starts a
    // frame later, gains 3 * 5 = 15.
    const float heading = camera->x;
    switch (c.start) {
      case Start::RightButton: input().Press(c.at, 1); break;
      case Start::LeftButton: input().Press(c.at, 0); break;
      case Start::Finger: input().TouchDown(7, c.at); break;
      case Start::LockedCursor: input().SetCursorLocked(true); break;
      case Start::Nothing: break;
    }
    st::Vec2 finger = c.at;
    for (int frame = 0; frame < 4; ++frame) {
      // A finger reports positions, so it is moved 10 pixels further each frame. The mouse cases
      // add the same 10 as a delta.
      if (c.start == Start::Finger) {
        finger.x += 10;
        input().TouchMove(7, finger);
      } else {
        input().AddMouseDelta(10, 0);  // one unit of "Mouse X"
      }
      Frames(1);
    }
    EXPECT_NEAR(camera->x - heading, c.turned, 1e-3f);
    // Letting go ends the look.
    input().Release(c.at, c.start == Start::RightButton ? 1 : 0);
    // The releases run for each row whatever it started with, so one ending serves the whole
    // table.
    input().TouchUp(7);
    input().SetCursorLocked(false);
    // This frame lets the camera take in the release before the pointer moves again. Only movement
    // after it counts as movement without a look.
    Frames(1);
    const float after = camera->x;
    input().AddMouseDelta(10, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->x, after);
  }
}

}  // namespace

// The on-screen controls of a scene file, worked by pointer presses and drags through the
// engine loop: the stick feeds the movement axes, the buttons feed buttons and keys.
#include <gtest/gtest.h>

#include "host/gui/Gui.h"
#include "host/input/TouchControls.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

constexpr Vec2 kStickCentre{100, 500};  // of the fixture's stick area, radius 100

class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(coretest::MustLoad(engine_, coretest::SceneFixture("input_touch.json")));
    engine_.Frame(kDt);
  }
  // The controls see the pointer in this frame's GUI passes; the game reads it the next.
  void Frames(int count = 2) {
    for (int i = 0; i < count; ++i) engine_.Frame(kDt);
  }
  Input& input() { return engine_.input(); }

  static constexpr float kDt = 1.0f / 60;
  Engine engine_;
};

TEST_F(TouchControlsTest, TheStickFeedsTheMovementAxesUntilReleased) {
  input().Press(kStickCentre + Vec2{50, 0});
  Frames();
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
  EXPECT_TRUE(input().GetButton("Horizontal"));
  EXPECT_FALSE(input().GetButton("Fire1"));  // the press works the stick, it does not fire

  const struct {
    Vec2 offset;  // GUI pixels from the centre; y runs down the screen
    float horizontal, vertical;
  } drags[] = {{{0, -100}, 0, 1}, {{-30, 40}, -0.3f, -0.4f}, {{0, 300}, 0, -1}, {{300, -300}, 0.70710677f, 0.70710677f}};
  for (const auto& drag : drags) {
    SCOPED_TRACE(testing::Message() << drag.offset.x << ", " << drag.offset.y);
    input().MovePointer(kStickCentre + drag.offset);
    Frames();
    EXPECT_NEAR(input().GetAxis("Horizontal"), drag.horizontal, 1e-5);
    EXPECT_NEAR(input().GetAxis("Vertical"), drag.vertical, 1e-5);
  }

  input().Release({600, 100});  // wherever the finger lifts
  Frames();
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
  input().SetKey("l", true);  // the keys have the axis back
  Frames();
  EXPECT_GT(input().GetAxis("Horizontal"), 0);
}

TEST_F(TouchControlsTest, ButtonsHoldTheirNamedButtonOrKeyWhilePressed) {
  input().Press({1050, 550});
  Frames(1);
  EXPECT_FALSE(input().GetButton("Jump"));  // seen by the controls in this frame's GUI pass
  Frames(1);
  EXPECT_TRUE(input().GetButtonDown("Jump"));
  EXPECT_FALSE(input().GetButton("Fire1"));
  Frames(1);
  EXPECT_TRUE(input().GetButton("Jump"));
  input().Release({1050, 550});
  Frames();
  EXPECT_TRUE(input().GetButtonUp("Jump"));

  input().Press({1150, 550});
  Frames();
  EXPECT_TRUE(input().GetKeyDown("t"));
  input().Release({1150, 550});
  Frames();
  EXPECT_FALSE(input().GetKey("t"));

  input().Press({640, 100});  // away from the controls, a press is the mouse's own
  Frames();
  EXPECT_TRUE(input().GetButton("Fire1"));
  EXPECT_FALSE(input().GetButton("Jump"));
}

TEST_F(TouchControlsTest, TheControlsDrawTheStickKnobAndLabelledButtons) {
  input().Press(kStickCentre + Vec2{0, -50});
  Frames(1);
  const auto& drawn = engine_.gui().lastDrawList().commands;
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].rect, (Rect{0, 400, 200, 200}));
  EXPECT_EQ(drawn[1].rect, (Rect{70, 420, 60, 60}));  // the knob, 50 px up
  EXPECT_EQ(drawn[2].text, "Jump");
  EXPECT_EQ(drawn[3].text, "T");
}

TEST_F(TouchControlsTest, APressOnAFullScreenAdIsNotTheControls) {
  engine_.FindByPath("Cover")->SetActive(true);
  input().Press(kStickCentre + Vec2{50, 0});
  Frames();
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
  input().Release(kStickCentre + Vec2{50, 0});
  input().Press({1050, 550});
  Frames();
  EXPECT_FALSE(input().GetButton("Jump"));
  input().Release({1050, 550});

  engine_.FindByPath("Cover")->SetActive(false);  // the ad closed
  input().Press(kStickCentre + Vec2{50, 0});
  Frames();
  EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.5f);
}

TEST_F(TouchControlsTest, DisablingTheControlsLetsGoOfEverything) {
  input().Press(kStickCentre + Vec2{-100, 0});
  Frames();
  ASSERT_EQ(input().GetAxis("Horizontal"), -1);
  engine_.FindByPath("Controls")->SetActive(false);
  Frames();
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
  EXPECT_FALSE(input().GetButton("Fire1"));  // the press began on a control, so it never fires
}

}  // namespace
}  // namespace st

// The input state as the game reads it: smoothed key axes, mouse axes, named buttons, axes read
// as buttons, key codes and the input script's axis values.
#include <gtest/gtest.h>

#include "host/input/Input.h"
#include "host/input/KeyCode.h"

namespace st {
namespace {

// Feeds raw keys, mouse, touches and script values into an Input, turns them into frames with
// Sample, and checks what the getters report. The usual order is event, Sample, read: a press or
// release shows as an edge in one sampled frame, while a held state stays. Key axes also carry a
// smoothed value from frame to frame, so each check depends on the frames sampled before it. At
// 1/60 s a frame, a ramp of 3 per second moves an axis by 0.05 per Sample.
constexpr float kDt = 1.0f / 60;

// Feeds keys and samples frames of 1/60 s.
struct Keyboard {
  Input input;
  void Hold(std::string_view key, bool down = true) { input.SetKey(key, down); }
  // Samples first and reads afterwards, so the result is the smoothed value at the end of the last
  // frame. The Input keeps its state between calls, so a later call carries on from where the axis
  // stood.
  float AfterFrames(int frames, std::string_view axis = "Horizontal") {
    for (int i = 0; i < frames; ++i) input.Sample(kDt);
    return input.GetAxis(axis);
  }
};

TEST(InputAxisTest, KeyAxesRampAtThreePerSecondAndSnapOnReversal) {
  Keyboard k;
  k.Hold("l");
  // Ten steps of 0.05 make 0.5. The raw axis has no ramp and is already at 1.
  EXPECT_NEAR(k.AfterFrames(10), 0.5f, 1e-5);  // 1/6 s
  EXPECT_EQ(k.input.GetAxisRaw("Horizontal"), 1);
  EXPECT_EQ(k.AfterFrames(10), 1);  // full in 1/3 s, and no further
  EXPECT_EQ(k.AfterFrames(5), 1);

  k.Hold("l", false);
  k.Hold("left");  // the arrows share the axis
  EXPECT_NEAR(k.AfterFrames(1), -3 * kDt, 1e-6);  // from 0, not from 1
  EXPECT_EQ(k.input.GetAxisRaw("Horizontal"), -1);
  // One frame towards the left has gone by, so five more make six: 6 x 0.05 = 0.3 below zero.
  EXPECT_NEAR(k.AfterFrames(5), -0.3f, 1e-5);

  k.Hold("left", false);  // released: back towards 0 at 3 per second
  // Three steps of 0.05 take -0.3 back to -0.15. The next three reach 0 exactly, and the axis must
  // stop there and not swing to the other side.
  EXPECT_NEAR(k.AfterFrames(3), -0.15f, 1e-5);
  EXPECT_EQ(k.input.GetAxisRaw("Horizontal"), 0);
  EXPECT_EQ(k.AfterFrames(3), 0);

  k.Hold("a");  // the game's walk/run and attack key turns nothing
  k.Hold("d");
  EXPECT_EQ(k.AfterFrames(5), 0);
  k.Hold("a", false);
  k.Hold("d", false);

  k.Hold("w");
  k.Hold("s");  // both ways at once: no direction
  EXPECT_EQ(k.AfterFrames(5, "Vertical"), 0);
  k.Hold("s", false);
  // With "s" released, "w" has the axis to itself, and twenty steps of 0.05 are just enough to go
  // from 0 to 1.
  EXPECT_NEAR(k.AfterFrames(20, "Vertical"), 1, 1e-6);
}

TEST(InputAxisTest, AnAxisReadsAsAButtonDownInTheFrameItIsPressed) {
  Keyboard k;
  k.Hold("up");
  k.AfterFrames(1);
  EXPECT_TRUE(k.input.GetButtonDown("Vertical"));
  EXPECT_TRUE(k.input.GetButton("Vertical"));
  EXPECT_FALSE(k.input.GetButton("Horizontal"));
  k.AfterFrames(1);
  EXPECT_FALSE(k.input.GetButtonDown("Vertical"));
  EXPECT_TRUE(k.input.GetButton("Vertical"));
  k.Hold("up", false);
  k.AfterFrames(1);  // released, though the smoothed value is still above 0
  // Two held frames raised the axis to 0.1 and the released one took it down to 0.05. The button
  // therefore has to follow the key and not the smoothed value.
  EXPECT_GT(k.input.GetAxis("Vertical"), 0);
  EXPECT_FALSE(k.input.GetButton("Vertical"));
  EXPECT_TRUE(k.input.GetButtonUp("Vertical"));
}

TEST(InputAxisTest, ScriptedAxisValuesOverrideTheKeysUntilSetAgain) {
  Keyboard k;
  k.Hold("l");
  // Thirty frames fill the axis to 1, so the drop to -0.4 in a single frame shows that a scripted
  // value takes no ramp.
  k.AfterFrames(30);
  k.input.SetAxis("Horizontal", -0.4f);
  EXPECT_EQ(k.AfterFrames(1), -0.4f);
  EXPECT_EQ(k.input.GetAxisRaw("Horizontal"), -0.4f);
  EXPECT_EQ(k.AfterFrames(30), -0.4f);  // the held key does not move it
  // Zero is a scripted value like the others and does not hand the axis back: "l" is still held,
  // yet the axis stays at 0.
  k.input.SetAxis("Horizontal", 0);
  EXPECT_EQ(k.AfterFrames(1), 0);
  EXPECT_FALSE(k.input.GetButton("Horizontal"));
  k.input.SetAxis("Horizontal", 1);
  // Going from 0 to 1 by script makes the same button edge as a key press.
  k.AfterFrames(1);
  EXPECT_TRUE(k.input.GetButtonDown("Horizontal"));
  k.input.SetAxis("Throttle", 0.7f);  // an axis of the script's own
  EXPECT_EQ(k.AfterFrames(1, "Throttle"), 0.7f);
}

TEST(InputAxisTest, MouseAxesAreThisFramesMovement) {
  Input input;
  // Movements within one frame add up: 10 + 5 = 15 pixels read as 1.5, a factor of 0.1, and 4 + 1
  // = 5 downwards read as -0.5.
  input.AddMouseDelta(10, 4);
  input.AddMouseDelta(5, 1);
  input.AddScroll(-2);
  input.Sample(kDt);
  EXPECT_NEAR(input.GetAxis("Mouse X"), 1.5f, 1e-6);
  EXPECT_NEAR(input.GetAxis("Mouse Y"), -0.5f, 1e-6);  // the window's y runs down
  EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), -0.2f, 1e-6);
  // Sample uses up the collected movement, so a frame without new deltas reads 0. Held keys, by
  // contrast, stay down until released.
  input.Sample(kDt);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
}

TEST(InputButtonTest, NamedButtonsFollowTheirKeysMouseButtonsAndTheScript) {
  // Each row presses with true and releases with false through the same function, on an Input of
  // its own, so no row inherits a button from the one before.
  const struct {
    const char* button;
    std::function<void(Input&, bool)> press;
    bool nextFrame = false;  // goes down a frame after the press
  } cases[] = {
      {"Jump", [](Input& in, bool down) { in.SetKey("space", down); }},
      {"Fire1", [](Input& in, bool down) { in.SetKey("left ctrl", down); }},
      // The mouse waits for the GUI passes of its press to see whether a UI layer takes it.
      {"Fire1", [](Input& in, bool down) { down ? in.Press({5, 5}) : in.Release({5, 5}); }, true},
      {"Fire2", [](Input& in, bool down) { in.SetKey("left alt", down); }},
      {"Fire2", [](Input& in, bool down) { in.SetKey("f", down); }},
      {"Fire1", [](Input& in, bool down) { in.SetButton("Fire1", down); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Input input;
    c.press(input, true);
    input.Sample(kDt);
    // The mouse row must still be up after the first Sample. The extra Sample brings it level with
    // the other rows, so the checks below serve both kinds.
    if (c.nextFrame) {
      EXPECT_FALSE(input.GetButton(c.button));
      input.Sample(kDt);
    }
    EXPECT_TRUE(input.GetButtonDown(c.button));
    EXPECT_TRUE(input.GetButton(c.button));
    input.Sample(kDt);
    EXPECT_FALSE(input.GetButtonDown(c.button));
    EXPECT_TRUE(input.GetButton(c.button));
    c.press(input, false);
    // The delay concerns the press alone: a release shows after one Sample in every row, the mouse
    // included.
    input.Sample(kDt);
    EXPECT_TRUE(input.GetButtonUp(c.button));
    EXPECT_FALSE(input.GetButton(c.button));
  }
}

TEST(InputButtonTest, TheRightMouseButtonLooksAroundAndCastsNothing) {
  Input input;
  input.Press({5, 5}, 1);
  input.Sample(kDt);
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_FALSE(input.GetButtonDown("Fire2"));
  EXPECT_FALSE(input.GetButton("Fire2"));
}

TEST(InputButtonTest, AScriptedPressAndReleaseInOneFrameShowsBoth) {
  Input input;
  // Both calls come before the Sample, so Input has to remember the two edges and not just the
  // last state, which would hide the press.
  input.SetButton("Jump", true);
  input.SetButton("Jump", false);
  input.Sample(kDt);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  EXPECT_FALSE(input.GetButton("Jump"));
}

TEST(InputDragTest, ALeftDragOverFreeSpaceAndItsFire1CountFromTheFrameAfterItsPress) {
  struct Case {
    const char* what;
    Vec2 at;
    bool claimed;  // a UI layer takes the press in its GUI pass
    bool drags;
  } cases[] = {
      {"free screen space", {700, 300}, false, true},
      {"an on-screen control", {50, 650}, false, false},
      {"a button of the UI", {700, 300}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input input;
    // The area covers x 0 to 100 and y 600 to 700, so {50, 650} lies on it and {700, 300} does
    // not.
    input.SetControlAreas({{0, 600, 100, 100}});
    input.Press(c.at);
    input.Sample(kDt);
    EXPECT_FALSE(input.freeDrag()) << "not in the frame of the press";
    EXPECT_FALSE(input.GetButton("Fire1"));
    // The claim has to fall between the two Samples, where a UI layer would make it: the second
    // Sample decides whether the press becomes a drag and Fire1.
    if (c.claimed) input.ClaimPress();
    input.Sample(kDt);
    EXPECT_EQ(input.freeDrag(), c.drags);
    EXPECT_EQ(input.GetButtonDown("Fire1"), c.drags) << "the press fires as it drags";
    input.Sample(kDt);
    EXPECT_EQ(input.freeDrag(), c.drags) << "for as long as the button is held";
    input.Release(c.at);
    input.Sample(kDt);
    EXPECT_FALSE(input.freeDrag());
  }
  Input input;
  input.Click({700, 300});  // pressed and let go within one frame: no drag
  // A drag would begin in the second Sample, so one Sample alone would prove nothing here.
  input.Sample(kDt);
  input.Sample(kDt);
  EXPECT_FALSE(input.freeDrag());
}

TEST(InputTouchTest, AFingerOnTheRightHalfLooksWhileOneOnTheLeftSteers) {
  Input input;
  input.SetScreenSize({1280, 720});
  // The area spans x 1100 to 1220 and y 560 to 680. Finger 3 starts on it, while finger 2 at x 900
  // is in free space right of the middle at 640.
  input.SetControlAreas({{1100, 560, 120, 120}});
  input.TouchDown(1, {200, 500});   // the left thumb, steering
  input.TouchDown(2, {900, 300});   // the right thumb, looking
  input.TouchDown(3, {1150, 600});  // on a button of the right half
  input.Sample(kDt);
  EXPECT_TRUE(input.lookTouch());
  input.TouchMove(1, {260, 400});
  input.TouchMove(3, {1180, 640});
  // Finger 2 moves by 20 and -10, which at 0.1 per pixel, with y turned over, gives 2.0 and 1.0.
  // Movement from the other two would change these sums.
  input.TouchMove(2, {920, 290});
  input.Sample(kDt);
  EXPECT_NEAR(input.GetAxis("Mouse X"), 2.0f, 1e-6) << "only the looking finger counts";
  EXPECT_NEAR(input.GetAxis("Mouse Y"), 1.0f, 1e-6);
  input.TouchUp(2);
  // The steering finger goes on moving after the looking one has lifted, and must not take over
  // its role.
  input.TouchMove(1, {300, 400});
  input.Sample(kDt);
  EXPECT_FALSE(input.lookTouch());
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST(InputKeyTest, KeyCodesNameTheSameKeysAsTheirNames) {
  // Letters and digits use their character as code. The function and keypad keys are reached by
  // offset, F1 + 4 being "f5", so their codes must stay consecutive.
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {key::LeftShift, "left shift"}, {'a', "a"},           {'7', "7"},
      {key::Return, "return"},        {key::KeypadEnter, "keypad enter"},
      {key::Escape, "escape"},        {key::Space, "space"}, {key::UpArrow, "up"},
      {key::DownArrow, "down"},       {key::LeftArrow, "left"}, {key::RightArrow, "right"},
      {key::F1 + 4, "f5"},            {key::Keypad0 + 3, "keypad 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    input.SetKey(c.name, true);
    input.Sample(kDt);
    EXPECT_TRUE(input.GetKeyDown(c.code));
    EXPECT_TRUE(input.GetKey(c.code));
    input.Sample(kDt);
    EXPECT_FALSE(input.GetKeyDown(c.code));
    input.SetKey(c.name, false);
    input.Sample(kDt);
    EXPECT_TRUE(input.GetKeyUp(c.code));
    EXPECT_FALSE(input.GetKey(c.code));
  }
  EXPECT_EQ(KeyCodeName(5000), "");
}

TEST(InputKeyTest, APressIsTakenByOneReader) {
  Input input;
  EXPECT_FALSE(input.TakeKeyDown("e")) << "a key never pressed";
  input.SetKey("e", true);
  input.Sample(kDt);
  EXPECT_TRUE(input.TakeKeyDown("e"));
  EXPECT_FALSE(input.TakeKeyDown("e")) << "the second reader finds it taken";
  EXPECT_FALSE(input.GetKeyDown("e"));
  // The name and the code lead to the same press, so taking it by name hides it from readers by
  // code as well.
  EXPECT_FALSE(input.GetKeyDown('e'));
  EXPECT_TRUE(input.GetKey("e")) << "the key is still held";
  input.Sample(kDt);
  EXPECT_FALSE(input.TakeKeyDown("e")) << "held, not pressed again";
  // The key is down in both sampled frames, but the release and press between them still count as
  // a new press to take.
  input.SetKey("e", false);
  input.SetKey("e", true);
  input.Sample(kDt);
  EXPECT_TRUE(input.TakeKeyDown("e")) << "the next press";
}

}  // namespace
}  // namespace st

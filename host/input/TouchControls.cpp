/*
 * Turns GUI events into stick axes and held buttons, and draws the controls on repaint. OnGUI
 * tests where a press lands, MoveStick and Hold write to the engine's input, and LetGo takes both
 * back on release or disable. Presses and drawing share StickArea and ButtonArea, so a control is
 * pressed where it is drawn.
 */
#include "host/input/TouchControls.h"

#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace st {

namespace {

constexpr float kKnobSize = 60;  // GUI pixels, or reference pixels with a layout canvas
constexpr float kIconInset = 0.22f;  // of a button's size, left clear around its icon
const Color kPadIdle{1, 1, 1, 0.55f};
const Color kPadHeld{1, 0.85f, 0.4f, 0.9f};

}  // namespace

float TouchControls::LayoutScale() const {
  const Canvas* canvas = layoutCanvas.get();
  return canvas ? canvas->Scale(engine().screenSize()) : 1.0f;
}

Rect TouchControls::StickArea() const {
  const Canvas* canvas = layoutCanvas.get();
  return canvas ? canvas->ScreenRect(stickRect, engine().screenSize(), stickAnchor) : stickRect;
}

Rect TouchControls::ButtonArea(const TouchButton& button) const {
  const Canvas* canvas = layoutCanvas.get();
  return canvas ? canvas->ScreenRect(button.rect, engine().screenSize(), button.screenAnchor)
                : button.rect;
}

// The areas go over as one list that OnDisable replaces with an empty one. Recording the screen
// size lets the repaint notice when they are out of date.
void TouchControls::ClaimAreas() {
  claimedFor_ = engine().screenSize();
  std::vector<Rect> areas{StickArea()};
  for (const TouchButton& button : buttons) areas.push_back(ButtonArea(button));
  engine().input().SetControlAreas(std::move(areas));
}

void TouchControls::OnEnable() { ClaimAreas(); }

void TouchControls::OnDisable() {
  LetGo();
  engine().input().SetControlAreas({});
}

// Divides the distance from the centre by the scaled radius, then shortens anything longer than 1
// to the unit circle while keeping its direction. With radius 80, scale 1 and centre (160, 560), a
// pointer at (160, 400) gives (0, -2), cut to (0, -1) and stored as (0, 1), full up.
void TouchControls::MoveStick(Vec2 pointer) {
  Vec2 offset = (pointer - StickArea().center()) / (stickRadius * LayoutScale());
  const float length = Length(offset);
  if (length > 1) offset = offset / length;
  stick_ = {offset.x, -offset.y};  // the screen's y runs down
  Input& input = engine().input();
  input.SetStickAxis("Horizontal", stick_.x);
  input.SetStickAxis("Vertical", stick_.y);
}

void TouchControls::Hold(const TouchButton& button, bool down) {
  Input& input = engine().input();
  if (!button.button.empty()) input.SetButton(button.button, down);
  if (!button.key.empty()) input.SetKey(button.key, down);
}

void TouchControls::LetGo() {
  if (stickHeld_) {
    stickHeld_ = false;
    // A pointer at the exact centre gives a zero offset, so both axes are written back to 0 and
    // the knob is drawn at rest.
    MoveStick(StickArea().center());
  }
  // The button list is public and may have shrunk since the press, so the index is checked before
  // use.
  if (heldButton_ >= 0 && static_cast<size_t>(heldButton_) < buttons.size())
    Hold(buttons[static_cast<size_t>(heldButton_)], false);
  heldButton_ = -1;
}

void TouchControls::OnGUI() {
  const InputEvent& event = engine().guiEvent();
  switch (event.type) {
    case InputEvent::Type::MouseDown:
      if (event.button != 0) break;
      // The stick is tested before the buttons, so it wins where they overlap; among buttons the
      // first in the list wins.
      if (StickArea().Contains(event.position)) {
        stickHeld_ = true;
        MoveStick(event.position);
        break;
      }
      for (size_t i = 0; i < buttons.size(); ++i)
        if (ButtonArea(buttons[i]).Contains(event.position)) {
          heldButton_ = static_cast<int>(i);
          Hold(buttons[i], true);
          break;
        }
      break;
    case InputEvent::Type::MouseUp:
      if (event.button == 0) LetGo();
      break;
    case InputEvent::Type::Repaint: {
      if (engine().screenSize() != claimedFor_) ClaimAreas();
      // The pointer moves between events; the stick follows it.
      if (stickHeld_) MoveStick(engine().input().pointer());
      Gui& gui = engine().gui();
      const Rect stickArea = StickArea();
      const float scale = LayoutScale();
      // stick_ has y up, so y is flipped back to place the knob on the screen.
      const Vec2 knob =
          stickArea.center() + Vec2{stick_.x, -stick_.y} * (stickRadius * scale);
      const float knobSize = kKnobSize * scale;
      const Rect knobArea{knob.x - knobSize / 2, knob.y - knobSize / 2, knobSize, knobSize};
      if (padTexture) {
        gui.DrawTexture(stickArea, padTexture.get(), stickHeld_ ? kPadHeld : kPadIdle);
        gui.DrawTexture(knobArea, knobTexture ? knobTexture.get() : padTexture.get());
      } else {
        gui.Box(stickArea, "");
        gui.Box(knobArea, "");
      }
      for (size_t i = 0; i < buttons.size(); ++i) {
        const TouchButton& button = buttons[i];
        const Rect area = ButtonArea(button);
        if (!padTexture) {
          gui.Box(area, button.label);
          continue;
        }
        const bool held = heldButton_ == static_cast<int>(i);
        gui.DrawTexture(area, padTexture.get(), held ? kPadHeld : kPadIdle);
        if (button.icon) {
          // The inset comes from the width for both axes: a button 100 wide leaves 22 on each side
          // and an icon 56 wide.
          const float inset = area.width * kIconInset;
          gui.DrawTexture({area.x + inset, area.y + inset, area.width - 2 * inset,
                           area.height - 2 * inset},
                          button.icon.get());
        } else {
          gui.Label(area, button.label);
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace st

#include "host/input/TouchControls.h"

#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace st {

namespace {

constexpr float kKnobSize = 60;  // GUI pixels

}  // namespace

void TouchControls::OnEnable() {
  std::vector<Rect> areas{stickRect};
  for (const TouchButton& button : buttons) areas.push_back(button.rect);
  engine().input().SetControlAreas(std::move(areas));
}

void TouchControls::OnDisable() {
  LetGo();
  engine().input().SetControlAreas({});
}

void TouchControls::MoveStick(Vec2 pointer) {
  Vec2 offset = (pointer - stickRect.center()) / stickRadius;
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
    MoveStick(stickRect.center());
  }
  if (heldButton_ >= 0 && static_cast<size_t>(heldButton_) < buttons.size())
    Hold(buttons[static_cast<size_t>(heldButton_)], false);
  heldButton_ = -1;
}

void TouchControls::OnGUI() {
  const InputEvent& event = engine().guiEvent();
  switch (event.type) {
    case InputEvent::Type::MouseDown:
      if (event.button != 0) break;
      if (stickRect.Contains(event.position)) {
        stickHeld_ = true;
        MoveStick(event.position);
        break;
      }
      for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].rect.Contains(event.position)) {
          heldButton_ = static_cast<int>(i);
          Hold(buttons[i], true);
          break;
        }
      break;
    case InputEvent::Type::MouseUp:
      if (event.button == 0) LetGo();
      break;
    case InputEvent::Type::Repaint: {
      // The pointer moves between events; the stick follows it.
      if (stickHeld_) MoveStick(engine().input().pointer());
      Gui& gui = engine().gui();
      gui.Box(stickRect, "");
      const Vec2 knob = stickRect.center() + Vec2{stick_.x, -stick_.y} * stickRadius;
      gui.Box({knob.x - kKnobSize / 2, knob.y - kKnobSize / 2, kKnobSize, kKnobSize}, "");
      for (const TouchButton& button : buttons) gui.Box(button.rect, button.label);
      break;
    }
    default:
      break;
  }
}

}  // namespace st

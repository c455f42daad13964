// TouchControls: the on-screen stick and buttons for touch screens (or the mouse). A press in
// the stick's area takes the stick; dragging it feeds "Horizontal" and "Vertical". A press on a
// button holds its named button or key until the release. It draws itself in the GUI.
#pragma once

#include <string>
#include <vector>

#include "host/reflect/Fields.h"

namespace st {

struct TouchButton {
  static void Describe(Fields<TouchButton>& f) {
    f.Field("rect", &TouchButton::rect)
        .Field("button", &TouchButton::button)
        .Field("key", &TouchButton::key)
        .Field("label", &TouchButton::label);
  }

  Rect rect;           // GUI pixels
  std::string button;  // the named button it holds ("Jump", "Fire1"); empty for none
  std::string key;     // the key it holds ("t", "left shift"); empty for none
  std::string label;   // shown on it
};

class TouchControls : public Component {
 public:
  ST_COMPONENT(TouchControls)
  static void Describe(Fields<TouchControls>& f) {
    f.Field("stickRect", &TouchControls::stickRect)
        .Field("stickRadius", &TouchControls::stickRadius)
        .Field("buttons", &TouchControls::buttons);
  }

  Rect stickRect = {40, 440, 240, 240};  // GUI pixels; its centre is the stick at rest
  float stickRadius = 80;                // GUI pixels of travel for a full deflection
  std::vector<TouchButton> buttons;

  // The stick's deflection, each axis -1 to 1 (y up), within the unit circle.
  Vec2 stick() const { return stick_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

 private:
  void MoveStick(Vec2 pointer);
  void Hold(const TouchButton& button, bool down);
  void LetGo();

  bool stickHeld_ = false;
  int heldButton_ = -1;
  Vec2 stick_;
};

}  // namespace st

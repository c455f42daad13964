// TouchControls: the on-screen stick and buttons for touch screens (or the mouse). A press in
// the stick's area takes the stick; dragging it feeds "Horizontal" and "Vertical". A press on a
// button holds its named button or key until the release. It draws itself in the GUI: round
// pads with icons where the scene gives pictures, plain boxes otherwise.
#pragma once

#include <string>
#include <vector>

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"
#include "host/ui/Canvas.h"

namespace st {

struct TouchButton {
  static void Describe(Fields<TouchButton>& f) {
    f.Field("rect", &TouchButton::rect)
        .Field("screenAnchor", &TouchButton::screenAnchor)
        .Field("button", &TouchButton::button)
        .Field("key", &TouchButton::key)
        .Field("label", &TouchButton::label)
        .Field("icon", &TouchButton::icon);
  }

  Rect rect;           // GUI pixels, or the layout canvas's reference pixels
  ScreenAnchor screenAnchor = ScreenAnchor::BottomRight;  // with a layout canvas
  std::string button;  // the named button it holds ("Jump", "Fire1"); empty for none
  std::string key;     // the key it holds ("t", "left shift"); empty for none
  std::string label;   // shown on it when it has no icon
  Asset<Texture> icon;  // drawn on its pad
};

class TouchControls : public Component {
 public:
  ST_COMPONENT(TouchControls)
  static void Describe(Fields<TouchControls>& f) {
    f.Field("layoutCanvas", &TouchControls::layoutCanvas)
        .Field("stickRect", &TouchControls::stickRect)
        .Field("stickAnchor", &TouchControls::stickAnchor)
        .Field("stickRadius", &TouchControls::stickRadius)
        .Field("padTexture", &TouchControls::padTexture)
        .Field("knobTexture", &TouchControls::knobTexture)
        .Field("buttons", &TouchControls::buttons);
  }

  // With a canvas, the rectangles and the stick's travel are in its reference pixels, anchored
  // and scaled as its images are; without one they are GUI pixels of the screen.
  Ref<Canvas> layoutCanvas;
  Rect stickRect = {40, 440, 240, 240};  // its centre is the stick at rest
  ScreenAnchor stickAnchor = ScreenAnchor::BottomLeft;  // with a layout canvas
  float stickRadius = 80;                // travel for a full deflection
  Asset<Texture> padTexture;   // a round pad under the stick and each button; none: boxes
  Asset<Texture> knobTexture;  // the stick's knob
  std::vector<TouchButton> buttons;

  // The stick's deflection, each axis -1 to 1 (y up), within the unit circle.
  Vec2 stick() const { return stick_; }
  // Where the stick's area and each button lie on the screen now, in GUI pixels.
  Rect StickArea() const;
  Rect ButtonArea(const TouchButton& button) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

 private:
  float LayoutScale() const;
  // Tells the input which screen areas are the controls', again when the screen changes size.
  void ClaimAreas();
  void MoveStick(Vec2 pointer);
  void Hold(const TouchButton& button, bool down);
  void LetGo();

  bool stickHeld_ = false;
  int heldButton_ = -1;
  Vec2 stick_;
  Vec2 claimedFor_;  // the screen size the input's control areas were given for
};

}  // namespace st

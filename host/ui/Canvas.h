// Canvas: the root of a screen-space UI; the Text, Image and Button objects below it are laid
// out in its reference resolution and scaled to the screen.
#pragma once

#include <algorithm>

#include "host/reflect/Fields.h"

namespace st {

class Canvas : public Component {
 public:
  ST_COMPONENT(Canvas)
  static void Describe(Fields<Canvas>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
  }

  // An enabled canvas on an active object is one the UI system draws and clicks.
  void OnEnable() override;
  void OnDisable() override;

  Vec2 referenceResolution = {1280, 720};  // pixels the layout is written for
  // Canvases of a higher order draw over (and take clicks before) those of a lower one, whenever
  // they were enabled; the ad network's screen sits above the game's.
  int sortingOrder = 0;

  // GUI pixels per layout pixel on a screen of `screen` GUI pixels: the layout fits evenly.
  float Scale(Vec2 screen) const {
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }

  // A rectangle of the layout (reference pixels from the top-left) on a screen of `screen` GUI
  // pixels: scaled evenly to fit, and centred along the longer side.
  Rect ScreenRect(Rect layout, Vec2 screen) const {
    float scale = Scale(screen);
    Vec2 offset = {(screen.x - referenceResolution.x * scale) / 2,
                   (screen.y - referenceResolution.y * scale) / 2};
    return {offset.x + layout.x * scale, offset.y + layout.y * scale, layout.width * scale,
            layout.height * scale};
  }
};

}  // namespace st

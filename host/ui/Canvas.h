// Canvas: the root of a screen-space UI; the Text, Image and Button objects below it are laid
// out in its reference resolution, scaled to the screen and kept at their anchor's distance from
// a corner, an edge or the centre, so one layout serves screens of every shape.
#pragma once

#include <algorithm>

#include "host/reflect/Fields.h"
#include "host/ui/ScreenAnchor.h"

namespace st {

// How a canvas's layout grows with the screen.
enum class CanvasScale {
  Fit,          // the whole reference resolution fits the screen
  ShorterSide,  // the reference's shorter side matches the screen's; the other has room or less
};

template <>
struct EnumNames<CanvasScale> {
  static constexpr std::array<std::string_view, 2> names{"Fit", "ShorterSide"};
};

class Canvas : public Component {
 public:
  ST_COMPONENT(Canvas)
  static void Describe(Fields<Canvas>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
  }

  // An enabled canvas on an active object is one the UI system draws and clicks.
  void OnEnable() override;
  void OnDisable() override;

  Vec2 referenceResolution = {1280, 720};  // pixels the layout is written for
  // Fit suits screens laid out as one centred block (menus); ShorterSide keeps a HUD's text the
  // same size on every phone, with its corners anchored apart on a wide screen and together on a
  // squarer one (4:3 gives a 1280x720 layout only 960 pixels of width).
  CanvasScale scaleMode = CanvasScale::Fit;
  // Canvases of a higher order draw over (and take clicks before) those of a lower one, whenever
  // they were enabled; the ad network's screen sits above the game's.
  int sortingOrder = 0;

  // Canvases from this order up stand for the platform's own screens (a full-screen ad): they
  // draw over the immediate GUI too, and a press on what they show is not the GUI's.
  static constexpr int kOverGuiOrder = 1000;
  bool overGui() const { return sortingOrder >= kOverGuiOrder; }

  // GUI pixels per layout pixel on a screen of `screen` GUI pixels.
  float Scale(Vec2 screen) const {
    if (scaleMode == CanvasScale::ShorterSide)
      return std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }

  // A rectangle of the layout (reference pixels from the top-left) on a screen of `screen` GUI
  // pixels: scaled, and as far from the screen's anchor point as it is from the reference's,
  // in scaled pixels. Centre-anchored layouts stay centred as a block.
  Rect ScreenRect(Rect layout, Vec2 screen, ScreenAnchor anchor = ScreenAnchor::Center) const {
    const float scale = Scale(screen);
    const Vec2 at = AnchorFractions(anchor);
    return {at.x * screen.x + (layout.x - at.x * referenceResolution.x) * scale,
            at.y * screen.y + (layout.y - at.y * referenceResolution.y) * scale,
            layout.width * scale, layout.height * scale};
  }
};

}  // namespace st

// UiDrawList: what the canvases of the scene draw, item by item in drawing order, in screen GUI
// pixels from the top-left. The renderer draws it over the scene: the game's canvases under the
// immediate GUI, the platform's own (Canvas::overGui) over it.
#pragma once

#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/gui/GuiDrawList.h"

namespace st {

class Engine;
struct Texture;

// How an image shows a fill amount below 1.
enum class FillMethod {
  Horizontal,  // the left part of the width
  Radial,      // a pie slice from the top, clockwise, about the centre
};

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  Rect rect;                         // screen GUI pixels, scaled from the canvas layout
  Color color = Color::White();      // an image's tint or plain colour, a text's colour
  const Texture* texture = nullptr;  // an image's sprite; none: a plain rectangle of the colour
  float fillAmount = 1;              // images: the part drawn, 0 to 1
  FillMethod fillMethod = FillMethod::Horizontal;
  std::string text;                              // texts
  float fontSize = 14;                           // texts: GUI pixels, scaled with the canvas
  TextAnchor alignment = TextAnchor::UpperLeft;  // texts: where in the rect the text sits
  float outline = 0;                             // texts: GUI pixels of dark rim; 0 for none
};

// Fills `items` (cleared first; its storage is kept for the next frame) with what the active
// canvases draw: canvases by sorting order, the objects below each depth first (later draws on
// top), on each object its Image before its Text. Inactive objects and disabled components draw
// nothing. Returns how many of the items go under the immediate GUI: the rest are the canvases
// drawn over it.
size_t CollectUi(Engine& engine, std::vector<UiDrawItem>& items);

}  // namespace st

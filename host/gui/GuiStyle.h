// GuiStyle: how an immediate-mode GUI element draws its text and fill (size, colour, alignment,
// wrapping), and TextAnchor, the nine places text can sit in its rectangle.
#pragma once

#include <array>
#include <string_view>

#include "host/core/Math.h"
#include "host/io/Asset.h"

namespace st {

struct Texture;

template <typename T>
class Fields;
template <typename E>
struct EnumNames;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::string_view, 9> names{
      "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

// A record in scene files: {"fontSize": 20, "textColor": "#ffcc00", "alignment": "MiddleCenter"}.
struct GuiStyle {
  float fontSize = 14;  // GUI pixels
  Color textColor = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Color background = Color::Clear();  // the skin's fill behind boxes, buttons and windows
  float outline = 0;  // GUI pixels of dark rim around the letters, for text over the game view
  // A picture drawn instead of the fill, in its own colours: a frame whose `border` pixels at
  // each edge keep their size while the rest stretches to the element (its corners stay sharp).
  Asset<Texture> image{};
  float border = 0;  // pixels of the picture, drawn as as many GUI pixels

  static void Describe(Fields<GuiStyle>& f);
};

}  // namespace st

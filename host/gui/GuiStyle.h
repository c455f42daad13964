// GuiStyle: how an immediate-mode GUI element draws its text and fill (size, colour, alignment,
// wrapping), and TextAnchor, the nine places text can sit in its rectangle.
#pragma once

#include <array>
#include <string_view>

#include "host/core/Math.h"

namespace st {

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

  static void Describe(Fields<GuiStyle>& f);
};

}  // namespace st

// GuiDrawList: what one GUI drawing pass drew, element by element, in screen GUI pixels from
// the top-left. The renderer draws it in the window; headless, tests and the runner read it.
#pragma once

#include <string>
#include <vector>

#include "host/core/Math.h"

namespace st {

class Texture;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct GuiStyle {
  float fontSize = 14;  // GUI pixels
  Color textColor = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Color background = Color::Clear();  // the skin's fill behind boxes, buttons and windows
};

struct GuiDrawCommand {
  enum class Kind { Box, Label, Button, TextField, Texture, Window, Tooltip };
  Kind kind = Kind::Box;
  Rect rect;                          // absolute screen GUI pixels
  std::string text;                   // label, button caption, field text or window title
  const Texture* texture = nullptr;   // picture content, when there is one
  GuiStyle style;
  bool hovered = false;               // the pointer is over it
  bool active = false;                // held down (buttons) or focused (text fields)
};

struct GuiDrawList {
  std::vector<GuiDrawCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace st

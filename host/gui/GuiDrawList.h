// GuiDrawList: what one GUI drawing pass drew, element by element, in screen GUI pixels from
// the top-left. The renderer draws it in the window; headless, tests and the runner read it.
#pragma once

#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/gui/GuiStyle.h"

namespace st {

struct Texture;

struct GuiDrawCommand {
  enum class Kind { Box, Label, Button, TextField, Texture, Window, Tooltip };
  Kind kind = Kind::Box;
  Rect rect;                          // absolute screen GUI pixels
  Rect clip;                          // what it may cover: its window, else the whole screen
  std::string text;                   // label, button caption, field text or window title
  const Texture* texture = nullptr;   // picture content, when there is one
  GuiStyle style;
  bool hovered = false;               // the pointer is over it
  bool active = false;                // held down (buttons) or focused (text fields)
  Color tint = Color::White();        // multiplies a picture drawn with DrawTexture
};

struct GuiDrawList {
  std::vector<GuiDrawCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace st

// GuiSkin: the styles of the immediate-mode GUI's elements, one per kind; the defaults are the
// look used when a screen sets no skin of its own.
#pragma once

#include "host/gui/GuiStyle.h"
#include "host/reflect/Fields.h"

namespace st {

// A record in scene files, each style read over its default: {"button": {"fontSize": 18}}.
struct GuiSkin {
  GuiStyle box{.alignment = TextAnchor::UpperCenter, .background = {0.1f, 0.1f, 0.1f, 0.8f}};
  GuiStyle button{.alignment = TextAnchor::MiddleCenter, .background = {0.25f, 0.25f, 0.28f, 0.9f}};
  GuiStyle label{.wordWrap = true};
  GuiStyle window{.alignment = TextAnchor::UpperCenter, .background = {0.15f, 0.15f, 0.17f, 0.95f}};
  GuiStyle textField{.alignment = TextAnchor::MiddleLeft,
                     .background = {0.05f, 0.05f, 0.05f, 0.9f}};

  static void Describe(Fields<GuiSkin>& f) {
    f.Field("box", &GuiSkin::box)
        .Field("button", &GuiSkin::button)
        .Field("label", &GuiSkin::label)
        .Field("window", &GuiSkin::window)
        .Field("textField", &GuiSkin::textField);
  }
};

}  // namespace st

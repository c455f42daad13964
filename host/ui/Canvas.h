// Canvas: the root of a screen-space UI; the Text, Image and Button objects below it are laid
// out in its reference resolution and scaled to the screen.
#pragma once

#include "host/reflect/Fields.h"

namespace st {

class Canvas : public Component {
 public:
  ST_COMPONENT(Canvas)
  static void Describe(Fields<Canvas>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution);
  }

  Vec2 referenceResolution = {1280, 720};  // pixels the layout is written for
};

}  // namespace st

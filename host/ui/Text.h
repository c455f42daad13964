// Text: a line or block of UI text on a canvas.
#pragma once

#include <string>

#include "host/gui/GuiStyle.h"
#include "host/reflect/Fields.h"
#include "host/ui/ScreenAnchor.h"

namespace st {

class Text : public Component {
 public:
  ST_COMPONENT(Text)
  static void Describe(Fields<Text>& f) {
    f.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("rect", &Text::rect)
        .Field("screenAnchor", &Text::screenAnchor)
        .Field("outline", &Text::outline);
  }

  std::string text;
  int fontSize = 14;  // canvas reference pixels
  // White: HUD text is mostly drawn over the game view, and it matches every other colour
  // field's default, so an omitted colour means untinted everywhere.
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;  // where in the rect the text sits
  Rect rect;  // canvas reference pixels, from the top-left corner
  ScreenAnchor screenAnchor = ScreenAnchor::Center;  // the screen point it keeps its distance to
  // A dark rim around the letters (in reference pixels; 0 for none), so HUD text reads over a
  // bright sky or a white wall as well as over the street.
  float outline = 0;
};

}  // namespace st

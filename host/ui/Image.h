// Image: a picture or plain rectangle on a canvas, optionally partly filled (health bars).
#pragma once

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"
#include "host/ui/ScreenAnchor.h"
#include "host/ui/UiDrawList.h"

namespace st {

template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::string_view, 2> names{"Horizontal", "Radial"};
};

class Image : public Component {
 public:
  ST_COMPONENT(Image)
  static void Describe(Fields<Image>& f) {
    f.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("rect", &Image::rect)
        .Field("screenAnchor", &Image::screenAnchor);
  }

  // Scene data is read as written; this keeps a loaded or cloned value within 0..1.
  void Awake() override { SetFillAmount(fillAmount); }

  void SetFillAmount(float amount) { fillAmount = mathf::Clamp01(amount); }

  Asset<Texture> sprite;         // none: a plain rectangle of the colour
  Color color = Color::White();  // multiplies the sprite
  float fillAmount = 1;          // the part drawn, 0 to 1; set it with SetFillAmount
  FillMethod fillMethod = FillMethod::Horizontal;
  Rect rect;                     // canvas reference pixels, from the top-left corner
  ScreenAnchor screenAnchor = ScreenAnchor::Center;  // the screen point it keeps its distance to
};

}  // namespace st

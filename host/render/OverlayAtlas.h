// OverlayAtlas: one OpenGL texture shared by the small pictures and the font sizes of the 2D
// overlay (the HUD's strips, icons, pads and text), packed on a skyline as they are first drawn,
// so a screen of them draws in one call instead of one a picture. What does not fit keeps a
// texture of its own.
#pragma once

#include <optional>

#include "host/render/SkylinePacker.h"

namespace st {

class OverlayAtlas {
 public:
  // Pixels; 4 MB of texture at most. Its storage is left uninitialised, so the driver
  // only backs the rows that pictures fill.
  static constexpr int kSide = 1024;
  static constexpr int kLargest = 512;  // pictures wider or higher keep their own texture

  // Where a placed picture lies, in the atlas's texture coordinates.
  struct Region {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  OverlayAtlas() = default;
  OverlayAtlas(const OverlayAtlas&) = delete;
  OverlayAtlas& operator=(const OverlayAtlas&) = delete;
  ~OverlayAtlas();

  unsigned texture() const { return texture_; }  // 0 until the first picture is placed

  // How the pixels given to Place are laid out.
  enum class Pixels {
    Rgba,      // 4 bytes a pixel
    Coverage,  // 1 byte a pixel, drawn white with it as alpha: a font's glyphs
  };

  // Copies `width` by `height` pixels (row 0 first, as GL reads them) into the atlas with a
  // border of their own edge pixels, so filtering never reads a neighbour; none when they are
  // too large or the atlas is full.
  std::optional<Region> Place(int width, int height, const unsigned char* pixels,
                              Pixels layout = Pixels::Rgba);

 private:
  unsigned texture_ = 0;
  SkylinePacker packer_{kSide};
};

}  // namespace st

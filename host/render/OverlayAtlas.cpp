/*
 * Packs pictures into one lazily created texture and returns the texture coordinates of each. A
 * call first reserves a spot with the packer, then creates the texture if needed, builds a
 * bordered RGBA copy in memory and uploads it there. A rejected picture leaves the texture
 * untouched.
 */
#include "host/render/OverlayAtlas.h"

#include <algorithm>
#include <vector>

#include "host/render/Gl.h"

namespace st {

namespace {

constexpr int kBorder = 1;  // pixels repeated around each picture

}  // namespace

OverlayAtlas::~OverlayAtlas() {
  // Needs the OpenGL context still current if a picture was ever placed.
  if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<OverlayAtlas::Region> OverlayAtlas::Place(int width, int height,
                                                        const unsigned char* pixels, Pixels layout) {
  if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return std::nullopt;
  // The packer must reserve the border too, so a 62 by 30 picture takes 64 by 32.
  const int w = width + 2 * kBorder, h = height + 2 * kBorder;
  const std::optional<SkylinePacker::Spot> spot = packer_.Place(w, h);
  if (!spot) return std::nullopt;
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Nothing reads outside the placed pictures and their borders.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  // The picture with its edge pixels repeated once all round.
  std::vector<unsigned char> bordered(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Clamping repeats the edges: for width 3, x = 0..4 reads source columns 0, 0, 1, 2, 2.
      const int fromX = std::clamp(x - kBorder, 0, width - 1);
      const int fromY = std::clamp(y - kBorder, 0, height - 1);
      const size_t from = static_cast<size_t>(fromY) * width + fromX;
      unsigned char* to = &bordered[(static_cast<size_t>(y) * w + x) * 4];
      if (layout == Pixels::Rgba) {
        std::copy_n(pixels + from * 4, 4, to);
      } else {
        to[0] = to[1] = to[2] = 255;
        to[3] = pixels[from];
      }
    }
  // Later calls skip the creation above, so the texture has to be bound again here.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bordered.data());
  constexpr float kTexel = 1.0f / kSide;
  // The region leaves the border out: a picture 62 wide at spot x = 0 spans 1/1024 to 63/1024.
  const int x = spot->x + kBorder, y = spot->y + kBorder;
  return Region{x * kTexel, y * kTexel, (x + width) * kTexel, (y + height) * kTexel};
}

}  // namespace st

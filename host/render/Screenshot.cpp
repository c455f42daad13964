/*
 * Reads the current framebuffer back as opaque RGBA with its top row first, which can then be
 * sampled by pixel or saved as a PNG.
 */
#include "host/render/Screenshot.h"

#include <stb_image_write.h>

#include <cassert>
#include <cstring>

#include "host/render/Gl.h"

namespace st {

Screenshot Screenshot::Capture(Vec2 size) {
  Screenshot shot;
  shot.width = static_cast<int>(size.x);
  shot.height = static_cast<int>(size.y);
  const size_t row = static_cast<size_t>(shot.width) * 4;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(shot.height));
  // At an alignment of 8, a row of 3 pixels (12 bytes) would be padded to 16 and the read would
  // overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's rows start at the bottom; pictures start at the top.
  shot.rgba.resize(bottomUp.size());
  for (int y = 0; y < shot.height; ++y)
    std::memcpy(&shot.rgba[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(shot.height - 1 - y) * row], row);
  // Blending can leave other alphas in the framebuffer, and the PNG would then show see-through
  // patches.
  for (size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
  return shot;
}

Color Screenshot::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the screenshot");
  // In a picture 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

Result<void> Screenshot::WritePng(const std::filesystem::path& file) const {
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4))
    return Error{file.string() + ": cannot write the PNG"};
  return {};
}

}  // namespace st

// Screenshot: the pixels of a rendered frame read back from OpenGL, and written as a PNG.
#pragma once

#include <filesystem>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Result.h"

namespace st {

struct Screenshot {
  int width = 0;  // pixels
  int height = 0;
  std::vector<unsigned char> rgba;  // 4 bytes a pixel, rows from the top

  // Reads the current framebuffer of the current GL context (`size` pixels, from its origin).
  static Screenshot Capture(Vec2 size);

  // The colour at a pixel counted from the top-left (alpha is always 1).
  Color At(int x, int y) const;
  Result<void> WritePng(const std::filesystem::path& file) const;
};

// `--screenshot-at SECONDS FILE`: the first frame whose game time reaches SECONDS.
struct ScreenshotRequest {
  double seconds = 0;
  std::filesystem::path file;
  bool taken = false;

  // The game clock adds up float frame times, so 60 frames of 1/60 may fall just short of 1.
  bool Due(double gameTime) const { return !taken && gameTime + 1e-6 >= seconds; }
};

}  // namespace st

// Picture: decoded pixels from bytes of any common picture format, and PNG bytes from pixels.
// Decoding refuses a picture with more pixels than the caller allows before it decodes a byte of
// it, so a small file that claims a huge size cannot take the memory.
#pragma once

#include <cstddef>
#include <vector>

#include "host/core/Result.h"

namespace st {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // 4 bytes a pixel, rows from the top

  static Result<Picture> Decode(const std::vector<unsigned char>& bytes, size_t maxPixels);
  Result<std::vector<unsigned char>> EncodePng() const;
};

}  // namespace st

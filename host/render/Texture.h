// Texture: a picture asset of content/textures/, a PNG file. Loading reads only its size, so
// headless runs never decode pictures; the renderer decodes the pixels on first use.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Result.h"

namespace st {

struct Texture {
  static constexpr std::string_view kKind = "texture";
  static std::vector<std::string_view> Extensions() { return {".png"}; }
  static Result<std::shared_ptr<Texture>> Load(const std::filesystem::path& file, std::string name);

  // RGBA, 4 bytes a pixel, the bottom row first as GL reads them, so a picture's (0, 0)
  // texture coordinate is its bottom-left. The caller frees them once they are uploaded.
  Result<std::vector<unsigned char>> DecodePixels() const;

  int width = 0;  // pixels
  int height = 0;
  std::filesystem::path file;  // the PNG it was read from
};

}  // namespace st

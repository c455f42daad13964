// Texture: a picture asset of content/textures/, a PNG file. Only its size is read here; the
// pixels are decoded when rendering needs them.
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

  int width = 0;  // pixels
  int height = 0;
};

}  // namespace st

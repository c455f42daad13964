// AnimatorController: an asset of content/animators/ holding the layers of states an Animator
// moves between ({"layers": [...]}).
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Result.h"

namespace st {

struct AnimatorController {
  static constexpr std::string_view kKind = "animator controller";
  static std::vector<std::string_view> Extensions() { return {".json"}; }
  static Result<std::shared_ptr<AnimatorController>> Load(const std::filesystem::path& file,
                                                          std::string name);

  // The whole file as written, an object with a "layers" list; the animator reads the rest.
  nlohmann::json data;
};

}  // namespace st

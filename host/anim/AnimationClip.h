// AnimationClip: an asset of content/clips/ that poses an object over time
// ({"length": 1.5, "wrap": "loop", "pose": {...}}).
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Result.h"

namespace st {

// What playback does past the end; written "once", "loop", "clamp" and "pingpong" in clip files.
enum class WrapMode { Once, Loop, Clamp, PingPong };

struct AnimationClip {
  static constexpr std::string_view kKind = "animation clip";
  static std::vector<std::string_view> Extensions() { return {".json"}; }
  static Result<std::shared_ptr<AnimationClip>> Load(const std::filesystem::path& file,
                                                     std::string name);

  float length = 0;  // seconds
  WrapMode wrap = WrapMode::Once;
  nlohmann::json pose = nlohmann::json::object();  // kept as written until animation reads it
};

}  // namespace st

// AnimationClip: an asset of content/clips/ that poses the children of an animated object over
// time ({"length": 1.5, "wrap": "loop", "pose": {"Arm": {"position": [...], "rotation": [...]}}}).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Result.h"

namespace st {

// What playback does past the end; written "once", "loop", "clamp" and "pingpong" in clip files.
// Once stops the clip at its end; Clamp holds its last pose.
enum class WrapMode { Once, Loop, Clamp, PingPong };

// One key of a track: at `time` seconds the offset is `value`.
struct PoseKey {
  float time = 0;
  Vec3 value;
};

// The offsets from the rest pose of one child, by its path below the animated object.
struct PoseTrack {
  std::string path;                // "Arm" or "Arm/Hand"
  std::vector<PoseKey> position;   // metres, added to the rest position
  std::vector<PoseKey> rotation;   // Euler degrees, applied after the rest rotation
};

struct AnimationClip {
  static constexpr std::string_view kKind = "animation clip";
  static std::vector<std::string_view> Extensions() { return {".json"}; }
  static Result<std::shared_ptr<AnimationClip>> Load(const std::filesystem::path& file,
                                                     std::string name);

  // The seconds into the clip that a play time of `time` poses, after wrapping.
  float WrappedTime(float time, WrapMode mode) const;
  // The offset of a track at a wrapped time: keys interpolated linearly, held past the ends.
  static Vec3 Sample(const std::vector<PoseKey>& keys, float time);

  std::string name;  // the last part of the asset name: "run" for clips/run
  float length = 0;  // seconds
  WrapMode wrap = WrapMode::Once;
  std::vector<PoseTrack> tracks;
};

}  // namespace st

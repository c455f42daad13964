/*
 * Reads clip files and works out what they pose at a given time. Load refuses a malformed file
 * with an error that names the place, so a loaded clip has a finite length of 0 or more and keys
 * in strictly rising time order within it. Sample depends on that order and does not check it. A
 * play time goes through WrappedTime first, and the result is the time to sample the tracks at.
 */
#include "host/anim/AnimationClip.h"

#include <array>
#include <cmath>

#include "host/io/JsonFile.h"

namespace st {

namespace {

// In WrapMode order.
constexpr std::array<std::string_view, 4> kWrapNames{"once", "loop", "clamp", "pingpong"};

// Reads [[time, x, y, z], ...] in rising time order; returns an error text, empty when fine.
std::string ReadKeys(const nlohmann::json& in, float length, const std::string& lengthText,
                     std::vector<PoseKey>& keys) {
  // An empty list is refused, so an empty vector in a loaded track means that the file left the
  // channel out.
  if (!in.is_array() || in.empty()) return "must be a list of [time, x, y, z] keys";
  for (const nlohmann::json& key : in) {
    if (!key.is_array() || key.size() != 4) return "must be a list of [time, x, y, z] keys";
    float numbers[4];
    for (size_t i = 0; i < 4; ++i) {
      // Tested after conversion to float, since a number such as 1e300 is valid JSON but too large
      // for a float.
      if (!key[i].is_number() || !std::isfinite(key[i].get<float>()))
        return "must be a list of [time, x, y, z] keys";
      numbers[i] = key[i].get<float>();
    }
    if (numbers[0] < 0 || numbers[0] > length)
      return "has a key at " + JsonExcerpt(key[0]) + " s, outside the clip's 0 to " + lengthText + " s";
    // Equal times are refused as well, which keeps the divisor in Sample above zero.
    if (!keys.empty() && numbers[0] <= keys.back().time)
      return "has keys out of time order at " + JsonExcerpt(key[0]) + " s";
    keys.push_back({numbers[0], {numbers[1], numbers[2], numbers[3]}});
  }
  return {};
}

}  // namespace

Result<std::shared_ptr<AnimationClip>> AnimationClip::Load(const std::filesystem::path& file,
                                                           std::string name) {
  auto json = ReadJsonFile(file);
  if (!json) return Error{json.error()};
  const std::string where = file.string() + ": ";
  if (!json->is_object()) return Error{where + "an animation clip holds a JSON object"};
  // A misspelt key becomes an error here instead of being passed over.
  for (auto& [key, value] : json->items())
    if (key != "length" && key != "wrap" && key != "pose")
      return Error{where + "unknown key \"" + key + "\" (a clip has length, wrap and pose)"};

  auto clip = std::make_shared<AnimationClip>();
  // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole name is
  // kept.
  clip->name = name.substr(name.find_last_of('/') + 1);
  const auto length = json->find("length");
  if (length == json->end() || !length->is_number() || !std::isfinite(length->get<float>()) ||
      length->get<double>() < 0)
    return Error{where + "\"length\" must be a number of seconds, 0 or more"};
  clip->length = length->get<float>();

  if (const auto wrap = json->find("wrap"); wrap != json->end()) {
    // Starting at the size sends a value that is not a string to the same error as an unknown
    // name. "loop" is found at index 1, which casts to WrapMode::Loop.
    size_t index = kWrapNames.size();
    if (wrap->is_string())
      for (index = 0; index < kWrapNames.size(); ++index)
        if (kWrapNames[index] == wrap->get<std::string>()) break;
    if (index == kWrapNames.size())
      return Error{where + "\"wrap\" must be one of once, loop, clamp, pingpong; got " +
                   JsonExcerpt(*wrap)};
    clip->wrap = static_cast<WrapMode>(index);
  }

  if (const auto pose = json->find("pose"); pose != json->end()) {
    if (!pose->is_object()) return Error{where + "\"pose\" must be an object of child names"};
    for (auto& [path, channels] : pose->items()) {
      const std::string at = where + "pose \"" + path + "\"";
      if (path.empty() || !channels.is_object())
        return Error{at + " must name a child and hold its position and rotation keys"};
      PoseTrack track{path, {}, {}};
      for (auto& [channel, keys] : channels.items()) {
        std::vector<PoseKey>* into = channel == "position"   ? &track.position
                                     : channel == "rotation" ? &track.rotation
                                                             : nullptr;
        if (!into)
          return Error{at + ": unknown key \"" + channel + "\" (a pose has position and rotation)"};
        // Keys are checked against the clip's length, so "length" has to be read before "pose".
        if (std::string problem = ReadKeys(keys, clip->length, JsonExcerpt(*length), *into); !problem.empty())
          return Error{at + ", \"" + channel + "\" " + problem};
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  return clip;
}

float AnimationClip::WrappedTime(float time, WrapMode mode) const {
  // An empty clip has only time 0, and Repeat and PingPong need a length above zero to wrap by.
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop: return mathf::Repeat(time, length);
    case WrapMode::PingPong: return mathf::PingPong(time, length);
    // Both hold the ends here. Stopping a Once clip at its end is left to the player.
    case WrapMode::Once:
    case WrapMode::Clamp: break;
  }
  return mathf::Clamp(time, 0, length);
}

Vec3 AnimationClip::Sample(const std::vector<PoseKey>& keys, float time) {
  if (keys.empty()) return {};
  // From here on time lies after the first key, so the search can start at the second and look
  // back one.
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (time < keys[i].time) {
      const PoseKey& a = keys[i - 1];
      const PoseKey& b = keys[i];
      // With keys at 1 s and 3 s, a time of 1.5 s gives 0.25. Rotations are blended as plain
      // degrees, so going from 350 to 10 turns back through 180 rather than across 0.
      return LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
  return keys.back().value;
}

}  // namespace st

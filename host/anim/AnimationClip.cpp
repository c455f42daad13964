#include "host/anim/AnimationClip.h"

#include <array>
#include <cmath>

#include "host/anim/JsonFile.h"

namespace st {

namespace {

// In WrapMode order.
constexpr std::array<std::string_view, 4> kWrapNames{"once", "loop", "clamp", "pingpong"};

}  // namespace

Result<std::shared_ptr<AnimationClip>> AnimationClip::Load(const std::filesystem::path& file,
                                                           std::string) {
  auto json = ReadJsonFile(file);
  if (!json) return Error{json.error()};
  const std::string where = file.string() + ": ";
  if (!json->is_object()) return Error{where + "an animation clip holds a JSON object"};
  for (auto& [key, value] : json->items())
    if (key != "length" && key != "wrap" && key != "pose")
      return Error{where + "unknown key \"" + key + "\" (a clip has length, wrap and pose)"};

  auto clip = std::make_shared<AnimationClip>();
  const auto length = json->find("length");
  if (length == json->end() || !length->is_number() || !std::isfinite(length->get<double>()) ||
      length->get<double>() < 0)
    return Error{where + "\"length\" must be a number of seconds, 0 or more"};
  clip->length = length->get<float>();

  if (const auto wrap = json->find("wrap"); wrap != json->end()) {
    size_t index = kWrapNames.size();
    if (wrap->is_string())
      for (index = 0; index < kWrapNames.size(); ++index)
        if (kWrapNames[index] == wrap->get<std::string>()) break;
    if (index == kWrapNames.size())
      return Error{where + "\"wrap\" must be one of once, loop, clamp, pingpong; got " +
                   wrap->dump()};
    clip->wrap = static_cast<WrapMode>(index);
  }

  if (const auto pose = json->find("pose"); pose != json->end()) {
    if (!pose->is_object()) return Error{where + "\"pose\" must be an object"};
    clip->pose = *pose;
  }
  return clip;
}

}  // namespace st

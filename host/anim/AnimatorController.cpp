#include "host/anim/AnimatorController.h"

#include "host/anim/JsonFile.h"

namespace st {

Result<std::shared_ptr<AnimatorController>> AnimatorController::Load(
    const std::filesystem::path& file, std::string) {
  auto json = ReadJsonFile(file);
  if (!json) return Error{json.error()};
  if (!json->is_object() || !json->contains("layers") || !(*json)["layers"].is_array())
    return Error{file.string() +
                 ": an animator controller is a JSON object with a \"layers\" list"};
  auto controller = std::make_shared<AnimatorController>();
  controller->data = std::move(*json);
  return controller;
}

}  // namespace st

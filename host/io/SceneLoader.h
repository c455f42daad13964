// Scene and template files: JSON read into staged objects that are not yet part of any scene.
// A file loads whole or not at all; every error names the file, the object path, the component
// and the field. The format is in docs/scene-format.md.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Result.h"
#include "host/io/TemplateLibrary.h"

namespace st {

class Engine;
class SceneObject;

struct LoadedScene {
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
  TemplateMap templates;
};

Result<LoadedScene> LoadSceneFile(Engine& engine, const std::filesystem::path& file);
// `label` names the text in error messages as a file name would.
Result<LoadedScene> LoadSceneText(Engine& engine, std::string_view text, const std::string& label);

// A template file holds one object description. `listed` is told of the template as soon as
// its objects exist, before its fields are read, so templates that name each other resolve.
using TemplateListed = std::function<void(const std::shared_ptr<SceneObject>&)>;
Result<std::shared_ptr<SceneObject>> LoadTemplateFile(Engine& engine,
                                                      const std::filesystem::path& file,
                                                      const TemplateListed& listed);

}  // namespace st

// TemplateLibrary: the template objects the game clones: the current scene's own, and those of
// content/templates/NAME.json, loaded on first use and kept for the engine's life.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Result.h"
#include "host/io/Template.h"

namespace st {

class Engine;
class SceneObject;

using TemplateMap = std::map<std::string, std::shared_ptr<SceneObject>, std::less<>>;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(Engine& engine) : engine_(engine) {}
  ~TemplateLibrary();

  void SetSceneTemplates(TemplateMap templates);
  // The scene's own template of that name, else the content template file.
  Result<Template> Find(std::string_view name);
  Result<Template> FindInContent(std::string_view name);
  // The names of the content templates loaded so far ("Corpse": content/templates/Corpse.json).
  std::vector<std::string> ContentNames() const;
  // Forgets a content template, so that its next use reads the file again (it changed on disk).
  void ForgetContent(std::string_view name);
  // Every template made is noted, so cycles of templates naming each other are broken at the end.
  void Track(const std::shared_ptr<SceneObject>& prototype);

 private:
  static void Clear(SceneObject& prototype);

  Engine& engine_;
  TemplateMap scene_;
  TemplateMap content_;
  std::vector<std::weak_ptr<SceneObject>> made_;
  static constexpr size_t kFirstPrune = 64;
  size_t pruneAt_ = kFirstPrune;  // made_'s size at which the expired entries go
};

}  // namespace st

#include "host/io/TemplateLibrary.h"

#include <algorithm>

#include "host/core/Engine.h"
#include "host/io/ContentPath.h"
#include "host/io/SceneLoader.h"

namespace st {

TemplateLibrary::~TemplateLibrary() {
  // A template whose fields name itself (or a ring of them) keeps itself alive; emptying
  // every template's components drops those handles.
  std::vector<std::shared_ptr<SceneObject>> alive;
  for (auto& weak : made_)
    if (auto prototype = weak.lock()) alive.push_back(std::move(prototype));
  for (auto& prototype : alive) Clear(*prototype);
}

void TemplateLibrary::Clear(SceneObject& prototype) {
  prototype.components_.clear();
  for (auto& child : prototype.children_) Clear(*child);
}

void TemplateLibrary::Track(const std::shared_ptr<SceneObject>& prototype) {
  // Every scene load makes its templates anew: forget the gone ones before the list doubles.
  if (made_.size() >= pruneAt_) {
    std::erase_if(made_, [](const std::weak_ptr<SceneObject>& weak) { return weak.expired(); });
    pruneAt_ = std::max<size_t>(2 * made_.size(), kFirstPrune);
  }
  made_.push_back(prototype);
}

void TemplateLibrary::SetSceneTemplates(TemplateMap templates) { scene_ = std::move(templates); }

std::vector<std::string> TemplateLibrary::ContentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, prototype] : content_) names.push_back(name);
  return names;
}

void TemplateLibrary::ForgetContent(std::string_view name) {
  if (auto found = content_.find(name); found != content_.end()) content_.erase(found);
}

Result<Template> TemplateLibrary::Find(std::string_view name) {
  auto found = scene_.find(name);
  if (found != scene_.end()) return Template(found->first, found->second);
  return FindInContent(name);
}

Result<Template> TemplateLibrary::FindInContent(std::string_view name) {
  auto found = content_.find(name);
  if (found != content_.end()) return Template(found->first, found->second);
  auto file = ResolveInContent(engine_.contentDir(), "templates/" + std::string(name) + ".json");
  if (name.find('/') != std::string_view::npos || !file || !std::filesystem::is_regular_file(*file))
    return Error{"no template \"" + std::string(name) + "\" in the scene or in " +
                 (engine_.contentDir() / "templates").string()};
  // Listed before its fields are read, so templates that name each other resolve.
  auto loaded = LoadTemplateFile(engine_, *file, [&](const std::shared_ptr<SceneObject>& made) {
    content_[std::string(name)] = made;
    Track(made);
  });
  if (!loaded) {
    content_.erase(std::string(name));
    return Error{loaded.error()};
  }
  return Template(std::string(name), *loaded);
}

}  // namespace st

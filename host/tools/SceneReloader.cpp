/*
 * Polls the stamps of the running scene's files between frames and loads the scene again when one
 * differs. FrameRan counts frames down to Look, Look compares the files listed by Files with the
 * stamps it remembers, and Reload drops changed content from the engine's caches before loading.
 * The remembered stamps belong to one scene load: sceneLoadsSeen_ tells a load made here from one
 * the game made, which starts them afresh.
 */
#include "host/tools/SceneReloader.h"

#include <optional>
#include <system_error>

#include "host/core/Engine.h"
#include "host/io/TemplateLibrary.h"

namespace st {

SceneReloader::SceneReloader(Engine& engine) : engine_(engine) {}

std::map<std::filesystem::path, SceneReloader::Watched> SceneReloader::Files() const {
  std::map<std::filesystem::path, Watched> files;
  const std::filesystem::path& content = engine_.contentDir();
  const int index = engine_.sceneIndex();
  const auto& scenes = engine_.build().scenes;
  // A scene in the build list is found by its index under the content folder; one loaded by path
  // has no valid index, and its path is used as it stands.
  if (index >= 0 && index < static_cast<int>(scenes.size()))
    files[content / scenes[static_cast<size_t>(index)].file] = {Source::Scene, {}};
  else if (const SceneId scene = engine_.currentScene(); std::holds_alternative<std::string>(scene))
    files[std::get<std::string>(scene)] = {Source::Scene, {}};
  for (const std::string& name : engine_.templates().ContentNames())
    files[content / "templates" / (name + ".json")] = {Source::Template, name};
  for (const std::filesystem::path& file : engine_.assets().Files()) files[file] = {Source::Asset, {}};
  return files;
}

SceneReloader::Stamp SceneReloader::StampOf(const std::filesystem::path& file) {
  std::error_code error;
  Stamp stamp;
  stamp.written = std::filesystem::last_write_time(file, error);
  // A missing file gives the default stamp, so deleting a file is one change and its return
  // another.
  if (error) return {};
  stamp.size = std::filesystem::file_size(file, error);
  stamp.exists = !error;
  return stamp;
}

void SceneReloader::FrameRan() {
  // The counter starts at 0, so the first call looks at once, and after that every tenth call
  // does.
  if (--framesToLook_ > 0) return;
  framesToLook_ = kFramesBetweenLooks;
  Look();
}

bool SceneReloader::Look() {
  // Another scene came in (the game moved on): its files are watched from now.
  if (engine_.sceneLoads() != sceneLoadsSeen_) {
    sceneLoadsSeen_ = engine_.sceneLoads();
    stamps_.clear();
    error_.clear();
  }
  std::vector<std::pair<std::filesystem::path, Watched>> changed;
  for (auto& [file, watched] : Files()) {
    const Stamp now = StampOf(file);
    // A file met for the first time is only recorded: a template loaded during play must not set
    // off a reload.
    auto [seen, first] = stamps_.try_emplace(file, now);
    if (first || seen->second == now) continue;
    // Stored before the reload, so a refused file is not tried again until it changes once more.
    seen->second = now;
    changed.emplace_back(file, watched);
  }
  if (changed.empty()) return false;
  const uint64_t before = reloads_;
  Reload(changed);
  return reloads_ != before;
}

void SceneReloader::Reload(const std::vector<std::pair<std::filesystem::path, Watched>>& changed) {
  // The caches must forget the files before the load, or it could be served the old content.
  for (const auto& [file, watched] : changed) {
    if (watched.source == Source::Template) engine_.templates().ForgetContent(watched.name);
    if (watched.source == Source::Asset)
      for (auto& asset : engine_.assets().Forget(file)) retired_.push_back(std::move(asset));
  }
  const float timeScale = engine_.timeScale();
  struct Place {
    Vec3 position;
    Quat rotation;
  };
  std::optional<Place> camera;
  if (SceneObject* shown = engine_.FindWithTag("MainCamera"))
    camera = Place{shown->transform().position(), shown->transform().rotation()};

  auto loaded = engine_.LoadSceneNow(engine_.currentScene());
  const std::string what = changed.front().first.filename().string() +
                           (changed.size() > 1 ? " and " + std::to_string(changed.size() - 1) + " more" : "");
  if (!loaded) {
    const std::string& message = loaded.error();
    error_ = "Reload refused: " + message.substr(0, message.find('\n'));
    engine_.log().Write(error_);
    return;
  }
  // Counts this load as seen; otherwise the next Look would clear the stamps and miss an edit made
  // in between.
  sceneLoadsSeen_ = engine_.sceneLoads();
  ++reloads_;
  error_.clear();
  engine_.SetTimeScale(timeScale);
  if (SceneObject* shown = engine_.FindWithTag("MainCamera"); shown && camera) {
    shown->transform().SetPosition(camera->position);
    shown->transform().SetRotation(camera->rotation);
  }
  engine_.log().Write("Reloaded " + engine_.sceneName() + " (" + what + " changed)");
}

}  // namespace st

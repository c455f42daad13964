/*
 * Answers from the engine's build settings and preferences on each call; the only state here is
 * the current level's argument and name, which SetCurrent and Start change together. Scenes are
 * loaded through the engine.
 */
#include "host/levels/Levels.h"

#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"

namespace st {

const std::vector<LevelEntry>& Levels::all() const { return engine_.build().levels; }

const LevelEntry* Levels::Find(std::string_view name) const {
  for (const LevelEntry& level : all())
    if (level.name == name) return &level;
  return nullptr;
}

// An argument that fits no level leaves the name empty; of several levels with it, the first
// counts.
void Levels::SetCurrent(std::string_view argument) {
  argument_ = argument;
  name_.clear();
  for (const LevelEntry& level : all())
    if (level.argument == argument) {
      name_ = level.name;
      break;
    }
}

bool Levels::Start(std::string_view name) {
  const LevelEntry* level = Find(name);
  if (!level) {
    engine_.log().Write("No level named \"" + std::string(name) + "\"");
    return false;
  }
  // An unknown name has returned by now, so the level that was current stays current.
  argument_ = level->argument;
  name_ = level->name;
  engine_.LoadScene(level->scene);
  return true;
}

std::string Levels::CompletedKey(std::string_view name) {
  return "level.completed." + std::string(name);
}

void Levels::MarkCompleted(std::string_view name) {
  // The current name can be empty after SetCurrent, and would otherwise be stored as the bare
  // "level.completed.".
  if (name.empty()) return;
  engine_.prefs().SetInt(CompletedKey(name), 1);
}

bool Levels::IsCompleted(std::string_view name) const {
  return engine_.prefs().GetInt(CompletedKey(name)) == 1;
}

std::string Levels::selectScene() const { return engine_.build().Setting("levelSelectScene"); }

void Levels::LoadSelectScene() {
  std::string scene = selectScene();
  if (scene.empty()) {
    engine_.log().Write("The build names no level-select scene (setting \"levelSelectScene\")");
    return;
  }
  engine_.LoadScene(scene);
}

}  // namespace st

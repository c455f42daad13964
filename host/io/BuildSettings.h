// BuildSettings: content/build.json, the scenes by build index and name, the levels, and the
// few named settings of the build (store page addresses, ad identifiers, the level-select
// scene's name).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Result.h"

namespace st {

using Json = nlohmann::json;

struct SceneEntry {
  std::string name;
  std::filesystem::path file;  // relative to the content folder
};

struct LevelEntry {
  std::string name;      // the level's name, under which it is marked completed
  std::string argument;  // the argument string its scene reads ("3")
  std::string scene;     // the scene it plays, by name
};

// A preference the game finds in the store from its first run on, as if written at install.
struct FirstRunPref {
  std::string key;
  Json value;  // a whole number, a number or a string
};

struct BuildSettings {
  std::vector<SceneEntry> scenes;  // in build-index order
  std::vector<LevelEntry> levels;
  std::map<std::string, std::string> settings;
  std::vector<FirstRunPref> firstRunPrefs;  // "firstRunPrefs": written when the key is missing

  static Result<BuildSettings> Load(const std::filesystem::path& file);

  // -1 when there is no scene of that name.
  int IndexOf(std::string_view sceneName) const;
  // A setting's value, or "" when the build has none.
  std::string Setting(const std::string& key) const;
};

}  // namespace st

/*
 * Reads the build's JSON file into a BuildSettings, checking each part before storing it. Load
 * goes through scenes, levels, settings and first-run preferences in that order and returns at the
 * first fault with an error that names the file and the entry. A part that is absent counts as
 * empty. IndexOf and Setting look things up afterwards, and Load itself uses IndexOf to check
 * names.
 */
#include "host/io/BuildSettings.h"

#include <cmath>
#include <cstdint>

#include "host/io/ContentPath.h"
#include "host/io/JsonFile.h"

namespace st {

namespace {

// A missing key and a value of another type give the same error; an empty string is accepted.
Result<std::string> ReadString(const nlohmann::json& object, const char* key,
                               const std::string& where) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_string())
    return Error{where + ": \"" + key + "\" must be a string"};
  return found->get<std::string>();
}

}  // namespace

Result<BuildSettings> BuildSettings::Load(const std::filesystem::path& file) {
  auto read = ReadJsonFile(file);
  if (!read) return Error{read.error()};
  const nlohmann::json& root = *read;
  const std::string name = file.string();
  // This must come before the value() calls below, which throw on JSON that is not an object.
  if (!root.is_object()) return Error{name + ": the build settings must be a JSON object"};

  BuildSettings build;
  // value() returns a copy here, and binding it to a const reference keeps that copy alive to the
  // end of the function.
  const nlohmann::json& scenes = root.value("scenes", nlohmann::json::array());
  if (!scenes.is_array()) return Error{name + ": \"scenes\" must be an array"};
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::string where = name + ": scenes[" + std::to_string(i) + "]";
    if (!scenes[i].is_object()) return Error{where + " must be an object"};
    auto sceneName = ReadString(scenes[i], "name", where);
    if (!sceneName) return Error{sceneName.error()};
    auto sceneFile = ReadString(scenes[i], "file", where);
    if (!sceneFile) return Error{sceneFile.error()};
    if (auto inside = CheckContentPath(*sceneFile); !inside)
      return Error{where + ": \"file\": " + inside.error()};
    // The current scene is not in the list yet, so a match can only be an earlier one. Unique
    // names let IndexOf stand for exactly one scene.
    if (build.IndexOf(*sceneName) >= 0)
      return Error{where + ": a second scene named \"" + *sceneName + "\""};
    build.scenes.push_back({*sceneName, *sceneFile});
  }

  const nlohmann::json& levels = root.value("levels", nlohmann::json::array());
  if (!levels.is_array()) return Error{name + ": \"levels\" must be an array"};
  for (size_t i = 0; i < levels.size(); ++i) {
    std::string where = name + ": levels[" + std::to_string(i) + "]";
    if (!levels[i].is_object()) return Error{where + " must be an object"};
    auto levelName = ReadString(levels[i], "name", where);
    if (!levelName) return Error{levelName.error()};
    auto argument = ReadString(levels[i], "argument", where);
    if (!argument) return Error{argument.error()};
    auto scene = ReadString(levels[i], "scene", where);
    if (!scene) return Error{scene.error()};
    // Relies on the scenes having been read already, so the levels cannot be moved ahead of them.
    if (build.IndexOf(*scene) < 0)
      return Error{where + ": no scene named \"" + *scene + "\" in \"scenes\""};
    build.levels.push_back({*levelName, *argument, *scene});
  }

  const nlohmann::json& settings = root.value("settings", nlohmann::json::object());
  if (!settings.is_object()) return Error{name + ": \"settings\" must be an object"};
  for (auto& [key, value] : settings.items()) {
    if (!value.is_string())
      return Error{name + ": settings." + key + " must be a string"};
    build.settings[key] = value.get<std::string>();
  }

  const nlohmann::json& firstRun = root.value("firstRunPrefs", nlohmann::json::object());
  if (!firstRun.is_object()) return Error{name + ": \"firstRunPrefs\" must be an object"};
  for (auto& [key, value] : firstRun.items()) {
    // Booleans, null, arrays and objects are turned away here; strings skip both range checks
    // below.
    if (!value.is_number() && !value.is_string())
      return Error{name + ": firstRunPrefs." + key + " must be a number or a string"};
    // The store keeps 32-bit ints and floats.
    const double number = value.is_number() ? value.get<double>() : 0;
    // A double holds both 32-bit limits exactly, so 2147483647 passes and 2147483648 is refused.
    if (value.is_number_integer() && (number < INT32_MIN || number > INT32_MAX))
      return Error{name + ": firstRunPrefs." + key + " must fit a 32-bit int"};
    // 1e39 is a finite double but beyond a float's range of about 3.4e38, so it is refused.
    if (value.is_number_float() && !std::isfinite(value.get<float>()))
      return Error{name + ": firstRunPrefs." + key + " must fit a 32-bit float"};
    build.firstRunPrefs.push_back({key, value});
  }
  return build;
}

// The position in the list is the build index, which is why Load keeps the file's order.
int BuildSettings::IndexOf(std::string_view sceneName) const {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == sceneName) return static_cast<int>(i);
  return -1;
}

// A setting stored as "" cannot be told from one that is missing.
std::string BuildSettings::Setting(const std::string& key) const {
  auto found = settings.find(key);
  return found == settings.end() ? std::string() : found->second;
}

}  // namespace st

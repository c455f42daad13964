// ContentCopy: the built-in content copied to a temporary folder for one test suite, with the
// level scene edited by the test (components added to the creatures, the creature list turned
// round) so runs of the real level can be steered or set up differently.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace contentcopy {

// Copies the built-in content to a fresh folder named after `label` and this process, applies
// `edit` to scenes/Level.json and returns the folder. The caller removes it when done.
inline std::filesystem::path WithLevelEdited(const std::string& label,
                                             const std::function<void(nlohmann::json&)>& edit) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / (label + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::copy(SMASHTOWN_CONTENT_DIR, folder, fs::copy_options::recursive);
  std::ifstream in(folder / "scenes/Level.json");
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  edit(scene);
  std::ofstream(folder / "scenes/Level.json") << scene.dump(1);
  return folder;
}

}  // namespace contentcopy

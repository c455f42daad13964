// SceneReloader: `--watch`. Every few frames it looks whether a file of the running scene
// changed on disk (the scene file, the content templates loaded so far, the assets in the
// cache), and if so loads the scene again between frames, keeping the time scale and the main
// camera's place. A change that does not load leaves the running scene as it was; the error's
// first line is kept (for the screen) and written to the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace st {

class Engine;

class SceneReloader {
 public:
  static constexpr int kFramesBetweenLooks = 10;  // a sixth of a second at 60 frames a second

  explicit SceneReloader(Engine& engine);

  // Between frames (after one): looks at the files when it is time to.
  void FrameRan();
  // Looks now, and reloads when something changed; true when it reloaded.
  bool Look();

  // Why the last change was refused, one line; empty once the scene loads as its files are.
  const std::string& error() const { return error_; }
  uint64_t reloads() const { return reloads_; }

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type written{};
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  enum class Source { Scene, Template, Asset };
  struct Watched {
    Source source;
    std::string name;  // a template's name
  };

  std::map<std::filesystem::path, Watched> Files() const;
  static Stamp StampOf(const std::filesystem::path& file);
  void Reload(const std::vector<std::pair<std::filesystem::path, Watched>>& changed);

  Engine& engine_;
  std::map<std::filesystem::path, Stamp> stamps_;
  uint64_t sceneLoadsSeen_ = 0;
  int framesToLook_ = 0;
  uint64_t reloads_ = 0;
  std::string error_;
  // Assets forgotten by the cache that the running scene (and the renderer) may still use.
  std::vector<std::shared_ptr<const void>> retired_;
};

}  // namespace st

// LevelTools: the tools for level makers that `play` and `run --window` put around the game:
// the inspector (F1), the reload of changed scene files (--watch) with its notice on screen, and
// the recording of a play (--record). The loop calls FrameRan after each frame and Draw after
// drawing the game; the window's input reaches the game through them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/InputRecorder.h"
#include "host/core/Result.h"
#include "host/tools/Inspector.h"
#include "host/tools/SceneReloader.h"

namespace st {

class Engine;
class Renderer;
class Window;

struct LevelToolsOptions {
  std::optional<std::string> inspect;  // open the inspector at the start, on this object's path
  bool watch = false;                  // reload the scene when its files change
  bool overlayInScreenshots = false;   // screenshots show the inspector and notices too
  InputRecorder* recorder = nullptr;   // notes what reaches the game
};

class LevelTools {
 public:
  // `window` may be null (a headless run that inspects, for the gui probe).
  LevelTools(Engine& engine, Window* window, LevelToolsOptions options);
  ~LevelTools();
  LevelTools(const LevelTools&) = delete;
  LevelTools& operator=(const LevelTools&) = delete;

  // After each frame: the recording, the reload, the inspector's passes. An error is a
  // recording that could not be written.
  Result<void> FrameRan();
  // Over the game drawn by the renderer.
  void Draw(Renderer& renderer);
  bool overlayInScreenshots() const { return options_.overlayInScreenshots; }

  const Inspector* inspector() const { return inspector_.get(); }
  const SceneReloader* reloader() const { return reloader_.get(); }

 private:
  Engine& engine_;
  Window* window_;
  LevelToolsOptions options_;
  std::unique_ptr<Inspector> inspector_;
  std::unique_ptr<SceneReloader> reloader_;
  std::string selectOnLoad_;  // the --inspect object, selected once the scene has it
  static constexpr int kReloadedFrames = 120;  // how long "Reloaded ..." shows
  int reloadedFrames_ = 0;
  std::string reloaded_;
};

}  // namespace st

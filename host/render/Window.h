// Window: the SDL2 window with its OpenGL 3.3 core context. Passes the player's keys, mouse
// (buttons, movement, wheel, cursor lock) and typing to the engine's input, and keeps the
// engine's screen size at the window's size.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/core/Math.h"
#include "host/core/Result.h"
#include "host/input/FedInput.h"

struct SDL_Window;

namespace st {

class Engine;

class Window {
 public:
  struct Options {
    std::string title = "smashtown";
    Vec2 size = {1280, 720};  // pixels
    bool vsync = true;        // false: frames as fast as they render (runs, benchmarks)
  };

  // Whether a window can be shown: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER
  // names the offscreen driver (a window nobody sees, for screenshots).
  static bool DisplayAvailable();
  // Opens the window and makes its GL context current. Where there is no display at all, it
  // uses SDL's offscreen driver, so screenshots work on machines without one.
  static Result<std::unique_ptr<Window>> Open(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds the events since the last call to the engine; false once the player closed the window.
  bool PumpEvents(Engine& engine);
  // Sees each input before the engine does; returning false keeps it from the engine (an
  // overlay took it). Empty: everything goes to the engine.
  using Listener = std::function<bool(const FedInput&)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Frees the cursor whatever the game asks, while an overlay wants the mouse.
  void SetCursorFree(bool free) { cursorFree_ = free; }
  // Shows the frame drawn. At most kFramesInFlight frames are ever waiting for the rasteriser:
  // with no display to wait for (SDL's offscreen driver), frames would otherwise pile up
  // without bound, and memory with them.
  void Present();
  static constexpr int kFramesInFlight = 2;

  Vec2 size() const;  // pixels
  bool vsync() const { return vsync_; }  // whether Present waits for the display

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  // A fence after each of the last frames (GLsync), the oldest at nextFence_.
  void* fences_[kFramesInFlight] = {};
  int nextFence_ = 0;
  bool vsync_ = false;
  bool cursorLocked_ = false;  // as last passed to SDL
  bool cursorFree_ = false;
  Listener listener_;
};

}  // namespace st

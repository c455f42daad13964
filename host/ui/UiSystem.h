// UiSystem: the retained UI's share of the frame: routes pointer events to the buttons of the
// canvases under them.
#pragma once

namespace st {

class Engine;
struct InputEvent;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  // Called for each input event of the frame, before the GUI pass of that event.
  void HandleEvent(const InputEvent& event);

 private:
  Engine& engine_;
};

}  // namespace st

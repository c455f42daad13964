// Gui: the immediate-mode GUI that components call from their GUI hook. The engine runs one
// pass for each input event of the frame and then a drawing pass.
#pragma once

namespace st {

class Engine;
struct InputEvent;

class Gui {
 public:
  explicit Gui(Engine& engine) : engine_(engine) {}

  void BeginPass(const InputEvent& event);
  void EndPass();

 private:
  Engine& engine_;
};

}  // namespace st

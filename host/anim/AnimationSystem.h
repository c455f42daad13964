// AnimationSystem: advances every playing animation and animator once a frame, then tells the
// objects an animator moved.
#pragma once

namespace st {

class Engine;

class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  // Step 5 of the frame: `dt` seconds of scaled time.
  void Update(float dt);

 private:
  Engine& engine_;
};

}  // namespace st

/*
 * Moves its object each frame and flips the signs of the movement once the time gathered in `wait`
 * reaches `duration`.
 */
#include "game/scenery/UpDownObjectC.h"

#include "host/core/Engine.h"

void UpDownObjectC::Describe(st::Fields<UpDownObjectC>& f) {
  f.Field("moveX", &UpDownObjectC::moveX)
      .Field("moveY", &UpDownObjectC::moveY)
      .Field("moveZ", &UpDownObjectC::moveZ)
      .Field("wait", &UpDownObjectC::wait)
      .Field("duration", &UpDownObjectC::duration);
}

void UpDownObjectC::Update() {
  float dt = engine().deltaTime();
  transform().Translate(st::Vec3{moveX, moveY, moveZ} * dt, st::Space::Self);
  // The reversal comes in the frame after `wait` has reached `duration`.
  if (wait >= duration) {
    moveX = -moveX;
    moveY = -moveY;
    moveZ = -moveZ;
    // The reversing frame adds no time: with frames of 0.25 seconds and a duration of 1, each
    // direction gets five moves.
    wait = 0;
  } else {
    wait += dt;
  }
}

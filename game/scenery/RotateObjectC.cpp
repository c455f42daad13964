/*
 * Turns objects a little each frame in proportion to the frame's length: at 90 degrees per second,
 * a frame of 0.02 seconds turns 1.8 degrees.
 */
#include "game/scenery/RotateObjectC.h"

#include "host/core/Engine.h"

void RotateObjectC::Describe(st::Fields<RotateObjectC>& f) {
  f.Field("rotateX", &RotateObjectC::rotateX)
      .Field("rotateY", &RotateObjectC::rotateY)
      .Field("rotateZ", &RotateObjectC::rotateZ);
}

void RotateObjectC::Update() {
  float dt = engine().deltaTime();
  transform().Rotate(st::Vec3{rotateX * dt, rotateY * dt, rotateZ * dt}, st::Space::Self);
}

void Rotate::Describe(st::Fields<Rotate>& f) {
  f.Field("angleYPerSecond", &Rotate::angleYPerSecond);
}

// In Space::Self the axis tilts with the object.
void Rotate::Update() {
  transform().Rotate(st::Vec3{0, angleYPerSecond * engine().deltaTime(), 0}, st::Space::Self);
}

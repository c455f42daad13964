// TargetSeeker: a test-only player that plays a level through the creature's own controls. Each
// frame it picks the nearest thing still worth points (a prop while the bar is not full, a
// person tagged "Enemy" while targets remain) and steers at it with the axes a player holds:
// "Horizontal" to turn the camera and with it the creature, "Vertical" to walk. A target it has
// not come closer to for a while is left alone for some seconds, as a player would give up on
// one behind a house and come back later.
// Tests register it themselves (st::Types().Register<TargetSeeker>()); the game never does.
#pragma once

#include "host/reflect/Fields.h"

class TargetSeeker : public st::Component {
 public:
  ST_COMPONENT(TargetSeeker)
  static void Describe(st::Fields<TargetSeeker>& f);

  float patience = 1.5f;  // seconds without getting 0.5 closer before a target is given up
  float giveUp = 6.0f;    // seconds a given-up target is left alone

  void Update() override;

 private:
  st::SceneObject* Choose();
  void Steer(st::Vec3 toward);

  struct Skipped {
    st::Ref<st::SceneObject> object;
    double until;
  };
  std::vector<Skipped> skipped_;
  st::Ref<st::SceneObject> target_;
  float closest_ = 0;     // nearest distance to the current target so far
  double progressAt_ = 0; // game time of the last half metre gained on it
};

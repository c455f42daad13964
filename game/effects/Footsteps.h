// Footsteps: the thud of a walking creature. While its character controller stands on the
// ground and moves, a step sounds every stride, a little louder at a sprint and left and right
// a shade apart in pitch.
#pragma once

#include "host/audio/AudioSource.h"
#include "host/reflect/Fields.h"

class Footsteps : public st::Component {
 public:
  ST_COMPONENT(Footsteps)
  static void Describe(st::Fields<Footsteps>& f);

  st::Ref<st::AudioSource> source;  // plays its clip as each step's one-shot
  float strideLength = 2.4f;        // metres walked between two steps
  float minSpeed = 0.6f;            // metres a second below which the creature only shuffles
  float loudAtSpeed = 12;           // metres a second at which a step is at full volume

  void Update() override;

 private:
  float walked_ = 0;  // metres since the last step
  bool leftFoot_ = false;
};

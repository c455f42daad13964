// Ambient birds: Swarm scatters clones of a bird around itself and bobs up and down,
// SwarmCenter spins the flock's centre, Bird bobs each bird on three sine waves and varies its
// animation.
#pragma once

#include <cstdint>

#include "host/reflect/Fields.h"

namespace st {
class Animator;
}

class Swarm : public st::Component {
 public:
  ST_COMPONENT(Swarm)
  static void Describe(st::Fields<Swarm>& f);

  st::Template bird;
  int32_t birdsCount = 0;
  float swarmRadius = 0;    // units
  float birdsDistance = 0;  // units between birds: offsets are whole multiples of it
  float amplitude = 0;      // height of the bob, units
  float speed = 0;          // degrees of the bob per second
  float angle = 0;          // degrees
  st::Vec3 lastPosition;

  void Start() override;
  void FixedUpdate() override;

 private:
  st::Vec3 Wave() const;
};

class SwarmCenter : public st::Component {
 public:
  ST_COMPONENT(SwarmCenter)
  static void Describe(st::Fields<SwarmCenter>& f);

  float speed = 0;  // degrees per second about its own up axis

  void Start() override;
  void Update() override;
};

class Bird : public st::Component {
 public:
  ST_COMPONENT(Bird)
  static void Describe(st::Fields<Bird>& f);

  int32_t animCount = 2;  // "AnimNum" is drawn from 0 to this, both included
  float speedX = 0, speedY = 0, speedZ = 0;  // degrees per second of each wave
  float amplitudeX = 0, amplitudeY = 0, amplitudeZ = 0;
  st::Ref<st::Animator> anim;
  bool canChangeAnim = false;
  float angleX = 0, angleY = 0, angleZ = 0;  // wave phases, degrees
  st::Vec3 lastPosition;

  void Start() override;
  // After the animator has updated this frame.
  void LateUpdate() override;

 private:
  st::Vec3 Wave() const;
};

// Advances an angle by `step` degrees through the host's move-toward-angle.
float AdvanceAngle(float angle, float step);

// BulletShotC: the mover of a projectile: it flies straight on at its speed, ends at a wall with
// its hit effect, and goes by itself once its lifetime is over.
#pragma once

#include "host/reflect/Fields.h"

class BulletShotC : public st::Component {
 public:
  ST_COMPONENT(BulletShotC)
  static void Describe(st::Fields<BulletShotC>& f);

  float Speed = 20;                    // world units per second
  st::Vec3 relativeDirection{0, 0, 1};  // of flight, in the projectile's own frame
  float duration = 1;                   // seconds of life
  st::Template hitEffect;               // taken from the carrier when first active

  void Start() override;
  void Update() override;
  void OnTriggerEnter(st::Collider& other) override;

 private:
  void HitWall();
};

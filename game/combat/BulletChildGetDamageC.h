// BulletChildGetDamageC: lets a child volume of a composite attack deal its parent carrier's
// rolled damage, for the parent's side.
#pragma once

#include "host/reflect/Fields.h"

class BulletChildGetDamageC : public st::Component {
 public:
  ST_COMPONENT(BulletChildGetDamageC)
  static void Describe(st::Fields<BulletChildGetDamageC>& f);

  st::Ref<st::SceneObject> master;  // the parent that holds the armed carrier

  void Start() override { TakeMasterDamage(); }
  // Copies the parent's damage and side into this object's carrier, once. The carrier also
  // asks before its first hit: a contact in the physics step before this component's first
  // frame must not deal the unarmed carrier's 0.
  void TakeMasterDamage();

 private:
  bool taken_ = false;
};

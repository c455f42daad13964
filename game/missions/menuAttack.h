// menuAttack: the menu scenes' fence knocker; pushes fences away and raises the smash flag.
#pragma once

#include "host/physics/Collider.h"
#include "host/reflect/Fields.h"

class menuAttack : public st::Component {
 public:
  ST_COMPONENT(menuAttack)

  // Push of a knocked fence along this object's forward direction, newton seconds.
  static constexpr float kKnockImpulse = 500;

  void OnTriggerEnter(st::Collider& other) override;

  // Knocks the fence of `col` away; it keeps its tag, so every new contact pushes it again.
  void Action(st::Collider& col);
};

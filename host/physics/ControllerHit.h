// ControllerHit: what a character controller touched while it moved.
#pragma once

#include "host/core/Math.h"

namespace st {

class Collider;
class CharacterController;

struct ControllerHit {
  Vec3 normal;         // of the surface touched, in world space
  Vec3 point;          // where it was touched, in world space
  Vec3 moveDirection;  // of the move that touched it
  float moveLength = 0;
  Collider* collider = nullptr;  // the one touched
  CharacterController* controller = nullptr;
};

}  // namespace st

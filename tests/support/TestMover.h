// TestMover: a test-only stand-in for the player's own control. Each frame it reads the axes
// "Horizontal" (x) and "Vertical" (z), turns its object to face the way it goes and moves it
// through the object's CharacterController, with a steady fall so it keeps to the ground.
// Tests register it themselves (st::Types().Register<TestMover>()); the game never does.
#pragma once

#include "host/reflect/Fields.h"

class TestMover : public st::Component {
 public:
  ST_COMPONENT(TestMover)
  static void Describe(st::Fields<TestMover>& f);

  float speed = 8;      // metres per second at a full axis
  float fallSpeed = 5;  // metres per second downwards, always applied

  void Update() override;
};

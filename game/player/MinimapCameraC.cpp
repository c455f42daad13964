/*
 * Moves its own object over the target each frame; while no target is set, Update leaves it still.
 */
#include "game/player/MinimapCameraC.h"

#include "host/core/Engine.h"

void MinimapCameraC::Describe(st::Fields<MinimapCameraC>& f) {
  f.Field("target", &MinimapCameraC::target).Operation("FindTarget", &MinimapCameraC::FindTarget);
}

void MinimapCameraC::FindTarget() {
  if (target) return;
  if (st::SceneObject* found = engine().FindWithTag("Player")) target = &found->transform();
}

void MinimapCameraC::Update() {
  if (!target) return;
  st::Vec3 followed = target->position();
  // Keeps its own y: a target at (3, 0, 5) puts a camera at height 20 to (3, 20, 5).
  transform().SetPosition({followed.x, transform().position().y, followed.z});
}

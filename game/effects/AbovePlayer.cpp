#include "game/effects/AbovePlayer.h"

#include "host/core/Engine.h"

void AbovePlayer::Follow() {
  // The creature the player drives: the first active object tagged "Player".
  if (const st::SceneObject* player = engine().FindWithTag("Player"))
    transform().SetPosition(player->transform().position() + st::Vec3{0, height, 0});
}

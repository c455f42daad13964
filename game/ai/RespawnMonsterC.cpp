/*
 * Flings its object once through its Rigidbody and schedules its removal, 2 s later with the
 * default delay; a missing Rigidbody is logged and the removal still happens.
 */
#include "game/ai/RespawnMonsterC.h"

#include "host/core/Engine.h"
#include "host/physics/Rigidbody.h"

void RespawnMonsterC::Describe(st::Fields<RespawnMonsterC>& f) {
  f.Field("delay", &RespawnMonsterC::delay);
}

void RespawnMonsterC::Start() {
  if (auto* body = GetComponent<st::Rigidbody>())
    body->AddForce(transform().forward() * kFling, st::ForceMode::Impulse);
  else
    engine().log().Write("RespawnMonsterC on " + object().path() + " has no Rigidbody to fling");
  engine().Destroy(object(), delay + 1);
}

/*
 * Start decides once, by whether an object tagged "Player" already exists, between moving that
 * character and cloning a new one. Both paths finish with the camera: the first removes the
 * surplus ones, the second hooks the scene's own to the clone and then hands the clone to the
 * enemies as their target.
 */
#include "game/player/SpawnPlayerC.h"

#include "game/ai/AIsetC.h"
#include "game/combat/AttackTriggerC.h"
#include "game/player/ARPGcameraC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void SpawnPlayerC::Describe(st::Fields<SpawnPlayerC>& f) {
  f.Field("player", &SpawnPlayerC::player)
      .Field("spawned", &SpawnPlayerC::spawned)
      .Field("mainCam", &SpawnPlayerC::mainCam);
}

void SpawnPlayerC::Start() {
  if (st::SceneObject* carried = engine().FindWithTag("Player"))
    PlaceCarriedOver(*carried);
  else
    CreatePlayer();
}

void SpawnPlayerC::PlaceCarriedOver(st::SceneObject& carried) {
  // Without a StatusC or a matching spawn point the character stays where it is, and the camera
  // step below still runs.
  if (const StatusC* status = carried.GetComponent<StatusC>())
    if (st::SceneObject* point = engine().Find(status->spawnPointName)) {
      carried.transform().SetPosition(point->transform().position());
      carried.transform().SetRotation(point->transform().rotation());
    }
  const AttackTriggerC* attack = carried.GetComponent<AttackTriggerC>();
  // With no camera of its own to keep, destroying the others could leave the scene without one.
  if (!attack || !attack->Maincam) return;
  // The camera that came with the player stays the only one.
  const st::SceneObject* own = &attack->Maincam->object();
  for (st::SceneObject* camera : engine().FindAllWithTag("MainCamera"))
    if (camera != own) engine().Destroy(*camera);
}

void SpawnPlayerC::CreatePlayer() {
  if (!player) {
    engine().log().Write("SpawnPlayerC on " + object().path() + " has no player template");
    return;
  }
  st::SceneObject& created =
      engine().Clone(player, transform().position(), transform().rotation());
  spawned = &created;
  if (st::SceneObject* camera = engine().FindWithTag("MainCamera")) {
    mainCam = &camera->transform();
    if (auto* follow = camera->GetComponent<ARPGcameraC>()) follow->target = &created.transform();
  }
  engine().input().SetCursorLocked(true);
  for (st::SceneObject* hostile : engine().FindAllWithTag("Enemy")) {
    // An enemy already marked for destruction can still be found by tag, so it is passed over.
    if (hostile->destroyPending()) continue;
    if (auto* ai = hostile->GetComponent<AIsetC>()) ai->followTarget = &created.transform();
  }
}

/*
 * Changes the scene when an object tagged "Player" enters the trigger, after leaving the spawn
 * point's name in that object's StatusC.
 */
#include "game/save/TeleporterC.h"

#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"

void TeleporterC::Describe(st::Fields<TeleporterC>& f) {
  f.Field("teleportToMap", &TeleporterC::teleportToMap)
      .Field("spawnPointName", &TeleporterC::spawnPointName)
      .Operation("ChangeMap", &TeleporterC::ChangeMap);
}

void TeleporterC::OnTriggerEnter(st::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  // The name has to be set before ChangeMap, which passes on nothing but the scene's name.
  if (StatusC* status = other.object().GetComponent<StatusC>())
    status->spawnPointName = spawnPointName;
  ChangeMap();
}

void TeleporterC::ChangeMap() { engine().LoadScene(teleportToMap); }

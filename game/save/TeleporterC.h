// TeleporterC: a trigger volume (or a button) that sends the player to another scene and names
// the spawn point the player enters it at.
#pragma once

#include <string>

#include "host/reflect/Fields.h"

class TeleporterC : public st::Component {
 public:
  ST_COMPONENT(TeleporterC)
  static void Describe(st::Fields<TeleporterC>& f);

  std::string teleportToMap = "Level1";       // the destination scene
  std::string spawnPointName = "PlayerSpawn1";  // the object there the player is placed at

  void OnTriggerEnter(st::Collider& other) override;
  // Loads the destination; the player keeps the spawn point it already names.
  void ChangeMap();
};

// SpawnPlayerC: puts the player into a level scene. A character carried over from the previous
// scene goes to the spawn point it names (and keeps the only main camera); otherwise the player
// is created here, the follow camera hooked to it and every hostile creature pointed at it.
#pragma once

#include "host/reflect/Fields.h"

class SpawnPlayerC : public st::Component {
 public:
  ST_COMPONENT(SpawnPlayerC)
  static void Describe(st::Fields<SpawnPlayerC>& f);

  st::Template player;  // the player character's template
  // The created character, once there is one.
  st::Ref<st::SceneObject> spawned;
  st::Ref<st::Transform> mainCam;

  void Start() override;

 private:
  void PlaceCarriedOver(st::SceneObject& carried);
  void CreatePlayer();
};

#include "game/save/CheckPointC.h"

#include "game/save/CharacterRecord.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"

void CheckPointC::Describe(st::Fields<CheckPointC>& f) {
  f.Field("player", &CheckPointC::player).Operation("SaveData", &CheckPointC::SaveData);
}

void CheckPointC::OnTriggerEnter(st::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  player = &other.object();
  SaveData();
}

void CheckPointC::SaveData() {
  if (!player) return;
  characterrecord::WriteLastPosition(engine().prefs(), player->transform().position());
  // The retry rebuilds the character from the hand-off record at this position, so both are
  // taken at the same moment: the character comes back as it was here.
  if (StatusC* status = player->GetComponent<StatusC>())
    status->SaveData();
  else
    engine().log().Write("Saved");
}

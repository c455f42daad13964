// StatusC.SaveData: the hand-off record of the player's character, read back by the retry of the
// game-over screen. All of it is written in this call, so the frame's commit stores it whole.
#include "game/save/CharacterRecord.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void StatusC::SaveData() {
  const characterrecord::Parts parts = characterrecord::Of(object());
  if (!parts.complete()) {
    // Half a record would hand a retry this character's statistics with another one's bags.
    engine().log().Write("StatusC on " + object().path() +
                         " needs InventoryC, SkillWindowC and QuestStatC beside it to save");
    return;
  }
  characterrecord::Write(engine().prefs(), savekeys::RecordKeys::HandOff(), parts,
                         transform().position());
  engine().log().Write("Saved");
}

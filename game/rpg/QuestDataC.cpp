/*
 * Describes the quest data to the reflection layer and pays out a finished quest. QuestClear looks
 * the quest up by position and passes each reward to the player component that takes it. It
 * neither checks nor records completion, so a second call would pay again and the caller must see
 * to it that there is only one.
 */
#include "game/rpg/QuestDataC.h"

#include "game/rpg/InventoryC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void QuestDataC::Quest::Describe(st::Fields<Quest>& f) {
  f.Field("questName", &Quest::questName)
      .Field("icon", &Quest::icon)
      .Field("description", &Quest::description)
      .Field("finishProgress", &Quest::finishProgress)
      .Field("rewardCash", &Quest::rewardCash)
      .Field("rewardExp", &Quest::rewardExp)
      .Field("rewardItemID", &Quest::rewardItemID)
      .Field("rewardEquipmentID", &Quest::rewardEquipmentID);
}

void QuestDataC::Describe(st::Fields<QuestDataC>& f) {
  f.Field("questData", &QuestDataC::questData);
}

void QuestDataC::QuestClear(int id, st::SceneObject& player) {
  // Valid ids run from 0 to size minus one: with three quests, 2 pays and 3 only writes the log
  // line.
  if (id < 0 || static_cast<size_t>(id) >= questData.size()) {
    engine().log().Write("QuestDataC on " + object().path() + " has no quest " +
                         std::to_string(id));
    return;
  }
  const Quest& quest = questData[static_cast<size_t>(id)];
  InventoryC* inventory = player.GetComponent<InventoryC>();
  if (inventory) inventory->AddCash(quest.rewardCash);
  if (StatusC* status = player.GetComponent<StatusC>()) status->gainEXP(quest.rewardExp);
  // This test waits until after gainEXP so that a character without an InventoryC still gets the
  // experience.
  if (!inventory) return;
  for (int32_t item : quest.rewardItemID) inventory->AddItem(item, 1);
  for (int32_t piece : quest.rewardEquipmentID) inventory->AddEquipment(piece);
}

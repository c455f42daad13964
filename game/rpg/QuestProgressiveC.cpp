/*
 * Adds one to a quest through the player's QuestStatC::Progress, at Start or on contact depending
 * on kind; the quest must already be active to count.
 */
#include "game/rpg/QuestProgressiveC.h"

#include "game/rpg/QuestStatC.h"
#include "game/rpg/TalkArea.h"
#include "host/core/Engine.h"

void QuestProgressiveC::Describe(st::Fields<QuestProgressiveC>& f) {
  f.Field("questId", &QuestProgressiveC::questId)
      .Field("player", &QuestProgressiveC::player)
      .Field("kind", &QuestProgressiveC::kind);
}

void QuestProgressiveC::Start() {
  if (kind != progressType::Auto) return;
  player = engine().FindWithTag("Player");
  if (!player) return;
  if (QuestStatC* quests = player->GetComponent<QuestStatC>()) quests->Progress(questId);
}

void QuestProgressiveC::OnTriggerEnter(st::Collider& other) {
  if (kind != progressType::Trigger || counted_ || !talkarea::IsPlayerBody(other)) return;
  QuestStatC* quests = other.object().GetComponent<QuestStatC>();
  // Progress answers false when the quest is not active or is already at its finishProgress; the
  // object then stays, and a later contact can try again.
  if (!quests || !quests->Progress(questId)) return;
  counted_ = true;
  engine().Destroy(object());
}

/*
 * Leads the player from giver to giver by setting fields on the QuestClientC objects themselves.
 * Entering the area records the player, lets CheckQuestSequence skip givers already done with,
 * then rewinds s and sets enter on the current one. From there the talk key and the prompt both
 * end in Speak, which calls ActivateQuest and moves questStep on once that reports the quest
 * handed in.
 */
#include "game/rpg/QuestTriggerC.h"

#include "game/rpg/QuestClientC.h"
#include "game/rpg/QuestStatC.h"
#include "game/rpg/TalkArea.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

void QuestTriggerC::Describe(st::Fields<QuestTriggerC>& f) {
  f.Field("questClients", &QuestTriggerC::questClients)
      .Field("questStep", &QuestTriggerC::questStep)
      .Field("enter", &QuestTriggerC::enter)
      .Field("button", &QuestTriggerC::button)
      .Field("player", &QuestTriggerC::player)
      .Field("questData", &QuestTriggerC::questData)
      .Operation("CheckQuestSequence", &QuestTriggerC::CheckQuestSequence);
}

QuestClientC* QuestTriggerC::Giver(int step) {
  QuestClientC* giver = nullptr;
  if (step >= 0 && step <= LastStep()) {
    const st::Ref<st::SceneObject>& holder = questClients[static_cast<size_t>(step)];
    giver = holder ? holder->GetComponent<QuestClientC>() : nullptr;
  }
  // One flag serves all steps, so only the first giver found missing is logged.
  if (!giver && !giverMissingLogged_) {
    giverMissingLogged_ = true;
    engine().log().Write("QuestTriggerC on " + object().path() + ": questClients[" +
                         std::to_string(step) + "] is no object with a QuestClientC");
  }
  return giver;
}

void QuestTriggerC::CheckQuestSequence() {
  QuestStatC* quests = player ? player->GetComponent<QuestStatC>() : nullptr;
  if (questStep < 0) questStep = 0;
  // The walk stops at the last step, or earlier at a giver that cannot be found. With three givers
  // and the first two quests handed in, questStep goes from 0 to 2.
  while (quests && questStep < LastStep()) {
    QuestClientC* giver = Current();
    if (!giver || !quests->HandedIn(giver->questId)) break;
    ++questStep;
  }
  if (QuestClientC* giver = Current()) questData = giver->questData;
}

void QuestTriggerC::OnTriggerEnter(st::Collider& other) {
  if (!talkarea::IsPlayerBody(other)) return;
  // Must be set before CheckQuestSequence, which reads the QuestStatC through it.
  player = &other.object();
  CheckQuestSequence();
  if (QuestClientC* giver = Current()) {
    giver->s = 0;
    giver->enter = true;
  }
  enter = true;
}

void QuestTriggerC::OnTriggerExit(st::Collider& other) {
  if (!talkarea::IsPlayerBody(other)) return;
  if (QuestClientC* giver = Current()) {
    giver->s = 0;
    giver->enter = false;
  }
  enter = false;
}

void QuestTriggerC::Update() {
  if (!enter || !player) return;
  QuestClientC* giver = Current();
  if (!giver || giver->showError) return;
  // With the giver's text box up, the key pages on even at time scale 0; without it, a stopped
  // game leaves the key untaken, because TakeTalkKey is asked last.
  if ((giver->showGui || engine().timeScale() != 0) && talkarea::TakeTalkKey(engine())) Speak();
}

void QuestTriggerC::Speak() {
  QuestClientC* giver = Current();
  if (!giver || !player) return;
  if (!giver->ActivateQuest(*player)) return;
  // That giver's quest is handed in: the next one speaks from now on. The last keeps the area,
  // so that it still answers (with what it says after its quest).
  if (questStep >= LastStep()) return;
  giver->enter = false;
  ++questStep;
  if (QuestClientC* next = Current()) {
    next->s = 0;
    next->enter = true;
    questData = next->questData;
  }
  enter = true;
}

void QuestTriggerC::OnGUI() {
  if (!player || !enter) return;
  st::Gui& gui = engine().gui();
  // The prompt makes way for the giver's text box.
  QuestClientC* giver = Current();
  if (giver && giver->Speaking()) return;
  if (talkarea::PromptButton(engine(), talkarea::PromptRect(gui), button.get())) Speak();
}

// QuestTriggerC: one talk area that leads the player through several quest givers in a fixed
// order: it speaks for the first giver whose quest has not been handed in, and once that quest
// is handed in the next giver takes over. The last giver keeps the area after its quest.
#pragma once

#include <cstdint>
#include <vector>

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class QuestClientC;

namespace st {
class Collider;
}

class QuestTriggerC : public st::Component {
 public:
  ST_COMPONENT(QuestTriggerC)
  static void Describe(st::Fields<QuestTriggerC>& f);

  // Objects carrying the QuestClientC of each giver, in the order their quests are given.
  std::vector<st::Ref<st::SceneObject>> questClients = std::vector<st::Ref<st::SceneObject>>(2);
  int32_t questStep = 0;  // the giver speaking now
  bool enter = false;     // the player is in the area
  st::Asset<st::Texture> button;
  st::Ref<st::SceneObject> player;
  st::Ref<st::SceneObject> questData;  // the speaking giver's quest list

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(st::Collider& other) override;
  void OnTriggerExit(st::Collider& other) override;

  // Moves on past the givers whose quests the player has handed in.
  void CheckQuestSequence();

 private:
  QuestClientC* Giver(int step);
  QuestClientC* Current() { return Giver(questStep); }
  int LastStep() const { return static_cast<int>(questClients.size()) - 1; }
  // What "e" and a tap on the prompt do: the speaking giver pages on.
  void Speak();

  bool giverMissingLogged_ = false;
};

// QuestClientC: a quest giver. In its talk area the player presses "e" (or taps the prompt) to
// hear it out, page by page: the offer before the quest is taken (the last press accepts it),
// what it says while the quest runs, the hand-in once the quest is complete (the last press
// gives the rewards), and what it says after that. A full quest list shows an error box. A
// QuestTriggerC may drive it instead of its own talk area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class QuestStatC;

namespace st {
class Collider;
}

class QuestClientC : public st::Component {
 public:
  ST_COMPONENT(QuestClientC)
  static void Describe(st::Fields<QuestClientC>& f);

  static constexpr float kErrorSeconds = 1;  // of game time

  int32_t questId = 1;
  st::Ref<st::SceneObject> questData;  // carries the QuestDataC
  st::Asset<st::Texture> button;       // the prompt while the player is in the talk area
  st::Asset<st::Texture> textWindow;   // behind the text box
  bool enter = false;                  // the player is in the talk area
  bool showGui = false;                // the text box is shown
  bool showError = false;
  int32_t s = 0;  // the next page of the list being paged
  st::Ref<st::SceneObject> player;
  std::vector<std::string> talkText = std::vector<std::string>(3);  // the offer
  std::vector<std::string> ongoingQuestText = std::vector<std::string>(1);
  std::vector<std::string> finishQuestText = std::vector<std::string>(1);
  std::vector<std::string> alreadyFinishText = std::vector<std::string>(1);
  std::string errorLog = "Quest Full...";
  st::GuiStyle textStyle;
  bool acceptQuest = false;  // the quest is among the player's active quests
  bool trigger = true;       // false: a QuestTriggerC speaks for its talk area
  int32_t textLength = 0;    // pages of the list being paged
  std::string showText;      // the page shown
  bool thisActive = false;   // "e" may page this giver's conversation
  bool questFinish = false;  // its quest was handed in during this scene
  std::string sendMsgWhenTakeQuest;  // sent to this object when the quest is accepted
  st::GuiSkin skin;                  // the look of the "Next" and "OK" buttons

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(st::Collider& other) override;
  void OnTriggerExit(st::Collider& other) override;

  void NextPage();
  void TalkOnly();
  void TakeQuest();
  void FinishQuest();
  void Talking();
  void CloseTalk();
  st::Routine AcceptQuest();
  // Hands the quest in when it is complete: for a talking point on this object whose last page
  // is where the quest ends.
  void CheckQuestCondition();
  // Speaks for a QuestTriggerC: pages this giver's conversation for `p`; true once its quest
  // has been handed in.
  bool ActivateQuest(st::SceneObject& p);

  // The text box or the error box is up.
  bool Speaking() const { return showError || (showGui && s <= textLength); }

 private:
  QuestStatC* PlayerQuests();
  void Page(const std::vector<std::string>& list);
  // The last press of a conversation: the box closes and the game runs again.
  void EndTalk();
  // Gives the rewards and marks the quest handed in.
  void HandIn(QuestStatC& quests);

  bool questsMissingLogged_ = false;
  bool dataMissingLogged_ = false;
  uint32_t errors_ = 0;  // error boxes shown; only the latest one's second hides it
};

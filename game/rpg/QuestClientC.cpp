#include "game/rpg/QuestClientC.h"

#include "game/rpg/QuestDataC.h"
#include "game/rpg/QuestStatC.h"
#include "game/rpg/ReferencedPart.h"
#include "game/rpg/TalkArea.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

void QuestClientC::Describe(st::Fields<QuestClientC>& f) {
  f.Field("questId", &QuestClientC::questId)
      .Field("questData", &QuestClientC::questData)
      .Field("button", &QuestClientC::button)
      .Field("textWindow", &QuestClientC::textWindow)
      .Field("enter", &QuestClientC::enter)
      .Field("showGui", &QuestClientC::showGui)
      .Field("showError", &QuestClientC::showError)
      .Field("s", &QuestClientC::s)
      .Field("player", &QuestClientC::player)
      .Field("talkText", &QuestClientC::talkText)
      .Field("ongoingQuestText", &QuestClientC::ongoingQuestText)
      .Field("finishQuestText", &QuestClientC::finishQuestText)
      .Field("alreadyFinishText", &QuestClientC::alreadyFinishText)
      .Field("errorLog", &QuestClientC::errorLog)
      .Field("textStyle", &QuestClientC::textStyle)
      .Field("acceptQuest", &QuestClientC::acceptQuest)
      .Field("trigger", &QuestClientC::trigger)
      .Field("textLength", &QuestClientC::textLength)
      .Field("showText", &QuestClientC::showText)
      .Field("thisActive", &QuestClientC::thisActive)
      .Field("questFinish", &QuestClientC::questFinish)
      .Field("sendMsgWhenTakeQuest", &QuestClientC::sendMsgWhenTakeQuest)
      .Field("skin", &QuestClientC::skin)
      .Operation("NextPage", &QuestClientC::NextPage)
      .Operation("TalkOnly", &QuestClientC::TalkOnly)
      .Operation("TakeQuest", &QuestClientC::TakeQuest)
      .Operation("FinishQuest", &QuestClientC::FinishQuest)
      .Operation("Talking", &QuestClientC::Talking)
      .Operation("CloseTalk", &QuestClientC::CloseTalk)
      .Operation("AcceptQuest", &QuestClientC::AcceptQuest)
      .Operation("CheckQuestCondition", &QuestClientC::CheckQuestCondition);
}

QuestStatC* QuestClientC::PlayerQuests() {
  return ReferencedPart<QuestStatC>(*this, player, "player", questsMissingLogged_);
}

// ---- the talk area ----

void QuestClientC::OnTriggerEnter(st::Collider& other) {
  if (!trigger || !talkarea::IsPlayerBody(other)) return;
  s = 0;
  player = &other.object();
  if (QuestStatC* quests = PlayerQuests()) acceptQuest = quests->CheckQuestSlot(questId);
  enter = true;
  thisActive = true;
}

void QuestClientC::OnTriggerExit(st::Collider& other) {
  // Only the player's leaving ends the talk; a creature wandering out of the area does not.
  if (!trigger || !talkarea::IsPlayerBody(other)) return;
  s = 0;
  enter = false;
  showGui = false;
  engine().SetTimeScale(1);
  engine().input().SetCursorLocked(false);
  thisActive = false;
  showError = false;
}

void QuestClientC::Update() {
  const bool listening = enter && thisActive && !showError;
  if (listening && (showGui || engine().timeScale() != 0) && talkarea::TakeTalkKey(engine()))
    NextPage();
}

// ---- the conversation ----

void QuestClientC::NextPage() {
  QuestStatC* quests = PlayerQuests();
  if (!quests) return;
  // A conversation starts only while the game runs, never over another paused screen.
  if (!showGui && engine().timeScale() == 0) return;
  // Whether the quest is taken is asked again as each conversation starts: the player may have
  // given it up in the quest log while standing here.
  if (s == 0) acceptQuest = quests->CheckQuestSlot(questId);
  if (quests->HandedIn(questId)) {
    Page(alreadyFinishText);
    TalkOnly();
    engine().log().Write("Already Clear");
  } else if (!acceptQuest) {
    Page(talkText);
    TakeQuest();
  } else if (quests->CheckQuestProgress(questId) >= quests->FinishProgress(questId)) {
    Page(finishQuestText);
    FinishQuest();
  } else {
    Page(ongoingQuestText);
    TalkOnly();
  }
}

void QuestClientC::Page(const std::vector<std::string>& list) {
  textLength = static_cast<int32_t>(list.size());
  if (s >= 0 && s < textLength) showText = list[static_cast<size_t>(s)];
  ++s;
}

void QuestClientC::TalkOnly() {
  if (s <= textLength) Talking();
  else EndTalk();
}

void QuestClientC::TakeQuest() {
  if (s <= textLength) {
    Talking();
    return;
  }
  StartRoutine(AcceptQuest());
  EndTalk();
}

void QuestClientC::FinishQuest() {
  if (s <= textLength) {
    Talking();
    return;
  }
  if (QuestStatC* quests = PlayerQuests()) HandIn(*quests);
  EndTalk();
}

void QuestClientC::EndTalk() {
  showGui = false;
  engine().SetTimeScale(1);
  engine().input().SetCursorLocked(false);
  s = 0;
}

void QuestClientC::HandIn(QuestStatC& quests) {
  QuestDataC* data = ReferencedPart<QuestDataC>(*this, questData, "questData", dataMissingLogged_);
  if (!data) return;
  // Marked handed in together with the rewards, so nothing can give them a second time.
  data->QuestClear(questId, *player);
  quests.Clear(questId);
  engine().log().Write("Clear");
  questFinish = true;
}

void QuestClientC::Talking() {
  if (!enter) return;
  engine().SetTimeScale(0);
  engine().input().SetCursorLocked(false);
  showGui = true;
}

void QuestClientC::CloseTalk() {
  showGui = false;
  engine().SetTimeScale(1);
  engine().input().SetCursorLocked(false);
  s = 0;
}

st::Routine QuestClientC::AcceptQuest() {
  QuestStatC* quests = PlayerQuests();
  if (!quests) co_return;
  if (quests->AddQuest(questId)) {
    const uint32_t error = ++errors_;
    showError = true;
    co_await st::Seconds{kErrorSeconds};
    // An error box shown again meanwhile keeps its full second.
    if (error == errors_) showError = false;
    co_return;
  }
  acceptQuest = quests->CheckQuestSlot(questId);
  if (!sendMsgWhenTakeQuest.empty()) object().SendMessage(sendMsgWhenTakeQuest);
}

void QuestClientC::CheckQuestCondition() {
  if (!player) player = engine().FindWithTag("Player");
  QuestStatC* quests = PlayerQuests();
  // Only an active quest that is complete: one not taken reads as progress 0, which would
  // otherwise count as complete for a quest that needs nothing, and pay again on every call.
  if (!quests || !quests->CheckQuestSlot(questId)) return;
  if (quests->CheckQuestProgress(questId) >= quests->FinishProgress(questId)) HandIn(*quests);
}

bool QuestClientC::ActivateQuest(st::SceneObject& p) {
  player = &p;
  if (QuestStatC* quests = PlayerQuests()) acceptQuest = quests->CheckQuestSlot(questId);
  thisActive = false;
  trigger = false;
  NextPage();
  return questFinish;
}

// ---- the screen ----

void QuestClientC::OnGUI() {
  if (!player) return;
  st::Gui& gui = engine().gui();
  gui.skin = &skin;
  const float h = static_cast<float>(gui.screenHeight());
  // Driven by a QuestTriggerC, the trigger's own prompt stands for this one.
  if (enter && trigger && !Speaking() &&
      talkarea::PromptButton(engine(), talkarea::PromptRect(gui), button.get()))
    NextPage();
  if (!showError && !(showGui && s <= textLength)) return;
  gui.DrawTexture({80, h - 255, 615, 220}, textWindow.get());
  if (showError) {
    gui.Label({125, h - 220, 500, 200}, errorLog, textStyle);
    if (gui.Button({590, h - 100, 80, 30}, "OK")) showError = false;
    return;
  }
  gui.Label({125, h - 220, 500, 200}, showText, textStyle);
  if (gui.Button({590, h - 100, 80, 30}, "Next")) NextPage();
}

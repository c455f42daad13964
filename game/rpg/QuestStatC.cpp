/*
 * Keeps two records that must agree: questProgress, indexed by quest id, and questSlot, which
 * holds the ids now active. AddQuest fills a free slot, Progress counts only while the id sits in
 * a slot, and Clear or Cancel empties the slot and calls SortQuest to close the gap. The quest log
 * draws from the same two lists, while names, descriptions and limits come from the QuestDataC.
 */
#include "game/rpg/QuestStatC.h"

#include <algorithm>

#include "game/rpg/PausingWindow.h"
#include "game/rpg/QuestDataC.h"
#include "game/rpg/ReferencedPart.h"
#include "game/status/Saturate.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

void QuestStatC::Describe(st::Fields<QuestStatC>& f) {
  f.Field("questDataBase", &QuestStatC::questDataBase)
      .Field("questProgress", &QuestStatC::questProgress)
      .Field("questSlot", &QuestStatC::questSlot)
      .Field("menu", &QuestStatC::menu)
      .Field("skin", &QuestStatC::skin)
      .Operation("AddQuest", &QuestStatC::AddQuest)
      .Operation("Progress", &QuestStatC::Progress)
      .Operation("CheckQuestSlot", &QuestStatC::CheckQuestSlot)
      .Operation("CheckQuestProgress", &QuestStatC::CheckQuestProgress)
      .Operation("Clear", &QuestStatC::Clear)
      .Operation("SortQuest", &QuestStatC::SortQuest)
      .Operation("OnOffMenu", &QuestStatC::OnOffMenu);
}

void QuestStatC::Start() {
  const QuestDataC* data = Database();
  // A list already long enough keeps its stored values; a shorter one is replaced by zeros, so 20
  // entries against 25 quests become 25 entries of 0.
  if (data && questProgress.size() < data->questData.size())
    questProgress.assign(data->questData.size(), 0);
}

void QuestStatC::Update() {
  if (engine().input().GetKeyDown("q")) OnOffMenu();
}

const QuestDataC* QuestStatC::Database() {
  return ReferencedPart<QuestDataC>(*this, questDataBase, "questDataBase", databaseMissingLogged_);
}

int QuestStatC::FinishProgress(int id) {
  const QuestDataC* data = Database();
  if (!data || id < 0 || static_cast<size_t>(id) >= data->questData.size()) return 0;
  return data->questData[static_cast<size_t>(id)].finishProgress;
}

int QuestStatC::StoredProgress(int id) const {
  return Tracks(id) ? questProgress[static_cast<size_t>(id)] : 0;
}

bool QuestStatC::HandedIn(int id) {
  // With a finishProgress of 5, an active quest stops at 5 and one handed in from there holds 15,
  // past the mark of 14. The sum is made in 64 bits so that a large finishProgress cannot
  // overflow.
  return Tracks(id) && int64_t{StoredProgress(id)} >= int64_t{FinishProgress(id)} + 9;
}

// ---- the active list ----

bool QuestStatC::AddQuest(int id) {
  // False covers an unknown id, a quest already active and a success alike; only a full list gives
  // true. Id 0 is refused because 0 marks a free slot.
  if (!Tracks(id)) {
    engine().log().Write("QuestStatC on " + object().path() + ": there is no quest " +
                         std::to_string(id) + " to accept");
    return false;
  }
  // The whole list is looked through first: a list loaded out of order may have a free slot
  // before the one that holds the quest, and the quest must not go in twice.
  if (CheckQuestSlot(id)) {
    engine().log().Write("You Already Accept this Quest");
    return false;
  }
  for (int32_t& slot : questSlot) {
    if (slot != 0) continue;
    slot = id;
    return false;
  }
  engine().log().Write("Full");
  return true;
}

bool QuestStatC::Progress(int id) {
  if (!Tracks(id)) return false;
  bool rose = false;
  int32_t& progress = questProgress[static_cast<size_t>(id)];
  for (size_t k = 0; k < questSlot.size(); ++k) {
    if (questSlot[k] != id) continue;
    // At the limit nothing rises and the result stays false, which QuestProgressiveC relies on to
    // keep its object in the scene.
    if (progress < FinishProgress(id)) {
      ++progress;
      rose = true;
    }
    engine().log().Write("Quest Slot =" + std::to_string(k));
  }
  return rose;
}

bool QuestStatC::CheckQuestSlot(int id) {
  // Free slots hold 0, so without this test id 0 would seem active whenever a slot is free.
  if (id == 0) return false;
  for (int32_t slot : questSlot)
    if (slot == id) return true;
  return false;
}

int QuestStatC::CheckQuestProgress(int id) {
  return CheckQuestSlot(id) ? StoredProgress(id) : 0;
}

void QuestStatC::Clear(int id) {
  if (!Tracks(id)) return;
  for (size_t k = 0; k < questSlot.size(); ++k) {
    if (questSlot[k] != id) continue;
    int32_t& progress = questProgress[static_cast<size_t>(id)];
    // The 10 is added to what is stored, so 5 becomes 15; the sum is made in 64 bits and goes
    // through Saturate before it is stored in 32.
    progress = Saturate(int64_t{progress} + kHandedIn);
    questSlot[k] = 0;
    SortQuest();
    engine().log().Write("Quest Slot =" + std::to_string(k));
  }
}

// Moves the ids forward in one pass and keeps their order: {3, 0, 7, 0, 0} becomes {3, 7, 0, 0,
// 0}. Since next never runs ahead of k, no id is overwritten before it is read.
void QuestStatC::SortQuest() {
  size_t next = 0;
  for (size_t k = 0; k < questSlot.size(); ++k) {
    if (questSlot[k] < 1) continue;
    const int32_t id = questSlot[k];
    // Emptied before the write because next may equal k; the other way round, the id just placed
    // would be wiped.
    questSlot[k] = 0;
    questSlot[next++] = id;
  }
}

void QuestStatC::Cancel(int slot) {
  const int id = questSlot[static_cast<size_t>(slot)];
  if (Tracks(id)) questProgress[static_cast<size_t>(id)] = 0;
  questSlot[static_cast<size_t>(slot)] = 0;
  SortQuest();
}

// ---- the quest log ----

void QuestStatC::OnOffMenu() {
  st::Input& input = engine().input();
  const bool wasOpen = menu;
  // Toggle's answer decides the state. If the log was closed and stays closed, neither branch
  // below runs and the cursor is left alone.
  menu = pausingwindow::Toggle(engine(), menu);
  if (menu) {
    cursorWasLocked_ = input.cursorLocked();
    input.SetCursorLocked(false);
  } else if (wasOpen) {
    // The cursor goes back to how the log found it.
    input.SetCursorLocked(cursorWasLocked_);
  }
}

void QuestStatC::OnGUI() {
  if (!menu) return;
  st::Gui& gui = engine().gui();
  gui.skin = &skin;
  gui.Box({260, 140, 280, 385}, "Quest Log");
  if (gui.Button({490, 142, 30, 30}, "X")) OnOffMenu();
  if (const QuestDataC* data = Database()) QuestLog(*data);
}

void QuestStatC::QuestLog(const QuestDataC& data) {
  st::Gui& gui = engine().gui();
  // lines_ has kActiveSlots entries, so rows of a longer questSlot must not reach ProgressLine.
  const int rows = std::min<int>(kActiveSlots, static_cast<int>(questSlot.size()));
  for (int k = 0; k < rows; ++k) {
    const int id = questSlot[static_cast<size_t>(k)];
    if (id <= 0 || static_cast<size_t>(id) >= data.questData.size()) continue;
    const QuestDataC::Quest& quest = data.questData[static_cast<size_t>(id)];
    const float y = 60.0f * k;
    gui.Label({275, 185 + y, 280, 40}, quest.questName);
    gui.Label({275, 210 + y, 280, 40},
              ProgressLine(k, quest.description, StoredProgress(id), quest.finishProgress));
    // A quest given up here can be taken again from its giver, from the start.
    if (gui.Button({450, 195 + y, 64, 32}, "Cancel")) Cancel(k);
  }
}

// The reference points into lines_ and holds until this row is built again. A description "Hunt"
// at 2 of 5 gives "Hunt (2 / 5)".
const std::string& QuestStatC::ProgressLine(int slot, const std::string& description,
                                            int progress, int finish) {
  Line& line = lines_[static_cast<size_t>(slot)];
  const int id = questSlot[static_cast<size_t>(slot)];
  const bool current = line.id == id && line.progress == progress && line.finish == finish &&
                       line.description == description;
  if (current) return line.text;
  line.id = id;
  line.progress = progress;
  line.finish = finish;
  line.description = description;
  line.text.assign(description);
  line.text.append(" (").append(std::to_string(progress)).append(" / ");
  line.text.append(std::to_string(finish)).append(")");
  return line.text;
}

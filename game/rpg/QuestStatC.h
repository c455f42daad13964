// QuestStatC: the player's quests: the progress of every quest of the quest list, the active
// quests (at most five, packed to the front), and the quest log, a window that pauses the game
// and lets the player give up an active quest.
//
// A quest's progress runs from 0 to its finishProgress while it is active; handing it in adds 10,
// so a stored value of finishProgress + 9 or more marks a quest finished and handed in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"

class QuestDataC;

class QuestStatC : public st::Component {
 public:
  ST_COMPONENT(QuestStatC)
  static void Describe(st::Fields<QuestStatC>& f);

  static constexpr int kHandedIn = 10;  // added to a quest's progress when it is handed in
  static constexpr int kActiveSlots = 5;

  st::Ref<st::SceneObject> questDataBase;  // carries the QuestDataC
  std::vector<int32_t> questProgress = std::vector<int32_t>(20);  // by quest id
  std::vector<int32_t> questSlot = std::vector<int32_t>(kActiveSlots);  // active ids; 0 free
  bool menu = false;  // the quest log is open
  st::GuiSkin skin;   // the look of the log

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Accepts quest `id`; true when the list is full and it was not added.
  bool AddQuest(int id);
  // Raises the progress of active quest `id` by one, never past its finishProgress; true when
  // it rose.
  bool Progress(int id);
  bool CheckQuestSlot(int id);
  // The progress of active quest `id`; 0 when it is not active.
  int CheckQuestProgress(int id);
  // Marks quest `id` handed in and takes it off the active list.
  void Clear(int id);
  void SortQuest();
  void OnOffMenu();

  // The stored progress of any quest (handed in or not); 0 for an id without a place.
  int StoredProgress(int id) const;
  // The quest's finishProgress in the quest list; 0 without the list or the quest.
  int FinishProgress(int id);
  // Handed in before: the stored progress reached finishProgress + 9.
  bool HandedIn(int id);
  const QuestDataC* Database();

 private:
  bool Tracks(int id) const {
    return id > 0 && static_cast<size_t>(id) < questProgress.size();
  }
  void QuestLog(const QuestDataC& data);
  void Cancel(int slot);
  const std::string& ProgressLine(int slot, const std::string& description, int progress,
                                  int finish);

  // The details line of each log row, built again only when its quest or progress changes.
  struct Line {
    int32_t id = -1, progress = 0, finish = 0;
    std::string description, text;
  };
  std::array<Line, kActiveSlots> lines_;
  bool databaseMissingLogged_ = false;
  bool cursorWasLocked_ = false;  // the cursor's lock when the log opened
};

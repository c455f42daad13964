// gameplay: the mission controller of a level scene (timer, score, points bar, result panels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/missions/LevelDiscription.h"
#include "host/reflect/Fields.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

class gameplay : public st::Component {
 public:
  ST_COMPONENT(gameplay)
  static void Describe(st::Fields<gameplay>& f);
  // Registers the class-wide flags with st::ClassStates(), with a reset to the values below.
  static void RegisterClassState();

  // Points one smash is worth, in the preferences store's "Totalscore".
  static constexpr int kSmashPoints = 30;

  std::vector<LevelDiscription> levels;             // indexed by level number
  std::vector<st::Ref<st::SceneObject>> Player;     // one creature per selectable creature
  std::vector<st::Ref<st::SceneObject>> PlayerPos;  // 0: village start, 1: city start
  std::vector<st::Template> CityCivilion;
  std::vector<st::Ref<st::SceneObject>> CityPos;
  std::vector<st::Ref<st::SceneObject>> VillagePos;
  std::vector<st::Template> Animals;
  std::vector<st::Ref<st::SceneObject>> AnimalsPos;
  std::vector<st::Template> villalgeCivilion;
  st::Ref<st::SceneObject> police;  // shown from level 2 on
  st::Ref<st::Image> Bar;           // fill amount is the mission progress
  st::Ref<st::SceneObject> SuccessPanel;
  st::Ref<st::SceneObject> FailedPanel;
  st::Ref<st::SceneObject> ratePanel;
  st::Ref<st::Text> score;
  st::Ref<st::Text> totalTime;
  st::Ref<st::Text> TotalEnemytxt;
  st::Ref<st::SceneObject> pausePanel;
  st::Ref<st::SceneObject> instPanl;
  st::Ref<st::Text> inst_Text;

  int32_t Score = 0;  // "Totalscore" as read this frame
  int32_t CurLev = 0;
  int32_t sec = 0;   // whole seconds left at the last countdown step
  float temp = 150;  // seconds left
  bool completed = false;

  // The only channel from the smash handler, the characters' deaths and the ragdolls.
  static inline bool Collision_Tri = false;
  static inline bool LevelFailedTrigger = false;
  static inline bool LevelCompletedTrigger = false;
  static inline int32_t enemyCount = 0;  // after success, a latch holding 1
  static inline st::Ref<gameplay>
      ins;  // the controller of the running level; empty once it is gone

  void Awake() override;
  void Update() override;

  // Buttons of the level's panels.
  void PlayGame();
  void Pause();
  void Resume();
  void NextLevel();
  void RestartLevel();
  void Home();
  void Now();
  void more();
  void Later();

  void MarkLevelCompleted();
  st::Routine MissionCompleted();
  st::Routine MissionFailed();
  void TimeScale();  // freezes the game

  // Counts `temp` down by this frame's time and formats `seconds` as [HH:]MM:SS.
  std::string convertToHHMMSS(float seconds);
  static std::string doubleDigitFormat(uint32_t num);

 private:
  const LevelDiscription* row() const;      // the running level's row; null when the table lacks it
  st::SceneObject* ChosenCreature() const;  // null when `Player` has no such element
  void ActivateChosenCreature();            // logs when there is none to activate
  void Scatter();
  void OpenStorePage();

  // A level ends once: the first result started holds, the other never follows.
  enum class Outcome { Open, Succeeded, Failed };
  // Takes `outcome` as the level's result; false when it already has one.
  bool Decide(Outcome outcome);

  bool timeUp_ = false;  // the failure for running out of time starts only once
  Outcome outcome_ = Outcome::Open;
};

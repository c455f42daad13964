// The mission controller: time text, set-up by level number, the per-frame step, the result
// routines and the panel buttons.
#include <gtest/gtest.h>

#include "game/missions/inappurchase.h"
#include "host/prefs/Prefs.h"
#include "host/ui/Text.h"
#include "tests/VecMatchers.h"
#include "tests/missions/MissionTestSupport.h"

namespace {

using namespace missiontest;

// Pads to two digits but never cuts: 9 becomes "09" and 123 stays "123".
TEST(GameplayTimeText, DoubleDigitFormat) {
  struct Case {
    uint32_t num;
    const char* text;
  } cases[] = {{0, "00"}, {9, "09"}, {10, "10"}, {59, "59"}, {123, "123"}};
  for (const Case& c : cases) EXPECT_EQ(gameplay::doubleDigitFormat(c.num), c.text) << c.num;
}

// Hours appear only from 3600 seconds on: 3725 is 1 hour, 2 minutes and 5 seconds, so "01:02:05",
// while 150 gives "02:30". Fractions are dropped, not rounded (59.5 gives "00:59"), and a negative
// time reads as zero.
TEST_F(MissionTest, TimeTextFormats) {
  gameplay& mission = Play(0);
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{150, "02:30"},   {59, "00:59"}, {0, "00:00"},       {3725, "01:02:05"},
               {60, "01:00"},    {9, "00:09"},  {3600, "01:00:00"}, {36000, "10:00:00"},
               {59.5f, "00:59"}, {-1, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(mission.convertToHHMMSS(c.seconds), c.text) << c.seconds;
}

// People are checked against a range and animals against an exact count. Levels 5 and 6 have
// neither and start the creature at (1, 0, 1) instead of 50 units along x.
TEST_F(MissionTest, SetUpPlacesTheCreatureAndScattersByLevel) {
  struct Case {
    int level;
    st::Vec3 start;
    int minPeople, maxPeople, animals;
    bool police;
  } cases[] = {
      {0, {50, 0, 0}, 9, 13, 0, false}, {1, {50, 0, 0}, 9, 13, 0, false},
      {2, {50, 0, 0}, 9, 13, 0, true},  {4, {50, 0, 0}, 9, 13, 0, true},
      {5, {1, 0, 1}, 0, 0, 0, true},    {6, {1, 0, 1}, 0, 0, 0, true},
      {7, {-50, 0, 0}, 6, 8, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    gameplay& mission = Play(c.level);
    EXPECT_EQ(mission.CurLev, c.level);
    EXPECT_EQ(mission.temp, mission.levels[static_cast<size_t>(c.level)].TimeCount);
    EXPECT_EQ(gameplay::enemyCount, mission.levels[static_cast<size_t>(c.level)].TotalEnemies);
    // The static instance must follow the newest mission; one left from the previous row would
    // fail here.
    EXPECT_EQ(gameplay::ins.get(), &mission);
    st::SceneObject& creature = *engine->FindByPath("Creature");
    EXPECT_TRUE(creature.activeSelf());
    EXPECT_TRUE(st::VecNear(creature.transform().position(), c.start));
    auto people = static_cast<int>(engine->FindAllWithTag("innocent").size());
    EXPECT_GE(people, c.minPeople);
    EXPECT_LE(people, c.maxPeople);
    EXPECT_EQ(engine->FindAllWithTag("Enemy").size(), static_cast<size_t>(c.animals));
    EXPECT_EQ(Shown("Police"), c.police);
    EXPECT_TRUE(Shown("Canvas/Instructions"));
    EXPECT_EQ(TextOf("Canvas/Instructions/Text"),
              mission.levels[static_cast<size_t>(c.level)].instruction);
    EXPECT_FALSE(Shown("Canvas/Success"));
    EXPECT_FALSE(Shown("Canvas/Failed"));
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
  }
}

// One smash adds 30 points, so the score goes from 100 to 130 and the bar fills by 30 / 120 =
// 0.25.
TEST_F(MissionTest, ASmashIsThirtyPointsAndOneBarStep) {
  // Set-up clears the two result flags but leaves the collision flag up, so a smash raised before
  // the level is counted in its first frame.
  gameplay::Collision_Tri = true;  // raised before the level, in a menu scene
  gameplay::LevelFailedTrigger = true;
  gameplay::LevelCompletedTrigger = true;
  Play(0);  // Total_points 120: a step is a quarter of the bar
  EXPECT_TRUE(gameplay::Collision_Tri);
  EXPECT_FALSE(gameplay::LevelFailedTrigger);
  EXPECT_FALSE(gameplay::LevelCompletedTrigger);
  engine->prefs().SetInt("Totalscore", 100);

  engine->Frame(kFrame);
  EXPECT_EQ(engine->prefs().GetInt("Totalscore"), 130);
  EXPECT_FLOAT_EQ(BarFill(), 0.25f);
  EXPECT_FALSE(gameplay::Collision_Tri);
  // The score text is a frame behind the stored score: it still shows 100 here, and 130 after the
  // next frame.
  EXPECT_EQ(TextOf("Canvas/Score"), "100");
  EXPECT_EQ(TextOf("Canvas/Time"), "00:00");  // the previous whole second, still 0

  gameplay::enemyCount = 1;
  engine->Frame(kFrame);
  EXPECT_EQ(TextOf("Canvas/Score"), "130");
  EXPECT_EQ(TextOf("Canvas/Time"), "02:29");
  EXPECT_EQ(TextOf("Canvas/Enemies"), "2");  // level 0 keeps the set-up text
  // The collision flag was used up in the first frame, so a second frame adds neither points nor
  // bar.
  EXPECT_EQ(engine->prefs().GetInt("Totalscore"), 130);
  EXPECT_FLOAT_EQ(BarFill(), 0.25f);
}

// Reaches the two conditions one at a time: no targets left with an empty bar first, then the
// smash that fills the bar.
TEST_F(MissionTest, SuccessNeedsAFullBarAndNoTargetsLeft) {
  gameplay& mission = Play(2);  // one target; one smash fills the bar
  engine->Frame(kFrame);
  EXPECT_EQ(TextOf("Canvas/Enemies"), "1");

  gameplay::enemyCount = 0;  // every target down, bar still empty: the clock stops
  engine->Frame(kFrame);
  float stopped = mission.temp;
  std::string shownTime = TextOf("Canvas/Time");
  // Two more seconds would lower the clock if it still ran; an equal temp proves it stands still
  // while the bar is not full.
  Run(2);
  EXPECT_EQ(mission.temp, stopped);
  EXPECT_EQ(TextOf("Canvas/Time"), shownTime);
  EXPECT_EQ(TextOf("Canvas/Enemies"), "0");
  EXPECT_FALSE(Shown("Canvas/Success"));

  gameplay::Collision_Tri = true;
  engine->Frame(kFrame);
  // Winning sets the count back to 1, so the condition of no targets left no longer holds in the
  // following frames. That is also why the enemies text reads 1 at the end.
  EXPECT_EQ(gameplay::enemyCount, 1);  // the latch
  // The panel and the completion mark come together, between 0.75 and 1.25 seconds after the win.
  // Time freezes later, between 2.75 and 3.75 seconds after it.
  Run(0.75f);
  EXPECT_FALSE(Shown("Canvas/Success"));
  EXPECT_FALSE(engine->levels().IsCompleted("Level 2"));
  Run(0.5f);
  EXPECT_TRUE(Shown("Canvas/Success"));
  EXPECT_TRUE(engine->levels().IsCompleted("Level 2"));
  EXPECT_TRUE(mission.completed);
  EXPECT_EQ(TextOf("Canvas/Enemies"), "1");
  Run(1.5f);
  EXPECT_EQ(engine->timeScale(), 1);
  Run(1);
  EXPECT_EQ(engine->timeScale(), 0);
  EXPECT_FALSE(Shown("Canvas/Failed"));
}

// The clock text trails by a frame, so the first frame still shows "00:00" and the second "00:01"
// for a little under 2 seconds.
TEST_F(MissionTest, RunningOutOfTimeFails) {
  gameplay& mission = Play(1);  // 2 seconds, 3 targets
  engine->Frame(kFrame);
  EXPECT_EQ(TextOf("Canvas/Time"), "00:00");
  engine->Frame(kFrame);
  EXPECT_EQ(TextOf("Canvas/Time"), "00:01");
  // The time is over by now, but the failure panel has a delay of its own and is not up yet.
  Run(2.5f);
  EXPECT_LE(mission.temp, 0);
  EXPECT_EQ(TextOf("Canvas/Time"), "00:00");
  EXPECT_FALSE(Shown("Canvas/Failed"));
  Run(1);
  EXPECT_TRUE(Shown("Canvas/Failed"));
  EXPECT_EQ(engine->timeScale(), 1);
  // The panel opens while time still runs; the freeze follows within the next two seconds.
  Run(2);
  EXPECT_EQ(engine->timeScale(), 0);
  EXPECT_FALSE(Shown("Canvas/Success"));
  EXPECT_FALSE(engine->levels().IsCompleted("Level 1"));
}

// A death starts the same delayed failure as running out of time. The pause then falls inside that
// delay.
TEST_F(MissionTest, ThePlayersDeathFailsAndPauseHoldsTheResult) {
  gameplay& mission = Play(0);
  engine->Frame(kFrame);
  gameplay::LevelFailedTrigger = true;
  engine->Frame(kFrame);
  // The frame takes the flag down, so one death is handled once.
  EXPECT_FALSE(gameplay::LevelFailedTrigger);

  mission.Pause();
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(engine->timeScale(), 0);
  float held = mission.temp;
  // Two seconds is longer than the delay before the panel. With a time scale of 0 neither the
  // clock nor that delay moves on.
  Run(2);
  EXPECT_EQ(mission.temp, held);
  EXPECT_FALSE(Shown("Canvas/Failed"));

  mission.Resume();
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(engine->timeScale(), 1);
  // After Resume the rest of the delay runs out and the panel appears, so the pause postponed the
  // result without losing it.
  Run(1.25f);
  EXPECT_TRUE(Shown("Canvas/Failed"));
  Run(2);
  EXPECT_EQ(engine->timeScale(), 0);
  EXPECT_FALSE(Shown("Canvas/Success"));
}

TEST_F(MissionTest, TheFirstResultHolds) {
  // Level 1: 3 targets and 2 seconds. Each row decides the level one way, then meets what
  // would decide it again or the other way before the freeze.
  enum Event { Win, Takedown, Death, TimeUp };
  struct Case {
    const char* what;
    Event first, second;
    bool success;
    const char* enemiesText;
  };
  // The enemies text tells the paths apart. A win sets the count from 0 to 1, so it ends as "1",
  // or as "0" when a further takedown lowers it. After a failure the later win is not acted on, so
  // the 0 it wrote stays.
  const Case cases[] = {
      {"won, then the time runs out before the freeze", Win, TimeUp, true, "1"},
      {"won, then one more takedown", Win, Takedown, true, "0"},
      {"won, then the creature dies", Win, Death, true, "1"},
      {"the creature died, then the goal is reached", Death, Win, false, "0"},
      {"the time ran out, then the goal is reached", TimeUp, Win, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Static class state outlives a level, so it is reset to keep one row's flags and counts out
    // of the next.
    st::ClassStates().ResetAll();
    gameplay& mission = Play(1);
    engine->Frame(kFrame);
    for (Event event : {c.first, c.second}) {
      switch (event) {
        case Win:  // a full bar with every target down
          // Fills the bar directly, which reaches the goal without a smash and without touching
          // the score.
          engine->FindByPath("Canvas/Bar")->GetComponent<st::Image>()->SetFillAmount(1);
          gameplay::enemyCount = 0;
          break;
        case Takedown:  // as StatusC.Death lowers the counter
          // The check for 0 keeps the counter from going below zero.
          if (gameplay::enemyCount != 0) --gameplay::enemyCount;
          break;
        case Death:
          gameplay::LevelFailedTrigger = true;
          break;
        case TimeUp:
          mission.temp = 0;
          break;
      }
      // Each event gets a frame of its own, so the first has decided the level before the second
      // arrives.
      engine->Frame(kFrame);
    }
    Run(1.25f);
    EXPECT_EQ(Shown("Canvas/Success"), c.success);
    EXPECT_EQ(Shown("Canvas/Failed"), !c.success);
    EXPECT_EQ(engine->levels().IsCompleted("Level 1"), c.success);
    EXPECT_EQ(TextOf("Canvas/Enemies"), c.enemiesText);
    // Runs past the freeze and checks both panels again, since a second result could also show up
    // late.
    Run(2);
    EXPECT_EQ(engine->timeScale(), 0);
    EXPECT_EQ(Shown("Canvas/Success"), c.success);
    EXPECT_EQ(Shown("Canvas/Failed"), !c.success) << "the other panel never follows";
  }
}

// Covers both ends of a list with one creature: 1 is just past the end and -1 lies before the
// start. In both cases the creature stays hidden and the level is still set up.
TEST_F(MissionTest, ChosenCreatureOutsideTheListIsLogged) {
  struct Case {
    int index;
    const char* log;
  } cases[] = {{1, "the chosen creature 1 is not in Player, which has 1 creatures"},
               {-1, "the chosen creature -1 is not in Player"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    st::ClassStates().ResetAll();
    // The choice is set after the reset, which would wipe it, and before Play, whose set-up reads
    // it.
    inappurchase::index = c.index;
    Play(0);
    EXPECT_TRUE(engine->log().Contains(c.log));
    EXPECT_FALSE(engine->FindByPath("Creature")->activeSelf());
  }
}

// Here the scene is loaded by file path and not by a name from the build list. Restart must find
// that same file again, with exactly one more load and no load error.
TEST_F(MissionTest, RestartReloadsALevelLoadedFromItsFile) {
  st::EngineOptions options;
  options.contentDir = content.path();
  engine = std::make_unique<st::Engine>(options);
  // The level is chosen before the load, so it is in place when the scene's components come up.
  engine->levels().SetCurrent("3");
  auto loaded = engine->LoadSceneNow(st::coretest::SceneFixture("missions_level.json"));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  uint64_t loads = engine->sceneLoads();
  engine->FindByPath("Mission")->GetComponent<gameplay>()->RestartLevel();
  engine->Frame(kFrame);
  EXPECT_EQ(engine->sceneLoads(), loads + 1);
  EXPECT_EQ(engine->sceneName(), "MissionLevel");
  EXPECT_FALSE(engine->log().Contains("Scene load failed"));
}

// Each row presses one button through a member pointer and states its full effect, including what
// must not happen, such as a completion mark from any button but NextLevel.
TEST_F(MissionTest, PanelButtons) {
  struct Case {
    const char* name;
    void (gameplay::*press)();
    const char* sceneAfter;
    bool reloads, timeRuns, completes, opensStore, rateShown, instructionsShown;
  } cases[] = {
      {"PlayGame", &gameplay::PlayGame, "MissionLevel", false, true, false, false, true, false},
      {"NextLevel", &gameplay::NextLevel, "MissionMenu", true, true, true, false, true, true},
      {"RestartLevel", &gameplay::RestartLevel, "MissionLevel", true, false, false, false, true,
       true},
      {"Home", &gameplay::Home, "MissionMenu", true, false, false, false, true, true},
      {"Now", &gameplay::Now, "MissionLevel", false, false, false, true, false, true},
      {"more", &gameplay::more, "MissionLevel", false, false, false, true, true, true},
      {"Later", &gameplay::Later, "MissionLevel", false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameplay& mission = Play(3);
    // Shows the rate panel first, so a button that closes it can be told from one that leaves it
    // alone.
    engine->FindByPath("Canvas/Rate")->SetActive(true);
    engine->SetTimeScale(0);  // pressed on a frozen result screen
    uint64_t loads = engine->sceneLoads();
    (mission.*c.press)();
    // The panels are compared straight after the press and only when the scene stays; a requested
    // load replaces them at the next frame.
    if (!c.reloads) {
      EXPECT_EQ(Shown("Canvas/Rate"), c.rateShown);
      EXPECT_EQ(Shown("Canvas/Instructions"), c.instructionsShown);
    }
    // Read before the frame, so this is the button's own doing: only PlayGame and NextLevel set
    // time running again.
    EXPECT_EQ(engine->timeScale(), c.timeRuns ? 1 : 0);
    engine->Frame(kFrame);
    EXPECT_EQ(engine->sceneName(), c.sceneAfter);
    EXPECT_EQ(engine->sceneLoads(), loads + (c.reloads ? 1 : 0));
    // NextLevel marks Level 3 as completed, yet the next row expects no mark, so the rows rely on
    // Play starting from clean progress.
    EXPECT_EQ(engine->levels().IsCompleted("Level 3"), c.completes);
    EXPECT_EQ(engine->openedUrls(),
              c.opensStore ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
  }
}

}  // namespace

// The player's quests: accepting into the five slots, progress that stops at the quest's
// finishProgress, handing in, giving up in the quest log, and the log's window and keys.
#include <gtest/gtest.h>

#include "tests/rpg/QuestTestSupport.h"

namespace {

using rpgtest::Village;
using Kind = st::GuiDrawCommand::Kind;
using Slots = std::vector<int32_t>;

TEST(QuestStatTest, AcceptingTakesTheFirstFreeSlotOnce) {
  struct Case {
    const char* what;
    Slots before;
    int id;
    // What AddQuest returns: true only for a full list. False therefore does not mean the quest
    // was taken, as a repeated quest and an unknown id give false too.
    bool full;
    Slots after;
    const char* logged;
  };
  // The case with a gap matters for the order of the search: the whole list has to be checked for
  // the quest before a free slot is used, or {0, 2} would become {2, 2}.
  const Case cases[] = {
      {"into an empty list", {0, 0, 0, 0, 0}, 2, false, {2, 0, 0, 0, 0}, nullptr},
      {"after the others", {1, 3, 0, 0, 0}, 2, false, {1, 3, 2, 0, 0}, nullptr},
      {"already active", {1, 2, 0, 0, 0}, 2, false, {1, 2, 0, 0, 0},
       "You Already Accept this Quest"},
      {"a loaded list with a gap before the quest", {0, 2, 0, 0, 0}, 2, false, {0, 2, 0, 0, 0},
       "You Already Accept this Quest"},
      {"a sixth quest", {1, 2, 3, 5, 6}, 7, true, {1, 2, 3, 5, 6}, "Full"},
      {"id 0 is no quest", {0, 0, 0, 0, 0}, 0, false, {0, 0, 0, 0, 0}, nullptr},
      {"an id past the quest list", {0, 0, 0, 0, 0}, 40, false, {0, 0, 0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Village village;
    // The list is written directly, which allows gaps and combinations that accepting quests one
    // by one would not leave.
    village.quests->questSlot = c.before;
    EXPECT_EQ(village.quests->AddQuest(c.id), c.full);
    EXPECT_EQ(village.quests->questSlot, c.after);
    if (c.logged) {
      EXPECT_TRUE(village.Logged(c.logged));
    }
  }
}

TEST(QuestStatTest, ProgressStopsAtFinishProgressAndHandingInAddsTen) {
  Village village;
  QuestStatC& quests = *village.quests;
  // A quest's id is its index here, so nine entries cover ids 0 to 8, and entry 0 belongs to no
  // quest.
  EXPECT_EQ(quests.questProgress.size(), 9u) << "made as long as the quest list";
  EXPECT_FALSE(quests.Progress(1)) << "not taken";
  EXPECT_EQ(quests.questProgress[1], 0);
  quests.AddQuest(1);  // finishProgress 3
  // Progress tells whether the count rose, so a caller can keep a pick-up that was not needed.
  // With a finishProgress of 3 the fourth and fifth calls return false and the count stays at 3.
  const bool rose[] = {true, true, true, false, false};
  for (size_t k = 0; k < std::size(rose); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(quests.Progress(1), rose[k]);
    EXPECT_EQ(quests.CheckQuestProgress(1), std::min<int>(static_cast<int>(k) + 1, 3));
  }
  EXPECT_TRUE(village.Logged("Quest Slot =0"));
  quests.AddQuest(2);
  // Quest 2 is taken first so that the hand-in has something to move: it goes from the second slot
  // to the first.
  quests.Clear(1);
  EXPECT_EQ(quests.questProgress[1], 13);
  EXPECT_EQ(quests.questSlot, (Slots{2, 0, 0, 0, 0}));
  // A quest that is not active reports 0, even though its stored value is 13. Whether it was
  // handed in has to be asked through HandedIn.
  EXPECT_EQ(quests.CheckQuestProgress(1), 0);
  EXPECT_TRUE(quests.HandedIn(1));
  EXPECT_FALSE(quests.Progress(1));
  EXPECT_FALSE(quests.HandedIn(2));
}

TEST(QuestStatTest, TheLogListsTheActiveQuestsWithTheirProgress) {
  Village village;
  QuestStatC& quests = *village.quests;
  quests.AddQuest(1);
  quests.AddQuest(2);
  quests.Progress(1);
  quests.Progress(1);
  village.engine.input().SetCursorLocked(true);
  village.Key("q");
  ASSERT_TRUE(quests.menu);
  EXPECT_EQ(village.engine.timeScale(), 0);
  EXPECT_FALSE(village.engine.input().cursorLocked());
  EXPECT_EQ(village.TextAt(Kind::Box, {260, 140, 280, 385}), "Quest Log");
  // Rows are 60 apart: the name at y 185 and 245, the description 25 below it, and the cancel
  // button 10 below the name's top.
  EXPECT_EQ(village.TextAt(Kind::Label, {275, 185, 280, 40}), "Wolf Hunt");
  EXPECT_EQ(village.TextAt(Kind::Label, {275, 210, 280, 40}), "Defeat the wolves. (2 / 3)");
  EXPECT_EQ(village.TextAt(Kind::Label, {275, 245, 280, 40}), "Herbs");
  EXPECT_EQ(village.TextAt(Kind::Label, {275, 270, 280, 40}), "Gather herbs. (0 / 2)");
  const auto buttons = village.Buttons();
  // One close button and one "Cancel" for each active quest; the three empty slots draw none.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0], std::make_pair(std::string("X"), st::Rect{490, 142, 30, 30}));
  EXPECT_EQ(buttons[1], std::make_pair(std::string("Cancel"), st::Rect{450, 195, 64, 32}));
  EXPECT_EQ(buttons[2], std::make_pair(std::string("Cancel"), st::Rect{450, 255, 64, 32}));

  village.Click({515, 157});  // "X"
  EXPECT_FALSE(quests.menu);
  EXPECT_EQ(village.engine.timeScale(), 1);
  // The cursor was locked before the log opened, so closing has to lock it again and not leave it
  // free.
  EXPECT_TRUE(village.engine.input().cursorLocked()) << "as the log found it";
}

TEST(QuestStatTest, CancellingInTheLogForgetsTheProgressAndPacksTheList) {
  Village village;
  QuestStatC& quests = *village.quests;
  quests.questSlot = {3, 7, 8, 0, 0};
  // Quest 7 gets some progress first, so that the reset to 0 can be seen.
  quests.questProgress[7] = 1;
  village.Key("q");
  village.Click(st::Rect{450, 255, 64, 32}.center());  // the second row: quest 7
  // The quest below moves up, which keeps the active quests together at the front of the list.
  EXPECT_EQ(quests.questSlot, (Slots{3, 8, 0, 0, 0}));
  EXPECT_EQ(quests.questProgress[7], 0);
  EXPECT_TRUE(quests.menu);
  // The log stays open and its second row already shows the quest that moved up, so another click
  // there would cancel quest 8.
  EXPECT_EQ(village.TextAt(Kind::Label, {275, 245, 280, 40}), "Quest 8");
}

TEST(QuestStatTest, TheLogOpensOnlyWhileTheGameRuns) {
  Village village;
  village.engine.SetTimeScale(0);  // another screen paused the game
  village.Key("q");
  EXPECT_FALSE(village.quests->menu);
  // The key must leave the scale at 0 as well, or it would end a pause that belongs to another
  // screen.
  EXPECT_EQ(village.engine.timeScale(), 0);
}

}  // namespace

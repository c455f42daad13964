// Quest givers: the offer page by page and accepting on the press after the last page, what
// they say while the quest runs, handing in once for cash, items and experience, the full list,
// leaving mid-talk, and an elder who leads through two givers in turn.
#include <gtest/gtest.h>

#include "game/rpg/SpawnFromQuestC.h"
#include "tests/rpg/QuestTestSupport.h"

namespace {

using rpgtest::Gear;
using rpgtest::Items;
using rpgtest::Village;
using Kind = st::GuiDrawCommand::Kind;
using Slots = std::vector<int32_t>;

// The giver's text box at 1280x720: the text from (125, 500), "Next" at (590, 620).
constexpr st::Rect kText{125, 500, 500, 200};
// The error box has its "OK" at the same place, so this rectangle serves for both.
constexpr st::Rect kNext{590, 620, 80, 30};
// This area is centred on x 640 and contains the middle of kNext, (630, 635), so the prompt and
// the text box must not be drawn together.
constexpr st::Rect kPrompt{510, 600, 260, 80};

// Three pages take four presses: one shows each page and the fourth accepts. That is why other
// tests call Talk(4) to take this quest.
TEST(QuestGiverTest, TheOfferIsPagedAndThePressAfterTheLastPageAccepts) {
  Village village;
  village.WalkTo("Hunter");
  QuestClientC& hunter = *village.At<QuestClientC>("Hunter");
  ASSERT_TRUE(hunter.enter);
  EXPECT_TRUE(village.DrawnAt(Kind::Button, kPrompt)) << "the prompt";
  const char* pages[] = {"Wolves again.", "Three of them.", "Will you help?"};
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    village.Talk();
    EXPECT_TRUE(hunter.showGui);
    EXPECT_EQ(village.engine.timeScale(), 0);
    EXPECT_EQ(village.TextAt(Kind::Label, kText), page);
    EXPECT_FALSE(village.DrawnAt(Kind::Button, kPrompt)) << "no prompt over the text box";
    EXPECT_FALSE(village.quests->CheckQuestSlot(1));
  }
  village.Talk();
  EXPECT_FALSE(hunter.showGui);
  EXPECT_EQ(village.engine.timeScale(), 1);
  EXPECT_TRUE(hunter.acceptQuest);
  EXPECT_EQ(village.quests->questSlot, (Slots{1, 0, 0, 0, 0}));
  EXPECT_FALSE(village.DrawnAt(Kind::Label, kText));

  // Talking again while the hunt runs.
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Still out there.");
  // The button does what the talk key does: this talk has a single page, so one click ends it and
  // lets time run.
  village.Click(kNext.center());
  EXPECT_FALSE(hunter.showGui);
  EXPECT_EQ(village.engine.timeScale(), 1);
}

TEST(QuestGiverTest, HandingInPaysOnce) {
  Village village;
  // The quest is taken and completed without the giver, who must therefore read its state from the
  // quest list when spoken to and not rely on having offered it.
  village.quests->AddQuest(1);
  for (int k = 0; k < 3; ++k) village.quests->Progress(1);
  village.WalkTo("Hunter");
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Well done.");
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Take this.");
  EXPECT_EQ(village.inventory->cash, 500) << "nothing before the last press";
  village.Talk();
  // Quest 1 pays 100, 50 experience, two potions (one stack) and a cap.
  EXPECT_EQ(village.inventory->cash, 600);
  EXPECT_EQ(village.status->exp, 50);
  EXPECT_EQ(village.inventory->itemSlot, Items({1}));
  EXPECT_EQ(village.inventory->itemQuantity, Items({2}));
  EXPECT_EQ(village.inventory->equipment, Gear({2}));
  // Handing in adds 10 to the progress, so a finished 3 becomes 13. This is the lasting mark that
  // the quest was paid, since its slot is free again.
  EXPECT_EQ(village.quests->questProgress[1], 13);
  EXPECT_EQ(village.quests->questSlot, (Slots{0, 0, 0, 0, 0}));
  EXPECT_TRUE(village.At<QuestClientC>("Hunter")->questFinish);
  EXPECT_TRUE(village.Logged("Clear"));

  // Every later talk is the thanks, and pays nothing.
  for (int round = 0; round < 2; ++round) {
    village.Talk();
    EXPECT_EQ(village.TextAt(Kind::Label, kText), "Thanks again.");
    village.Talk();
  }
  EXPECT_TRUE(village.Logged("Already Clear"));
  EXPECT_EQ(village.inventory->cash, 600);
  EXPECT_EQ(village.status->exp, 50);
  // This calls the hand-in directly, past the talk, so the refusal to pay twice has to be in the
  // method itself.
  village.At<QuestClientC>("Hunter")->CheckQuestCondition();
  EXPECT_EQ(village.inventory->cash, 600) << "a message to hand in again pays nothing";
}

TEST(QuestGiverTest, AFullListShowsTheErrorBoxForASecond) {
  Village village;
  // Five other quests fill the list, so quest 1 is not active and the giver still makes the offer.
  village.quests->questSlot = {4, 5, 6, 7, 8};
  village.WalkTo("Hunter");
  // The three pages are read as usual; the refusal comes only with the fourth press, which tries
  // to accept.
  village.Talk(4);
  QuestClientC& hunter = *village.At<QuestClientC>("Hunter");
  EXPECT_TRUE(hunter.showError);
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Quest Full...");
  EXPECT_TRUE(village.DrawnAt(Kind::Button, kNext)) << "its OK button";
  EXPECT_EQ(village.quests->questSlot, (Slots{4, 5, 6, 7, 8}));
  EXPECT_FALSE(hunter.acceptQuest);
  village.Talk();
  EXPECT_FALSE(hunter.showGui) << "\"e\" waits while the error shows";
  // A little over a second lets the box time out on its own. The second round below closes it by
  // its button instead.
  village.Seconds(1.05f);
  EXPECT_FALSE(hunter.showError);

  // A refused offer starts over, so it again takes all four presses to reach the error.
  village.Talk(4);
  EXPECT_TRUE(hunter.showError);
  village.Click(kNext.center());  // "OK"
  EXPECT_FALSE(hunter.showError);
}

TEST(QuestGiverTest, TalkStartsOnlyWhileTheGameRunsAndEndsOnLeaving) {
  Village village;
  village.WalkTo("Hunter");
  QuestClientC& hunter = *village.At<QuestClientC>("Hunter");
  village.inventory->OnOffMenu();  // the bag pauses the game
  village.Talk();
  EXPECT_FALSE(hunter.showGui);
  // The second call closes the bag, so the tap that follows happens in a running game.
  village.inventory->OnOffMenu();

  village.Click(kPrompt.center());  // a tap on the prompt speaks as "e" does
  EXPECT_TRUE(hunter.showGui);
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Wolves again.");
  // Moving to the second page first gives the last check its meaning: a giver who kept his place
  // would go on from there.
  village.Talk();
  // The talk box freezes the game; a player pushed out of the area closes it.
  village.engine.SetTimeScale(1);
  // Time was set running by hand above, because at scale 0 the player could not leave.
  village.WalkAway();
  EXPECT_FALSE(hunter.enter);
  EXPECT_FALSE(hunter.showGui);
  EXPECT_EQ(village.engine.timeScale(), 1);
  village.WalkTo("Hunter");
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Wolves again.") << "from the first page";
}

TEST(QuestGiverTest, AQuestGivenUpInTheLogIsOfferedAgain) {
  Village village;
  village.WalkTo("Hunter");
  village.Talk(4);
  ASSERT_TRUE(village.quests->CheckQuestSlot(1));
  // The giver's own note of the acceptance is still set here, so he has to look at the quest list
  // again on each talk to notice that the quest is gone.
  village.quests->questSlot = {0, 0, 0, 0, 0};  // cancelled while standing here
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Wolves again.");
}

TEST(QuestGiverTest, HandingInByMessageNeedsTheQuestActiveAndComplete) {
  struct Case {
    const char* what;
    int quest;
    bool accept;
    int progress;
    int cash;
  };
  // Quest 4 needs no progress at all; quest 1 needs 3.
  const Case cases[] = {
      {"a quest that needs nothing, not taken", 4, false, 0, 500},
      {"a quest that needs nothing, taken", 4, true, 0, 600},
      {"incomplete", 1, true, 2, 500},
      {"complete", 1, true, 3, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Village village;
    QuestClientC& hunter = *village.At<QuestClientC>("Hunter");
    // One giver is pointed at a different quest for each case, so only the quest's state varies.
    hunter.questId = c.quest;
    if (c.accept) village.quests->AddQuest(c.quest);
    for (int k = 0; k < c.progress; ++k) village.quests->Progress(c.quest);
    hunter.CheckQuestCondition();
    // The second call must change nothing: a quest paid twice would leave 700, not 600.
    hunter.CheckQuestCondition();
    EXPECT_EQ(village.inventory->cash, c.cash);
  }
}

TEST(QuestGiverTest, TheElderLeadsThroughHisGiversInTurn) {
  Village village;
  village.WalkTo("Elder");
  // The elder holds the area and passes the player on to one of the givers below him; questStep is
  // the index of the giver whose turn it is.
  QuestTriggerC& elder = *village.At<QuestTriggerC>("Elder");
  QuestClientC& first = *village.At<QuestClientC>("Elder/First");
  QuestClientC& second = *village.At<QuestClientC>("Elder/Second");
  EXPECT_EQ(elder.questStep, 0);
  EXPECT_TRUE(first.enter);
  // Both givers sit in the same area, so a prompt from each would make 2.
  const int prompts = village.CountOf(Kind::Button);
  EXPECT_EQ(prompts, 1) << "one prompt for the area";

  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "Herbs, please.");
  EXPECT_EQ(village.CountOf(Kind::Button), 1) << "only the text box's button";
  village.Talk();
  EXPECT_TRUE(village.quests->CheckQuestSlot(2));
  EXPECT_TRUE(village.engine.FindByPath("Herbs")->activeSelf()) << "shown on accepting";
  village.quests->Progress(2);
  village.quests->Progress(2);
  village.Talk(2);  // "Lovely.", then the hand-in
  // The first giver pays 30 on top of the starting 500.
  EXPECT_EQ(village.inventory->cash, 530);
  // The hand-in moves the elder on while the player stands still, so the second giver must be told
  // of the player without a new walk into the area.
  EXPECT_EQ(elder.questStep, 1);
  EXPECT_FALSE(first.enter);
  EXPECT_TRUE(second.enter);
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "See the miller.");
  village.Talk();
  // Quest 3 is complete after a single step. Its hand-in pays 20, which takes the cash from 530 to
  // 550.
  village.quests->Progress(3);
  village.Talk(2);
  EXPECT_EQ(village.inventory->cash, 550);
  EXPECT_EQ(elder.questStep, 1) << "the last giver keeps the area";
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "All is well.");
}

TEST(QuestGiverTest, AWordFromTheMillerCountsOnceWhileTheQuestRuns) {
  Village village;
  village.WalkTo("Miller");
  village.Talk(3);  // the page, all of it, the end
  // A talk held too early must neither count nor use up the miller's word, because the same talk
  // has to count once the quest is taken.
  EXPECT_EQ(village.quests->questProgress[3], 0) << "not taken yet";
  village.quests->AddQuest(3);
  for (int visit = 0; visit < 2; ++visit) {
    village.Talk(3);
    EXPECT_EQ(village.quests->CheckQuestProgress(3), 1) << "visit " << visit;
  }
  // After it has counted, the object that carries the word is switched off, so later visits have
  // nothing left to trigger.
  EXPECT_FALSE(village.engine.FindByPath("Miller/Word")->activeSelf());
}

TEST(QuestGiverTest, TheElderStartsPastTheQuestsHandedInBefore) {
  Village village;
  // Quest 2 needs two herbs, and handing it in adds 10, which makes 12. The value is set before
  // the walk so that the elder finds it when the player arrives.
  village.quests->questProgress[2] = 12;  // handed in on an earlier day
  village.WalkTo("Elder");
  EXPECT_EQ(village.At<QuestTriggerC>("Elder")->questStep, 1);
  village.Talk();
  EXPECT_EQ(village.TextAt(Kind::Label, kText), "See the miller.");
}

}  // namespace
